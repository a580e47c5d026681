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

namespace dk {

class MoCatalog {
public:
    /// Reads a catalogue of either byte order. A file that is not a catalogue, is cut short,
    /// points outside itself, declares a character set other than UTF-8 or holds a text that is
    /// not UTF-8 gives nullopt and says why in `error`: all of its texts stay English.
    static std::optional<MoCatalog> read(std::string_view bytes, std::string* error = nullptr);

    /// The translation of `english`, or nullptr when the catalogue has none (the empty text
    /// has none: its entry is the catalogue's header).
    const std::string* find(std::string_view english) const;
    /// A field of the header ("Language", "Content-Type"), "" when absent.
    std::string headerField(std::string_view name) const;
    size_t size() const { return m_texts.size(); }

private:
    std::unordered_map<std::string, std::string> m_texts;
    std::string m_header;
};

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isUtf8(std::string_view text);

}  // namespace dk
