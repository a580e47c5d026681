// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Integers kept across runs under string keys.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace dk {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<int32_t> get(std::string_view key) const = 0;
    /// Stores at once (the real store writes its file before returning).
    virtual void set(std::string_view key, int32_t value) = 0;
    int32_t getInt(std::string_view key, int32_t fallback) const { return get(key).value_or(fallback); }
};

/// Keeps values in memory only: tests and throw-away runs.
class MemorySettings : public SettingsStore {
public:
    std::optional<int32_t> get(std::string_view key) const override {
        auto it = values.find(std::string(key));
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void set(std::string_view key, int32_t value) override { values[std::string(key)] = value; }
    std::map<std::string, int32_t> values;
};

}  // namespace dk
