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
void addProblem(std::string* problem, const std::string& text) {
    if (!problem) return;
    if (!problem->empty()) *problem += "; ";
    *problem += text;
}

void readAddress(const nlohmann::json& links, const char* key, std::string& out, std::string* problem) {
    if (!links.contains(key)) return;
    const auto& v = links[key];
    if (v.is_string() && isSafeWebAddress(v.get<std::string>())) out = v.get<std::string>();
    else addProblem(problem, std::string("links.") + key + " is not an http(s) address");
}
}  // namespace

namespace {
/// A volume 0..100 (a whole number).
void readVolume(const nlohmann::json& j, const char* key, int& out, std::string* problem) {
    if (!j.contains(key)) return;
    const auto& v = j[key];
    if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= FrontConfig::kMaxVolume) out = v.get<int>();
    else addProblem(problem, std::string(key) + " must be a whole number from 0 to 100");
}
void readBool(const nlohmann::json& j, const char* key, bool& out, std::string* problem) {
    if (!j.contains(key)) return;
    if (j[key].is_boolean()) out = j[key].get<bool>();
    else addProblem(problem, std::string(key) + " must be true or false");
}
bool knownLimit(long long minutes) {
    for (int m : FrontConfig::kPlayLimits)
        if (m == minutes) return true;
    return false;
}
/// The keys past the window, the ads and the links: what the grown-ups' corner sets.
void readCornerKeys(const nlohmann::json& j, FrontConfig& c, std::string* problem) {
    if (j.contains("language")) {
        const auto& v = j["language"];
        bool plain =
            v.is_string() && v.get<std::string>().size() <= 16 &&
            v.get<std::string>().find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-@.") == std::string::npos;
        if (plain) c.language = v.get<std::string>();
        else addProblem(problem, "language must be a language code such as \"de\" (or \"\" for the system's)");
    }
    readVolume(j, "sound_volume", c.soundVolume, problem);
    readVolume(j, "music_volume", c.musicVolume, problem);
    if (j.contains("access")) {
        const auto& v = j["access"];
        if (v == "pointer" || v == "switch") c.switchAccess = v == "switch";
        else addProblem(problem, "access must be \"pointer\" or \"switch\"");
    }
    if (j.contains("scan_seconds")) {
        const auto& v = j["scan_seconds"];
        if (v.is_number() && v.get<double>() >= FrontConfig::kMinScan && v.get<double>() <= FrontConfig::kMaxScan)
            c.scanSeconds = v.get<double>();
        else addProblem(problem, "scan_seconds must be a number from 0.5 to 5");
    }
    readBool(j, "tap_to_place", c.tapToPlace, problem);
    if (j.contains("reduced_motion")) {
        const auto& v = j["reduced_motion"];
        if (v == "auto") c.reducedMotion = MotionChoice::Auto;
        else if (v == "on" || v == true) c.reducedMotion = MotionChoice::On;
        else if (v == "off" || v == false) c.reducedMotion = MotionChoice::Off;
        else addProblem(problem, "reduced_motion must be \"auto\", \"on\" or \"off\"");
    }
    if (j.contains("play_limit_minutes")) {
        const auto& v = j["play_limit_minutes"];
        if (v.is_number_integer() && knownLimit(v.get<long long>())) c.playLimitMinutes = v.get<int>();
        else addProblem(problem, "play_limit_minutes must be 0, 15, 30 or 60");
    }
    readBool(j, "kiosk", c.kiosk, problem);
    readBool(j, "consent", c.consent, problem);
}

const char* motionName(MotionChoice m) { return m == MotionChoice::On ? "on" : m == MotionChoice::Off ? "off" : "auto"; }

/// Every key of config.json ("fullscreen" names the window's key too).
const char* const kKeys[] = {"window",         "fullscreen",         "ads",    "links",        "language",
                             "sound_volume",   "music_volume",       "access", "scan_seconds", "tap_to_place",
                             "reduced_motion", "play_limit_minutes", "kiosk",  "consent"};
}  // namespace

FrontConfig parseFrontConfig(const std::string& text, std::string* problem, const FrontConfig& base) {
    FrontConfig c = base;
    nlohmann::json j;
    std::string why;
    bool clean = parseJsonText(text, j, &why);
    if (!clean) addProblem(problem, why);
    if (!j.is_object()) {
        if (clean) addProblem(problem, "not a JSON object");
        return c;
    }
    if (j.contains("window")) {
        const auto& w = j["window"];
        if (w == "fullscreen") c.fullscreen = true;
        else if (w == "windowed") c.fullscreen = false;
        else addProblem(problem, "window must be \"windowed\" or \"fullscreen\"");
    }
    if (j.contains("ads")) {
        const auto& a = j["ads"];
        if (a == "off" || a == false) c.ads = false;
        else if (a == "on" || a == true) c.ads = true;
        else addProblem(problem, "ads must be \"on\" or \"off\"");
    }
    if (j.contains("links")) {
        // The addresses, and whether links go out at all ("on"); a bare true or false says
        // only the latter.
        const auto& l = j["links"];
        if (l.is_boolean()) {
            c.links = l.get<bool>();
        } else if (!l.is_object()) {
            addProblem(problem, "links must be an object (or true or false)");
        } else {
            readBool(l, "on", c.links, problem);
            readAddress(l, "store", c.storeUrl, problem);
            readAddress(l, "studio", c.studioUrl, problem);
            readAddress(l, "privacy", c.privacyUrl, problem);
        }
    }
    readCornerKeys(j, c, problem);
    return c;
}

std::string serializeFrontConfig(const FrontConfig& c) {
    nlohmann::ordered_json j;
    j["window"] = c.fullscreen ? "fullscreen" : "windowed";
    j["ads"] = c.ads ? "on" : "off";
    j["links"] = {{"on", c.links}, {"store", c.storeUrl}, {"studio", c.studioUrl}, {"privacy", c.privacyUrl}};
    j["language"] = c.language;
    j["sound_volume"] = c.soundVolume;
    j["music_volume"] = c.musicVolume;
    j["access"] = c.switchAccess ? "switch" : "pointer";
    j["scan_seconds"] = c.scanSeconds;
    j["tap_to_place"] = c.tapToPlace;
    j["reduced_motion"] = motionName(c.reducedMotion);
    j["play_limit_minutes"] = c.playLimitMinutes;
    j["kiosk"] = c.kiosk;
    j["consent"] = c.consent;
    return j.dump(2) + "\n";
}

bool isFrontConfigKey(const std::string& key) {
    for (const char* k : kKeys)
        if (key == k) return true;
    return false;
}

void copyFrontConfigKey(const std::string& key, const FrontConfig& from, FrontConfig& to) {
    if (key == "window" || key == "fullscreen") to.fullscreen = from.fullscreen;
    else if (key == "ads") to.ads = from.ads;
    else if (key == "links") {
        to.links = from.links;
        to.storeUrl = from.storeUrl;
        to.studioUrl = from.studioUrl;
        to.privacyUrl = from.privacyUrl;
    } else if (key == "language") to.language = from.language;
    else if (key == "sound_volume") to.soundVolume = from.soundVolume;
    else if (key == "music_volume") to.musicVolume = from.musicVolume;
    else if (key == "access") to.switchAccess = from.switchAccess;
    else if (key == "scan_seconds") to.scanSeconds = from.scanSeconds;
    else if (key == "tap_to_place") to.tapToPlace = from.tapToPlace;
    else if (key == "reduced_motion") to.reducedMotion = from.reducedMotion;
    else if (key == "play_limit_minutes") to.playLimitMinutes = from.playLimitMinutes;
    else if (key == "kiosk") to.kiosk = from.kiosk;
    else if (key == "consent") to.consent = from.consent;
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
            if (note) *note = "cannot move " + oldPath + " to " + configFolder + " (" + error + "); using it where it is";
            return dataFolder;
        case ReadOutcome::Read:
            break;
    }
    // A copy made the crash-safe way, then the old file goes: a crash in between leaves both,
    // and the new one wins next time.
    if (!makeFolders(configFolder) || !replaceFile(newPath, text, &error)) {
        if (error.empty()) error = "cannot make the folder";
        if (note) *note = "cannot move " + oldPath + " to " + configFolder + " (" + error + "); using it where it is";
        return dataFolder;
    }
    ::unlink(oldPath.c_str());
    if (note) *note = "moved " + oldPath + " to " + newPath;
    return configFolder;
}

FrontConfigFile::FrontConfigFile(std::string folder) : m_folder(std::move(folder)), m_path(m_folder + "/config.json") {}

FrontConfig FrontConfigFile::load(const FrontConfig& base) {
    std::string text, error;
    switch (readWholeFile(m_path, text, &error)) {
        case ReadOutcome::Missing:
            m_missing = true;
            return base;
        case ReadOutcome::Failed:
            m_broken = true;
            std::fprintf(stderr, "drink-kitchen: cannot read %s (%s); using the defaults, and nothing is saved over it\n", m_path.c_str(),
                         error.c_str());
            return base;
        case ReadOutcome::Read:
            break;
    }
    std::string problem;
    FrontConfig c = parseFrontConfig(text, &problem, base);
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
