// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings_json.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "platform/settings_store.h"

namespace dk {

bool isListText(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) return false;
    for (const auto& entry : j)
        if (!entry.is_object()) return false;
    return true;
}

std::string settingsText(const SettingsValues& values, const SettingsLists& lists) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values) j[k] = v;
    for (const auto& [k, v] : lists) {
        nlohmann::json list = nlohmann::json::parse(v, nullptr, false);
        if (list.is_array()) j[k] = std::move(list);
    }
    // Keys the game writes are plain ASCII; a stray byte in a list is replaced rather than thrown over.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool readSettingsText(const std::string& text, SettingsValues& out, SettingsLists* lists) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    bool good = true;
    for (const auto& [k, v] : j.items()) {
        if (lists && v.is_array()) {
            // A list holds records: anything else in it is damage, dropped alone.
            nlohmann::json records = nlohmann::json::array();
            for (const auto& entry : v) {
                if (entry.is_object()) records.push_back(entry);
                else good = false;
            }
            if (!records.empty() || v.empty()) (*lists)[k] = records.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            continue;
        }
        // Read as unsigned first: a huge unsigned number read as signed would wrap into range.
        bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                           : v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
        if (fits) out[k] = static_cast<int32_t>(v.get<int64_t>());
        else good = false;
    }
    return good;
}

}  // namespace dk
