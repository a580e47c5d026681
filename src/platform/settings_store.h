// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Integers kept across runs under string keys, and a few lists of records (the drinks shelf),
// each kept as the JSON text of an array so the store need not know what a record holds.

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

    /// The list kept under `key`: the JSON text of an array, or nothing when there is none.
    virtual std::optional<std::string> getList(std::string_view key) const = 0;
    /// Stores the list at once. `arrayText` must be the JSON text of an array of objects;
    /// anything else is refused (false) and changes nothing.
    virtual bool setList(std::string_view key, const std::string& arrayText) = 0;

    /// The value as the next run would find it (the file on the desktop, the page's storage),
    /// which differs from get() when a save did not work. A store of memory alone keeps what
    /// it holds.
    virtual std::optional<int32_t> saved(std::string_view key) const { return get(key); }
    /// Whether the latest change is not kept for the next run (a full disk, a damaged file
    /// left alone).
    virtual bool saveFailing() const { return false; }
};

/// Whether `text` is the JSON text of an array of objects (what setList takes).
bool isListText(const std::string& text);

/// Keeps values in memory only: tests and throw-away runs.
class MemorySettings : public SettingsStore {
public:
    std::optional<int32_t> get(std::string_view key) const override {
        auto it = values.find(std::string(key));
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void set(std::string_view key, int32_t value) override { values[std::string(key)] = value; }
    std::optional<std::string> getList(std::string_view key) const override {
        auto it = lists.find(std::string(key));
        if (it == lists.end()) return std::nullopt;
        return it->second;
    }
    bool setList(std::string_view key, const std::string& arrayText) override {
        if (!isListText(arrayText)) return false;
        lists[std::string(key)] = arrayText;
        return true;
    }
    std::map<std::string, int32_t> values;
    std::map<std::string, std::string> lists;
};

}  // namespace dk
