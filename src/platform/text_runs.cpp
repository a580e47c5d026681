// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_runs.h"

#include <algorithm>

namespace dk {

namespace {

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

/// Chinese and Japanese punctuation that closes (nothing may start a line with it) and small
/// kana and marks that belong to the character before.
bool closesLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．：；！？）」』】〕〉》｝］…ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・";
    return kClosing.find(c) != std::u32string_view::npos;
}
bool opensLine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〔〈《｛［";
    return kOpening.find(c) != std::u32string_view::npos;
}
/// Characters between which Chinese and Japanese lines may break.
bool breaksAround(char32_t c) {
    Script s = scriptOf(c);
    return s == Script::Han || s == Script::Kana;
}

bool isMark(char32_t c) {
    return in(c, 0x0300, 0x036F) || in(c, 0x0591, 0x05C7) || in(c, 0x064B, 0x065F) || c == 0x0670 || in(c, 0x06D6, 0x06ED) ||
           in(c, 0x0900, 0x0903) || in(c, 0x093A, 0x094F) || in(c, 0x0951, 0x0957) || in(c, 0x0962, 0x0963) || in(c, 0x0981, 0x0983) ||
           c == 0x09BC || in(c, 0x09BE, 0x09CD) || c == 0x09D7 || in(c, 0x09E2, 0x09E3) || c == 0x0E31 || in(c, 0x0E34, 0x0E3A) ||
           in(c, 0x0E47, 0x0E4E) || in(c, 0x3099, 0x309A) || c == 0x200C || c == 0x200D;
}

/// Letters that give a direction: 1 right to left, -1 left to right, 0 neither (spaces,
/// punctuation, marks).
int strongDirection(char32_t c) {
    Script s = scriptOf(c);
    if (isRightToLeft(s)) return isMark(c) ? 0 : 1;
    if (s != Script::Common) return -1;
    bool latinLetter = in(c, U'a', U'z') || in(c, U'A', U'Z') || in(c, U'0', U'9') || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0x2000);
    return latinLetter && !isMark(c) ? -1 : 0;
}

}  // namespace

Script scriptOf(char32_t c) {
    if (in(c, 0x0590, 0x05FF) || in(c, 0xFB1D, 0xFB4F)) return Script::Hebrew;
    if (in(c, 0x0600, 0x06FF) || in(c, 0x0750, 0x077F) || in(c, 0x08A0, 0x08FF) || in(c, 0xFB50, 0xFDFF) || in(c, 0xFE70, 0xFEFF))
        return Script::Arabic;
    if (in(c, 0x0900, 0x097F) || in(c, 0xA8E0, 0xA8FF)) return Script::Devanagari;
    if (in(c, 0x0980, 0x09FF)) return Script::Bengali;
    if (in(c, 0x0E00, 0x0E7F)) return Script::Thai;
    if (in(c, 0x1100, 0x11FF) || in(c, 0x3130, 0x318F) || in(c, 0xAC00, 0xD7AF)) return Script::Hangul;
    if (in(c, 0x3040, 0x30FF) || in(c, 0x31F0, 0x31FF)) return Script::Kana;
    if (in(c, 0x2E80, 0x2FDF) || in(c, 0x3000, 0x303F) || in(c, 0x3400, 0x4DBF) || in(c, 0x4E00, 0x9FFF) || in(c, 0xF900, 0xFAFF) ||
        in(c, 0xFF00, 0xFFEF))
        return Script::Han;
    return Script::Common;
}

DecodedText decodeUtf8(std::string_view s) {
    DecodedText out;
    size_t i = 0;
    while (i < s.size()) {
        out.offsets.push_back(i);
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
        size_t n = 1;
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cb & 0xC0) != 0x80) ok = false;
            else c = (c << 6) | (cb & 0x3Fu);
        }
        if (ok) n = static_cast<size_t>(extra) + 1;
        out.chars.push_back(ok ? c : 0xFFFD);
        i += n;
    }
    out.offsets.push_back(s.size());
    return out;
}

bool needsScriptFonts(std::string_view utf8) {
    for (char b : utf8)
        if (static_cast<unsigned char>(b) >= 0xD0) {  // nothing below U+0400's lead bytes needs another font; look closer
            DecodedText d = decodeUtf8(utf8);
            return std::any_of(d.chars.begin(), d.chars.end(), [](char32_t c) { return scriptOf(c) != Script::Common; });
        }
    return false;
}

bool mayBreakBefore(const std::u32string& chars, size_t i) {
    if (i == 0 || i >= chars.size()) return false;
    char32_t prev = chars[i - 1], c = chars[i];
    if (isBreakSpace(c)) return false;  // a space stays at the end of its line
    if (isBreakSpace(prev)) return true;
    if (isMark(c)) return false;
    if (!breaksAround(prev) && !breaksAround(c)) return false;
    return !closesLine(c) && !opensLine(prev) && c != U'!' && c != U'?' && c != U':' && c != U',' && c != U'.' && c != U')';
}

bool mayCutBefore(const std::u32string& chars, size_t i) {
    if (i == 0 || i >= chars.size()) return false;
    return !isMark(chars[i]) && chars[i - 1] != 0x094D && chars[i - 1] != 0x09CD && chars[i - 1] != 0x0E40 && chars[i - 1] != 0x0E41 &&
           chars[i - 1] != 0x0E42 && chars[i - 1] != 0x0E43 && chars[i - 1] != 0x0E44;
}

bool languageReadsRightToLeft(std::string_view language) {
    std::string_view code = language.substr(0, language.find_first_of("_-.@"));
    for (std::string_view rtl : {"ar", "he", "fa", "ur", "yi", "ps", "sd", "ug", "dv"})
        if (code == rtl) return true;
    return false;
}

std::vector<TextRun> visualRuns(const std::u32string& chars, size_t begin, size_t end, bool rtlLine) {
    // Each character's direction: its own, or for a neutral the one of the letters around it.
    std::vector<bool> rtl(end - begin);
    for (size_t i = begin; i < end;) {
        int d = strongDirection(chars[i]);
        if (d != 0) {
            rtl[i - begin] = d > 0;
            ++i;
            continue;
        }
        size_t j = i;
        while (j < end && strongDirection(chars[j]) == 0) ++j;
        int before = i > begin ? (rtl[i - 1 - begin] ? 1 : -1) : 0;
        int after = j < end ? strongDirection(chars[j]) : 0;
        bool r = before != 0 && before == after ? before > 0 : rtlLine;
        // A mark goes with its letter.
        for (size_t k = i; k < j; ++k) rtl[k - begin] = isMark(chars[k]) && k > begin ? rtl[k - 1 - begin] : r;
        i = j;
    }
    // Runs in reading order: one font (script; marks and neutrals in a script run stay in it)
    // and one direction each.
    std::vector<TextRun> runs;
    for (size_t i = begin; i < end; ++i) {
        if (chars[i] == 0x200B) continue;
        Script s = scriptOf(chars[i]);
        if (s == Script::Common && isMark(chars[i]) && !runs.empty() && runs.back().end == i) s = runs.back().script;
        // A space between two words of a script is shaped with them: one run a phrase.
        if (chars[i] == U' ' && !runs.empty() && runs.back().end == i && runs.back().script != Script::Common && i + 1 < end &&
            scriptOf(chars[i + 1]) == runs.back().script)
            s = runs.back().script;
        bool r = rtl[i - begin];
        if (!runs.empty() && runs.back().end == i && runs.back().script == s && runs.back().rightToLeft == r) {
            runs.back().end = i + 1;
        } else {
            runs.push_back({i, i + 1, s, r});
        }
    }
    if (!rtlLine) {
        // Left to right with right-to-left stretches (a Hebrew name in an English line): those
        // stretches turn round.
        for (size_t i = 0; i < runs.size();) {
            size_t j = i;
            while (j < runs.size() && runs[j].rightToLeft) ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j == i ? i + 1 : j;
        }
        return runs;
    }
    // Right to left: the whole line turns round, its left-to-right stretches (a name, an
    // address) keep their own order.
    std::reverse(runs.begin(), runs.end());
    for (size_t i = 0; i < runs.size();) {
        size_t j = i;
        while (j < runs.size() && !runs[j].rightToLeft) ++j;
        std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
        i = j == i ? i + 1 : j;
    }
    return runs;
}

}  // namespace dk
