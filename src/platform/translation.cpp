// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translation.h"

namespace dk {

// Answers text lookups from catalogues tried in the order they were added, with the English itself
// as the last resort. loadTranslation fills a Translation from whatever bytes the reader returns;
// setGameTranslation then moves it into the one static instance that tr reads.
void Translation::add(std::string language, MoCatalog catalogue) { m_parts.push_back({std::move(language), std::move(catalogue)}); }

// The view points into a catalogue or at the caller's own characters, so it must not outlive
// either; tr copies it into a string for that reason.
std::string_view Translation::text(std::string_view english) const {
    for (const Part& p : m_parts)
        if (const std::string* t = p.catalogue.find(english)) return *t;
    return english;
}

Translation loadTranslation(const std::vector<std::string>& languages, const CatalogueReader& read, std::vector<std::string>* problems) {
    Translation t;
    if (!read) return t;
    for (const std::string& language : languages) {
        std::optional<std::string> bytes = read(language);
        // A language without a catalogue is no problem to report; only bytes that fail to parse
        // are.
        if (!bytes) continue;
        std::string error;
        if (std::optional<MoCatalog> c = MoCatalog::read(*bytes, &error)) {
            t.add(language, std::move(*c));
        } else if (problems) {
            problems->push_back("the " + language + " catalogue is left out: " + error);
        }
    }
    return t;
}

namespace {
Translation& processTranslation() {
    static Translation t;
    return t;
}
}  // namespace

const Translation& gameTranslation() { return processTranslation(); }

void setGameTranslation(Translation translation) { processTranslation() = std::move(translation); }

std::string tr(std::string_view english) { return std::string(gameTranslation().text(english)); }

}  // namespace dk
