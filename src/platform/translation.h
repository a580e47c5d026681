// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's texts in the player's language. The game is written in English; a translation
// is the catalogues of the languages to try, in order: a text missing from the first is looked
// up in the next (as gettext does), and English shows when none has it.
//
// The language is chosen once for the whole process, before the first scene loads: the
// engine translates a scene's texts as it creates their objects, the front ends the texts they
// draw themselves (tr("...")). A catalogue arrives as bytes, so a front end without files
// hands over what it was built with:
//
//     Translation t;
//     if (auto c = MoCatalog::read(moBytes)) t.add("de", std::move(*c));
//     setGameTranslation(std::move(t));

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mo_catalog.h"

namespace dk {

class Translation {
public:
    /// Adds the catalogue of `language` after those already added.
    void add(std::string language, MoCatalog catalogue);
    /// `english` in this translation's language, or `english` itself when no catalogue has it.
    std::string_view text(std::string_view english) const;
    /// The first language with a catalogue; "en" when there is none.
    std::string_view language() const { return m_parts.empty() ? std::string_view("en") : m_parts.front().language; }

private:
    struct Part {
        std::string language;
        MoCatalog catalogue;
    };
    std::vector<Part> m_parts;
};

/// Reads a language's compiled catalogue: its bytes, or nullopt when there is none.
using CatalogueReader = std::function<std::optional<std::string>(const std::string& language)>;

/// The translation for `languages` (as languagesToTry gives them): each language whose
/// catalogue `read` finds and that reads cleanly. A damaged catalogue is left out and named in
/// `problems`: its texts come from the next language, or in English.
Translation loadTranslation(const std::vector<std::string>& languages, const CatalogueReader& read,
                            std::vector<std::string>* problems = nullptr);

/// The process's translation (English until one is set).
const Translation& gameTranslation();
void setGameTranslation(Translation translation);

/// `english` as the game shows it in the chosen language.
std::string tr(std::string_view english);

}  // namespace dk
