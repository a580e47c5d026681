// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/config_policy.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/json_text.h"
#include "platform/safe_file.h"

namespace dk {

// Turns a machine-wide settings file into preset values and a list of locked keys, and lays the
// locked ones over a front end's config. loadSystemPolicy has findSystemConfig pick the file,
// reads it and hands the text to parseConfigPolicy; the policy then answers from memory. Problems
// are collected as text joined by "; " instead of stopping the parse, so one bad entry in the
// locked list does not cost the others.
bool ConfigPolicy::locks(const std::string& key) const {
    // The window has two names: its key in the file, and the one a grown-up would think of.
    auto has = [&](const char* k) { return std::find(locked.begin(), locked.end(), k) != locked.end(); };
    if (key == "window" || key == "fullscreen") return has("window") || has("fullscreen");
    return has(key.c_str());
}

FrontConfig ConfigPolicy::apply(FrontConfig config) const {
    for (const std::string& key : locked) copyFrontConfigKey(key, preset, config);
    return config;
}

ConfigPolicy parseConfigPolicy(const std::string& text, std::string* problem) {
    ConfigPolicy p;
    std::string why;
    p.preset = parseFrontConfig(text, &why);
    nlohmann::json j;
    // A text that is not an object, or has no "locked", leaves the list empty, so nothing is held.
    if (parseJsonText(text, j, nullptr) && j.is_object() && j.contains("locked")) {
        const auto& l = j["locked"];
        if (!l.is_array()) {
            why += std::string(why.empty() ? "" : "; ") + "locked must be a list of key names";
        } else {
            for (const auto& k : l) {
                // The type test must come first, as get would throw on a number. An entry 5 is
                // left out and reported as "locked: 5 is not a key of config.json".
                if (k.is_string() && isFrontConfigKey(k.get<std::string>())) p.locked.push_back(k.get<std::string>());
                else why += std::string(why.empty() ? "" : "; ") + "locked: " + k.dump() + " is not a key of config.json";
            }
        }
    }
    if (problem) *problem = why;
    return p;
}

std::string findSystemConfig(const std::optional<std::string>& xdgConfigDirs) {
    // The rules: unset or empty means /etc/xdg; relative entries are ignored.
    std::string dirs = xdgConfigDirs && !xdgConfigDirs->empty() ? *xdgConfigDirs : "/etc/xdg";
    size_t start = 0;
    // The last entry sets start one past the size, which ends the loop: "/a:/b" (size 5) gives
    // starts 0, 3, then 6.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty() || dir[0] != '/') continue;
        std::string path = dir + "/drink-kitchen/config.json";
        struct stat st;
        // Being there is enough to win: if the file then can't be read, later folders are not
        // tried.
        if (stat(path.c_str(), &st) == 0) return path;
    }
    return "";
}

ConfigPolicy loadSystemPolicy(const std::optional<std::string>& xdgConfigDirs, const std::function<void(const std::string&)>& warn) {
    std::string path = findSystemConfig(xdgConfigDirs);
    if (path.empty()) return {};
    std::string text, error;
    if (readWholeFile(path, text, &error) != ReadOutcome::Read) {
        if (warn) warn("drink-kitchen: cannot read the system settings " + path + " (" + error + "); using the defaults");
        return {};
    }
    std::string problem;
    ConfigPolicy p = parseConfigPolicy(text, &problem);
    // Set even when parts were broken; an empty source means no file was read.
    p.source = path;
    if (!problem.empty() && warn) warn("drink-kitchen: the system settings " + path + ": " + problem + "; using the defaults for it");
    return p;
}

std::optional<std::string> processConfigDirs() {
    const char* v = std::getenv("XDG_CONFIG_DIRS");
    // Building a string from a null pointer is undefined, so unset is returned as nullopt.
    if (!v) return std::nullopt;
    return std::string(v);
}

}  // namespace dk
