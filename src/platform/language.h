// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which languages a run shows its texts in, from the player's settings the way gettext reads
// them: the catalogue names to try, best first. English, the language the game is written in,
// ends every list; it needs no catalogue.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dk {

/// Reads an environment variable: nullptr when unset.
using EnvLookup = std::function<const char*(const char* name)>;

/// The catalogue names to try for this run. `chosen` (the command line's --lang, or a
/// browser's language) wins when given; else gettext's order: LC_ALL, LC_MESSAGES, LANG name
/// the locale (the first one set and not empty), and when that locale is not "C" the colon list
/// in LANGUAGE comes first. Each entry gives its variants ("pt_BR.UTF-8" tries pt_BR, then pt);
/// "en", "C" and "POSIX" stand for English and end the list. Entries that could not be a
/// language name (a path, say) are left out.
std::vector<std::string> languagesToTry(std::string_view chosen, const EnvLookup& env);

/// The catalogue names one language name stands for, most specific first:
/// "sr_RS.UTF-8@latin" -> sr_RS@latin, sr@latin, sr_RS, sr. A browser's "pt-BR" is pt_BR.
std::vector<std::string> languageVariants(std::string_view name);

/// Whether a language name is English or the plain "C" / "POSIX" locale: texts as written.
bool isSourceLanguage(std::string_view name);

}  // namespace dk
