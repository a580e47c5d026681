// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One compiled translation catalogue (the .mo files msgfmt writes from a translator's .po),
// read from its bytes. Both front ends use it: the desktop reads the files from share/locale,
// the browser hands over bytes it was built with. The game has no plural texts and no
// contexts, so a plural entry counts by its singular form and its first translation.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dk {

class MoCatalog {
public:
    /// The longest translation taken, in bytes: the game's longest (a grown-ups' panel in
    /// Russian) is 320, and no box of the game holds much more at any readable size. A longer
    /// one would cost its first frame seconds of layout for a text no one could read.
    static constexpr size_t kMaxTextBytes = 1024;

    /// Reads a catalogue of either byte order. A file that is not a catalogue, is cut short,
    /// points outside itself, declares a character set other than UTF-8 or holds a text that is
    /// not UTF-8 gives nullopt and says why in `error`: all of its texts stay English. A
    /// translation longer than kMaxTextBytes is left out alone (see leftOut()): it shows in
    /// English, the rest of the catalogue as translated.
    static std::optional<MoCatalog> read(std::string_view bytes, std::string* error = nullptr);

    /// The translation of `english`, or nullptr when the catalogue has none (the empty text
    /// has none: its entry is the catalogue's header).
    const std::string* find(std::string_view english) const;
    /// A field of the header ("Language", "Content-Type"), "" when absent.
    std::string headerField(std::string_view name) const;
    size_t size() const { return m_texts.size(); }
    /// The English texts whose translations were too long to take, in the file's order.
    const std::vector<std::string>& leftOut() const { return m_leftOut; }

private:
    std::unordered_map<std::string, std::string> m_texts;
    std::string m_header;
    std::vector<std::string> m_leftOut;
};

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isUtf8(std::string_view text);

}  // namespace dk
