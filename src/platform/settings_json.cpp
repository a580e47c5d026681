// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings_json.h"

#include <climits>

#include <nlohmann/json.hpp>

namespace dk {

std::string settingsText(const SettingsValues& values) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values) j[k] = v;
    return j.dump(2) + "\n";
}

bool readSettingsText(const std::string& text, SettingsValues& out) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    bool good = true;
    for (const auto& [k, v] : j.items()) {
        // Read as unsigned first: a huge unsigned number read as signed would wrap into range.
        bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                           : v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
        if (fits) out[k] = static_cast<int32_t>(v.get<int64_t>());
        else good = false;
    }
    return good;
}

}  // namespace dk
