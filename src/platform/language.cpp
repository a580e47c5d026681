// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/language.h"

#include <algorithm>

namespace dk {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAlnum(char c) { return isAlpha(c) || (c >= '0' && c <= '9'); }
bool allOf(std::string_view s, bool (*pred)(char)) { return !s.empty() && std::all_of(s.begin(), s.end(), pred); }

std::string cased(std::string_view s, bool upper) {
    std::string out(s);
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

/// A language name taken apart: "ll_CC.codeset@modifier" (or a browser's "ll-CC").
struct LanguageName {
    std::string language, territory, modifier, script;
};

/// Takes a name apart; false for anything that is not a language name.
bool split(std::string_view name, LanguageName& out) {
    if (auto at = name.find('@'); at != std::string_view::npos) {
        out.modifier = std::string(name.substr(at + 1));
        if (!allOf(out.modifier, isAlnum)) return false;
        name = name.substr(0, at);
    }
    name = name.substr(0, name.find('.'));  // the codeset: our catalogues are all UTF-8
    std::string_view lang = name.substr(0, name.find_first_of("_-"));
    if (!allOf(lang, isAlpha) || lang.size() > 8) return false;
    out.language = lang == "C" || lang == "POSIX" ? std::string(lang) : cased(lang, false);
    // A browser may add a script or variant after the territory ("zh-Hant-TW"): keep the
    // territory alone, the part gettext's catalogues are named by.
    name.remove_prefix(lang.size());
    while (!name.empty()) {
        name.remove_prefix(1);
        std::string_view part = name.substr(0, name.find_first_of("_-"));
        if (!allOf(part, isAlnum)) return false;
        if (out.territory.empty() && (part.size() == 2 || part.size() == 3)) out.territory = cased(part, true);
        if (out.script.empty() && part.size() == 4) out.script = cased(part, false);
        name.remove_prefix(part.size());
    }
    return true;
}

void addUnique(std::vector<std::string>& list, std::string name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(std::move(name));
}

const char* nonEmpty(const EnvLookup& env, const char* name) {
    const char* v = env ? env(name) : nullptr;
    return v && *v ? v : nullptr;
}

}  // namespace

bool isSourceLanguage(std::string_view name) {
    LanguageName n;
    if (!split(name, n)) return false;
    return n.language == "en" || n.language == "C" || n.language == "POSIX";
}

std::vector<std::string> languageVariants(std::string_view name) {
    LanguageName n;
    if (!split(name, n)) return {};
    std::vector<std::string> out;
    std::string mod = n.modifier.empty() ? "" : "@" + n.modifier;
    std::string full = n.territory.empty() ? "" : n.language + "_" + n.territory;
    if (!mod.empty() && !full.empty()) addUnique(out, full + mod);
    if (!mod.empty()) addUnique(out, n.language + mod);
    if (!full.empty()) addUnique(out, full);
    addUnique(out, n.language);
    // Chinese is written two ways, and our catalogues are named by the territory that uses
    // each: Hong Kong, Macau and a browser's "zh-Hant" read the traditional characters.
    if (n.language == "zh") {
        bool traditional = n.script == "hant" || (n.script.empty() && (n.territory == "TW" || n.territory == "HK" || n.territory == "MO"));
        addUnique(out, traditional ? "zh_TW" : "zh_CN");
    }
    return out;
}

std::vector<std::string> languagesToTry(std::string_view chosen, const EnvLookup& env) {
    std::string list(chosen);
    if (list.empty()) {
        const char* locale = nonEmpty(env, "LC_ALL");
        if (!locale) locale = nonEmpty(env, "LC_MESSAGES");
        if (!locale) locale = nonEmpty(env, "LANG");
        // No locale, or the plain "C" one: gettext shows the program's own texts and does not
        // look at LANGUAGE.
        if (!locale || std::string_view(locale) == "C" || std::string_view(locale) == "POSIX") return {};
        const char* language = nonEmpty(env, "LANGUAGE");
        list = language ? language : locale;
    }
    std::vector<std::string> out;
    std::string_view rest = list;
    while (!rest.empty()) {
        std::string_view entry = rest.substr(0, rest.find(':'));
        rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
        if (entry.empty()) continue;
        if (isSourceLanguage(entry)) break;
        for (std::string& v : languageVariants(entry)) addUnique(out, std::move(v));
    }
    return out;
}

}  // namespace dk
