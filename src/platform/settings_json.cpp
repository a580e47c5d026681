// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings_json.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "platform/json_text.h"
#include "platform/settings_store.h"

namespace dk {

// Converts settings between their two maps and one JSON object text, and checks the text of a
// single list. Writing merges integers and lists into one object; reading sorts each entry back by
// its JSON type and goes on past the bad ones, so a damaged text still yields its good entries.
// Lists are parsed with exceptions switched off, so malformed text gives a discarded value instead
// of a throw.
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
        // Lists go in after the integers, so one sharing a key with an integer replaces it. Text
        // that does not parse to an array is left out silently.
        nlohmann::json list = nlohmann::json::parse(v, nullptr, false);
        if (list.is_array()) j[k] = std::move(list);
    }
    // Keys the game writes are plain ASCII; a stray byte in a list is replaced rather than thrown over.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool readSettingsText(const std::string& text, SettingsValues& out, SettingsLists* lists, SettingsDamage* damage) {
    SettingsDamage local;
    // The return value depends on the problem text, so a local one is used when the caller wants
    // no report.
    SettingsDamage& d = damage ? *damage : local;
    d = {};
    auto note = [&d](const std::string& why) {
        if (d.problem.empty()) d.problem = why;
    };
    nlohmann::json j;
    std::string problem;
    // A failed parse is noted but does not end the read: if j still came out as an object its
    // entries are used, and the noted problem makes the result false.
    if (!parseJsonText(text, j, &problem)) note(problem);
    if (!j.is_object()) {
        note("not a JSON object");
        return false;
    }
    d.entries = j.size();
    // Results are added to what out and lists already hold; keys missing from the text keep their
    // earlier values.
    for (const auto& [k, v] : j.items()) {
        // Without lists, an array falls through to the integer test and is noted as damage.
        if (lists && v.is_array()) {
            // A list holds records: anything else in it is damage, dropped alone.
            nlohmann::json records = nlohmann::json::array();
            for (const auto& entry : v) {
                if (entry.is_object()) records.push_back(entry);
                else note("\"" + k + "\" holds an entry that is not a record");
            }
            // An array that was empty from the start is a valid list; one that lost all its
            // entries is not stored. [1, {}] is stored as [{}] and counted as kept, yet the note
            // still makes the read return false.
            if (!records.empty() || v.empty()) {
                (*lists)[k] = records.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                ++d.kept;
            }
            continue;
        }
        // Read as unsigned first: a huge unsigned number read as signed would wrap into range.
        bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                           : v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
        if (fits) {
            out[k] = static_cast<int32_t>(v.get<int64_t>());
            ++d.kept;
        } else {
            note("\"" + k + "\" is not a whole number from -2147483648 to 2147483647");
        }
    }
    return d.problem.empty();
}

std::string keptSummary(const SettingsDamage& d) {
    if (d.kept == 0) return "nothing in it could be read, so the game starts from the defaults";
    return "kept " + std::to_string(d.kept) + " of its " + std::to_string(d.entries) + (d.entries == 1 ? " entry" : " entries");
}

}  // namespace dk
