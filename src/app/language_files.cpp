// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language_files.h"

#include <cstdlib>

#include "platform/language.h"
#include "platform/safe_file.h"

namespace dk {

namespace {
std::string dirOf(const std::string& p) {
    auto slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

// The game's catalogues are a few kilobytes; a file far past that is not one of them.
constexpr size_t kMaxCatalogueBytes = 1 << 20;

/// The bytes of a catalogue file; nullopt when there is none, or (said in `notes`) when what is
/// there cannot be read.
std::optional<std::string> readCatalogue(const std::string& path, std::vector<std::string>* notes) {
    std::string bytes, why;
    switch (readWholeFile(path, bytes, &why, kMaxCatalogueBytes)) {
        case ReadOutcome::Read:
            return bytes;
        case ReadOutcome::Missing:
            return std::nullopt;
        case ReadOutcome::Failed:
            break;
    }
    if (notes) notes->push_back("cannot read " + path + " (" + why + "); it is left out");
    return std::nullopt;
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
        [&folders, notes](const std::string& lang) -> std::optional<std::string> {
            for (const std::string& dir : folders)
                if (auto bytes = readCatalogue(dir + "/" + lang + "/LC_MESSAGES/drink-kitchen.mo", notes)) return bytes;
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
