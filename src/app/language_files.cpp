// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language_files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/language.h"

namespace dk {

namespace {
std::string dirOf(const std::string& p) {
    auto slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

std::vector<std::string> catalogueFolders(const std::string& exePath) {
    std::vector<std::string> out;
    if (const char* env = std::getenv("DK_LOCALEDIR"); env && *env) out.push_back(env);
    // An installed copy beside the program wins over the build tree it was made in.
    out.push_back(dirOf(exePath) + "/../share/locale");
#ifdef DK_BUILD_LOCALE
    out.push_back(DK_BUILD_LOCALE);
#endif
    return out;
}

Translation loadRunLanguage(const std::string& chosen, const std::vector<std::string>& folders, std::vector<std::string>* notes) {
    std::vector<std::string> languages = languagesToTry(chosen, [](const char* name) { return std::getenv(name); });
    Translation t = loadTranslation(
        languages,
        [&folders](const std::string& lang) -> std::optional<std::string> {
            for (const std::string& dir : folders)
                if (auto bytes = readFile(dir + "/" + lang + "/LC_MESSAGES/drink-kitchen.mo")) return bytes;
            return std::nullopt;
        },
        notes);
    // Asked for by name and not there: say so once. A language from the environment that the
    // game lacks is no news: the game is in English then, as every program without it is.
    if (!chosen.empty() && !isSourceLanguage(chosen) && t.language() == "en" && notes)
        notes->push_back("no texts in the language '" + chosen + "': the game is shown in English");
    return t;
}

}  // namespace dk
