// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a text in any of the game's scripts is cut up before it is drawn: which script each
// character belongs to (so which font draws it), where a line may break, and the order a
// line's runs are shown in when it reads right to left. Plain rules, the same on every front
// end; the fonts then shape each run.
//
// Lines break after a space, at a zero-width space (U+200B, which the catalogues of languages
// written without spaces put between words, Thai's), and between Chinese and Japanese
// characters except before closing punctuation and small kana or after opening punctuation.
// Korean breaks at its spaces. A word wider than the line is cut between characters, never
// before a combining mark or after a virama.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dk {

enum class Script { Common, Arabic, Hebrew, Devanagari, Bengali, Thai, Han, Kana, Hangul };

/// The script a character is written in; Common for Latin, Greek, Cyrillic, digits, spaces
/// and the punctuation the game's own font has.
Script scriptOf(char32_t c);
/// Whether a script reads right to left.
inline bool isRightToLeft(Script s) { return s == Script::Arabic || s == Script::Hebrew; }
/// Whether any character of `utf8` is in a script other than Common.
bool needsScriptFonts(std::string_view utf8);

/// A text's characters with where each starts in the UTF-8 bytes (one more, at the end).
struct DecodedText {
    std::u32string chars;
    std::vector<size_t> offsets;
};
DecodedText decodeUtf8(std::string_view utf8);

/// Whether a line may break before character `i` (0 < i < chars.size()).
bool mayBreakBefore(const std::u32string& chars, size_t i);
/// Whether a word too wide for its line may be cut before character `i`.
bool mayCutBefore(const std::u32string& chars, size_t i);
/// Whether a character is drawn as nothing at a line's end (a space or a zero-width space).
inline bool isBreakSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x200B; }

/// A stretch of one line drawn with one font in one direction: characters [begin, end).
struct TextRun {
    size_t begin = 0, end = 0;
    Script script = Script::Common;
    bool rightToLeft = false;
};
/// The runs of chars[begin, end) in the order they are shown from left to right, in a line
/// that reads right to left (`rightToLeft`, the language's direction) or left to right. Spaces
/// and punctuation take the direction of the letters on both sides, or the line's where those
/// differ; a space between two words of one script belongs to their run. Runs never hold a
/// zero-width space.
std::vector<TextRun> visualRuns(const std::u32string& chars, size_t begin, size_t end, bool rightToLeft);
/// Whether texts in `language` (a catalogue's name: "ar", "he_IL") read right to left.
bool languageReadsRightToLeft(std::string_view language);

}  // namespace dk
