// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translation.h"

namespace dk {

// Finds the game's English texts in an ordered list of catalogues, with the English itself as the
// last resort. loadTranslation() builds such a list from catalogue bytes, setGameTranslation()
// installs it for the process, and tr() looks texts up there. The order of adding is the order of
// lookup.
void Translation::add(std::string language, MoCatalog catalogue) { m_parts.push_back({std::move(language), std::move(catalogue)}); }

std::string_view Translation::text(std::string_view english) const {
    for (const Part& p : m_parts)
        if (const std::string* t = p.catalogue.find(english)) return *t;
    // A view of the caller's own argument, so it lives no longer than that buffer.
    return english;
}

namespace {
/// Names the texts a catalogue left out, the first of them by its start.
std::string leftOutNote(const std::string& language, const std::vector<std::string>& texts) {
    std::string first = texts.front().substr(0, 40);
    // A next byte of the form 10xxxxxx means the cut fell inside a UTF-8 character. With a
    // three-byte character at bytes 39 to 41, one byte is dropped and 39 remain.
    while (first.size() < texts.front().size() && !first.empty() &&
           (static_cast<unsigned char>(texts.front()[first.size()]) & 0xC0) == 0x80)
        first.pop_back();  // never half a character
    if (first.size() < texts.front().size()) first += "...";
    return "the " + language + " catalogue: " + std::to_string(texts.size()) + (texts.size() == 1 ? " text is" : " texts are") +
           " shown in English, translated longer than any box holds (" + std::to_string(MoCatalog::kMaxTextBytes) + " bytes at most): \"" +
           first + "\"";
}
}  // namespace

Translation loadTranslation(const std::vector<std::string>& languages, const CatalogueReader& read, std::vector<std::string>* problems) {
    Translation t;
    // Calling an empty std::function would throw.
    if (!read) return t;
    for (const std::string& language : languages) {
        std::optional<std::string> bytes = read(language);
        if (!bytes) continue;
        std::string error;
        if (std::optional<MoCatalog> c = MoCatalog::read(*bytes, &error)) {
            // Noted before the move below empties the catalogue, which is still used for its other
            // texts.
            if (problems && !c->leftOut().empty()) problems->push_back(leftOutNote(language, c->leftOut()));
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
