// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/json_text.h"

#include <set>
#include <vector>

namespace dk {

namespace {

/// The parser's own words without its prefix ("[json.exception.parse_error.101] ").
std::string plainWords(const nlohmann::json::exception& e) {
    std::string what = e.what();
    size_t close = what.find("] ");
    if (what.rfind("[json.exception.", 0) == 0 && close != std::string::npos) what.erase(0, close + 2);
    return what;
}

}  // namespace

bool parseJsonText(std::string_view text, nlohmann::json& out, std::string* problem) {
    out = nullptr;
    auto fail = [problem](const std::string& why) {
        if (problem) *problem = why;
        return false;
    };
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
        // What comes before it may be the whole of what was meant: kept for the caller to salvage.
        parseJsonText(text.substr(0, nul), out, nullptr);
        return fail("a NUL byte at byte " + std::to_string(nul + 1) + " (not a text file, or damaged)");
    }
    // Keys seen so far, one set for each object being read.
    std::vector<std::set<std::string>> keys;
    std::string repeated;
    auto watch = [&keys, &repeated](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if (event == E::object_start) keys.emplace_back();
        else if (event == E::object_end && !keys.empty()) keys.pop_back();
        else if (event == E::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second && repeated.empty())
            repeated = parsed.get<std::string>();
        return true;
    };
    try {
        out = nlohmann::json::parse(text, watch);
    } catch (const nlohmann::json::out_of_range& e) {
        out = nullptr;
        return fail("not valid JSON: a number too large for any number type (" + plainWords(e) + ")");
    } catch (const nlohmann::json::parse_error& e) {
        out = nullptr;
        // Reading stopped at the very end: the text is most likely cut off.
        return fail("not valid JSON: " + plainWords(e) + (e.byte >= text.size() ? " (cut short?)" : ""));
    } catch (const nlohmann::json::exception& e) {
        out = nullptr;
        return fail("not valid JSON: " + plainWords(e));
    }
    if (!repeated.empty()) return fail("the key \"" + repeated + "\" is given twice (the last is used)");
    return true;
}

}  // namespace dk
