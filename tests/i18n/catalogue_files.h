// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's own catalogues as the build makes them: the languages of po/LINGUAS, the English
// texts of the template, each language's compiled catalogue in the build tree.

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/translation.h"

namespace dk::testing {

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::string> gameLanguages() {
    std::istringstream in(fileText(DK_SOURCE_DIR "/po/LINGUAS"));
    std::vector<std::string> out;
    std::string line, word;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        while (words >> word) out.push_back(word);
    }
    return out;
}

/// The English texts of po/drink-kitchen.pot (its msgids, the header's empty one left out).
inline std::set<std::string> templateTexts() {
    std::istringstream in(fileText(DK_SOURCE_DIR "/po/drink-kitchen.pot"));
    std::set<std::string> out;
    std::string line, current;
    bool inId = false;
    auto unquote = [](const std::string& q) {
        std::string s;
        for (size_t i = q.find('"') + 1; i + 1 < q.size(); ++i) {
            if (q[i] == '\\') {
                char c = q[++i];
                s += c == 'n' ? '\n' : c;
            } else {
                s += q[i];
            }
        }
        return s;
    };
    auto finish = [&] {
        if (inId && !current.empty()) out.insert(current);
        inId = false;
        current.clear();
    };
    while (std::getline(in, line)) {
        if (line.rfind("msgid ", 0) == 0) {
            finish();
            inId = true;
            current = unquote(line.substr(6));
        } else if (inId && !line.empty() && line[0] == '"') {
            current += unquote(line);
        } else {
            finish();
        }
    }
    finish();
    return out;
}

inline std::string cataloguePath(const std::string& lang) {
    return std::string(DK_BUILD_LOCALE) + "/" + lang + "/LC_MESSAGES/drink-kitchen.mo";
}

/// The translation the game would use for `lang`, from the build tree's catalogues.
inline Translation buildTranslation(const std::string& lang) {
    Translation t;
    if (auto c = MoCatalog::read(fileText(cataloguePath(lang)))) t.add(lang, std::move(*c));
    return t;
}

/// The game's translation for one scope, back to English afterwards.
struct ScopedTranslation {
    explicit ScopedTranslation(Translation t) { setGameTranslation(std::move(t)); }
    ~ScopedTranslation() { setGameTranslation(Translation{}); }
    ScopedTranslation(const ScopedTranslation&) = delete;
    ScopedTranslation& operator=(const ScopedTranslation&) = delete;
};

}  // namespace dk::testing
