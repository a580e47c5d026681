// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the desktop program finds its compiled catalogues, and the language of a run chosen
// from --lang or the environment.

#include <string>
#include <vector>

#include "platform/translation.h"

namespace dk {

/// Folders holding <lang>/LC_MESSAGES/drink-kitchen.mo, best first: $DK_LOCALEDIR, the
/// installed share/locale beside the program, the build tree's.
std::vector<std::string> catalogueFolders(const std::string& exePath);

/// The translation for `chosen` (--lang; "" = from LANGUAGE, LC_ALL, LC_MESSAGES, LANG), read
/// from the first of `folders` that has each language. What the player should hear about (a
/// --lang with no texts, a damaged catalogue) goes to `notes`; English is never a problem.
Translation loadRunLanguage(const std::string& chosen, const std::vector<std::string>& folders, std::vector<std::string>* notes);

}  // namespace dk
