// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/front_config.h"

#include <unistd.h>

#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/link_opener.h"
#include "platform/json_text.h"
#include "platform/safe_file.h"

namespace dk {

namespace {
// Reads, writes and relocates config.json. Parsing starts from the defaults and replaces only the
// values it recognises, gathering complaints into one string; loading turns a non-empty string
// into a broken mark, and saving refuses while that mark is set. A missing file and an unreadable
// one are kept apart throughout, since only the first may be written afresh. The folder has to be
// settled before the file object is built, because the object fixes its path at construction.
void addProblem(std::string* problem, const std::string& text) {
    if (!problem) return;
    if (!problem->empty()) *problem += "; ";
    *problem += text;
}

void readAddress(const nlohmann::json& links, const char* key, std::string& out, std::string* problem) {
    if (!links.contains(key)) return;
    const auto& v = links[key];
    // A refused address leaves `out` at the default it came in with, so one bad link does not
    // affect the other two.
    if (v.is_string() && isSafeWebAddress(v.get<std::string>())) out = v.get<std::string>();
    else addProblem(problem, std::string("links.") + key + " is not an http(s) address");
}
}  // namespace

FrontConfig parseFrontConfig(const std::string& text, std::string* problem) {
    FrontConfig c;
    nlohmann::json j;
    std::string why;
    // A failed parse does not end the function by itself: if `j` still holds an object, its values
    // are used. `clean` keeps text that already has a complaint from getting a second one about
    // not being an object.
    bool clean = parseJsonText(text, j, &why);
    if (!clean) addProblem(problem, why);
    if (!j.is_object()) {
        if (clean) addProblem(problem, "not a JSON object");
        return c;
    }
    if (j.contains("window")) {
        const auto& w = j["window"];
        // Compared as JSON values, so a number or a list here equals neither string and ends up as
        // a problem instead of throwing.
        if (w == "fullscreen") c.fullscreen = true;
        else if (w == "windowed") c.fullscreen = false;
        else addProblem(problem, "window must be \"windowed\" or \"fullscreen\"");
    }
    if (j.contains("ads")) {
        const auto& a = j["ads"];
        // Both the word and the JSON boolean are accepted; saving writes the word.
        if (a == "off" || a == false) c.ads = false;
        else if (a == "on" || a == true) c.ads = true;
        else addProblem(problem, "ads must be \"on\" or \"off\"");
    }
    if (j.contains("links")) {
        const auto& l = j["links"];
        if (!l.is_object()) {
            addProblem(problem, "links must be an object");
        } else {
            readAddress(l, "store", c.storeUrl, problem);
            readAddress(l, "studio", c.studioUrl, problem);
            readAddress(l, "privacy", c.privacyUrl, problem);
        }
    }
    return c;
}

std::string serializeFrontConfig(const FrontConfig& c) {
    // The ordered kind keeps the keys in the order they are added here, where the plain json type
    // would sort them by name.
    nlohmann::ordered_json j;
    j["window"] = c.fullscreen ? "fullscreen" : "windowed";
    j["ads"] = c.ads ? "on" : "off";
    j["links"] = {{"store", c.storeUrl}, {"studio", c.studioUrl}, {"privacy", c.privacyUrl}};
    return j.dump(2) + "\n";
}

std::string settleConfigFolder(const std::string& dataFolder, const std::string& configFolder, std::string* note) {
    const std::string oldPath = dataFolder + "/config.json";
    const std::string newPath = configFolder + "/config.json";
    if (dataFolder == configFolder) return configFolder;
    std::string text, error;
    // Already moved (or the grown-up made one there): the new place wins; a file there that
    // cannot be read is still there, and FrontConfigFile says so when it loads.
    if (readWholeFile(newPath, text, &error) != ReadOutcome::Missing) return configFolder;
    switch (readWholeFile(oldPath, text, &error)) {
        case ReadOutcome::Missing:
            return configFolder;
        case ReadOutcome::Failed:
            // The old file exists but cannot be read, so its folder stays in use; returning
            // `configFolder` would look like a first run and hide the settings.
            if (note) *note = "cannot move " + oldPath + " to " + configFolder + " (" + error + "); using it where it is";
            return dataFolder;
        case ReadOutcome::Read:
            break;
    }
    // A copy made the crash-safe way, then the old file goes: a crash in between leaves both,
    // and the new one wins next time.
    if (!makeFolders(configFolder) || !replaceFile(newPath, text, &error)) {
        // makeFolders hands back no reason, and when it fails replaceFile is not tried, so the
        // text can still be empty here.
        if (error.empty()) error = "cannot make the folder";
        if (note) *note = "cannot move " + oldPath + " to " + configFolder + " (" + error + "); using it where it is";
        return dataFolder;
    }
    ::unlink(oldPath.c_str());
    if (note) *note = "moved " + oldPath + " to " + newPath;
    return configFolder;
}

// `m_path` is built from `m_folder`, not from the parameter, which has been moved from by then.
// This relies on `m_folder` being declared first in the class.
FrontConfigFile::FrontConfigFile(std::string folder) : m_folder(std::move(folder)), m_path(m_folder + "/config.json") {}

FrontConfig FrontConfigFile::load() {
    std::string text, error;
    switch (readWholeFile(m_path, text, &error)) {
        case ReadOutcome::Missing:
            m_missing = true;
            return {};
        case ReadOutcome::Failed:
            // Nothing clears this mark again, so this object refuses to save for the rest of its
            // life.
            m_broken = true;
            std::fprintf(stderr, "drink-kitchen: cannot read %s (%s); using the defaults, and nothing is saved over it\n", m_path.c_str(),
                         error.c_str());
            return {};
        case ReadOutcome::Read:
            break;
    }
    std::string problem;
    FrontConfig c = parseFrontConfig(text, &problem);
    // One ignored value is enough: {"ads": 3} keeps ads at true, and later saves return false so
    // that the text stays as it was typed.
    if (!problem.empty()) {
        m_broken = true;
        std::fprintf(stderr, "drink-kitchen: %s: %s; using the defaults for it\n", m_path.c_str(), problem.c_str());
    }
    return c;
}

bool FrontConfigFile::save(const FrontConfig& config) {
    if (m_broken) {
        m_notice.failed("drink-kitchen: " + m_path + " is left as it is (it could not be read cleanly), so this change is not remembered");
        return false;
    }
    // The result is not checked because without the folder the write below fails and reports it.
    makeFolders(m_folder);
    std::string error;
    if (!replaceFile(m_path, serializeFrontConfig(config), &error)) {
        m_notice.failed("drink-kitchen: could not save " + m_path + " (" + error + "), so this change is not remembered");
        return false;
    }
    m_notice.succeeded();
    m_missing = false;
    return true;
}

}  // namespace dk
