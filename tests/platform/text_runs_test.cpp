// SPDX-License-Identifier: GPL-3.0-or-later
// Texts in every script cut up for drawing: characters to their scripts' fonts, lines broken
// where each script allows (between Chinese and Japanese characters, at Thai's word marks,
// never inside a Korean word or before a closing mark), and right-to-left lines shown in
// their reading order with left-to-right names kept whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_runs.h"

namespace dk {
namespace {

std::string encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TEST(TextRuns, CharactersGoToTheirScriptsFonts) {
    struct Case {
        const char* text;
        Script script;
    } cases[] = {
        {"A", Script::Common}, {"é", Script::Common},  {"Ж", Script::Common},     {"ω", Script::Common},     {"ب", Script::Arabic},
        {"،", Script::Arabic}, {"ש", Script::Hebrew},  {"न", Script::Devanagari}, {"।", Script::Devanagari}, {"ক", Script::Bengali},
        {"ก", Script::Thai},   {"大", Script::Han},    {"。", Script::Han},       {"：", Script::Han},       {"の", Script::Kana},
        {"ー", Script::Kana},  {"한", Script::Hangul},
    };
    for (const Case& k : cases) {
        DecodedText d = decodeUtf8(k.text);
        ASSERT_EQ(d.chars.size(), 1u) << k.text;
        EXPECT_EQ(scriptOf(d.chars[0]), k.script) << k.text;
    }
    EXPECT_FALSE(needsScriptFonts("Hallo, liebe Erwachsene! Γειά σας, Здравствуйте, Việt"));
    EXPECT_TRUE(needsScriptFonts("Drink Kitchen：隐私政策"));
    EXPECT_TRUE(needsScriptFonts("للكبار"));
}

TEST(TextRuns, DecodingKeepsWhereEachCharacterStartsAndSurvivesBrokenBytes) {
    DecodedText d = decodeUtf8("aé大😀");
    EXPECT_EQ(d.chars, (std::u32string{U'a', 0xE9, 0x5927, 0x1F600}));
    EXPECT_EQ(d.offsets, (std::vector<size_t>{0, 1, 3, 6, 10}));
    DecodedText bad = decodeUtf8(std::string("a\xE5\x00z\xFF", 5));
    EXPECT_EQ(bad.chars.size(), bad.offsets.size() - 1);
    EXPECT_EQ(bad.chars[1], 0xFFFDu);
    EXPECT_EQ(bad.offsets.back(), 5u);
}

/// "|" wherever mayBreakBefore allows a break.
std::string breaks(const std::u32string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (mayBreakBefore(s, i)) out += U'|';
        out += s[i];
    }
    return encode(out);
}

TEST(TextRuns, LinesBreakWhereEachScriptAllows) {
    struct Case {
        std::u32string text;
        const char* expected;
    } cases[] = {
        {U"Leave the kitchen?", "Leave |the |kitchen?"},
        {U"请大人输入答案。", "请|大|人|输|入|答|案。"},                 // never before the full stop
        {U"点盾牌（图标）", "点|盾|牌|（图|标）"},                       // nor after an opening bracket
        {U"キッチンから出ますか？", "キッ|チ|ン|か|ら|出|ま|す|か？"},   // small kana stay with the one before
        {U"부엌에서 나갈까요?", "부엌에서 |나갈까요?"},                  // Korean at its spaces
        {U"ออก\u200Bจาก\u200Bครัว ไหม", "ออก\u200B|จาก\u200B|ครัว |ไหม"},  // Thai at its word marks
        {U"Drink Kitchen：隐私", "Drink |Kitchen：|隐|私"},
    };
    for (const Case& k : cases) EXPECT_EQ(breaks(k.text), k.expected) << encode(k.text);
}

TEST(TextRuns, ALongWordIsNeverCutInsideACharactersCluster) {
    std::u32string hindi = U"निशान";  // न ि श ा न: the vowel signs belong to the letter before them
    EXPECT_FALSE(mayCutBefore(hindi, 1));
    EXPECT_TRUE(mayCutBefore(hindi, 2));
    std::u32string conjunct = U"स्व";  // स ् व: nothing after the virama
    EXPECT_FALSE(mayCutBefore(conjunct, 2));
    std::u32string thai = U"เกม";  // the vowel written first goes with the consonant after it
    EXPECT_FALSE(mayCutBefore(thai, 1));
    EXPECT_TRUE(mayCutBefore(thai, 2));
}

/// The line as shown from left to right: each run's characters, a right-to-left run's turned.
std::string shown(const std::u32string& s, bool rtl) {
    std::u32string out;
    for (const TextRun& r : visualRuns(s, 0, s.size(), rtl)) {
        std::u32string part = s.substr(r.begin, r.end - r.begin);
        if (r.rightToLeft) part = std::u32string(part.rbegin(), part.rend());
        out += part;
    }
    return encode(out);
}

TEST(TextRuns, RightToLeftLinesShowInReadingOrderWithNamesKeptWhole) {
    struct Case {
        std::u32string text;
        bool rtl;
        const char* expected;
    } cases[] = {
        {U"שלום Drink Kitchen!", true, "!Drink Kitchen םולש"},
        {U"Drink Kitchen: מדיניות פרטיות", true, "תויטרפ תוינידמ :Drink Kitchen"},
        {U"בכתובת games@pebblecup-games.com. הגרסה", true, "הסרגה .games@pebblecup-games.com תבותכב"},
        {U"Hi שלום עולם there", false, "Hi םלוע םולש there"},
        {U"Leave the kitchen?", false, "Leave the kitchen?"},
    };
    for (const Case& k : cases) EXPECT_EQ(shown(k.text, k.rtl), k.expected) << encode(k.text);
    // A run keeps one font: the Arabic letters apart from the space and the Latin name.
    std::u32string ar = U"للكبار: Drink";
    std::vector<TextRun> runs = visualRuns(ar, 0, ar.size(), true);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].script, Script::Common);
    EXPECT_FALSE(runs[0].rightToLeft);
    EXPECT_EQ(runs[2].script, Script::Arabic);
    EXPECT_TRUE(runs[2].rightToLeft);
    EXPECT_TRUE(languageReadsRightToLeft("ar"));
    EXPECT_TRUE(languageReadsRightToLeft("he_IL"));
    EXPECT_FALSE(languageReadsRightToLeft("hi"));
    EXPECT_FALSE(languageReadsRightToLeft("en"));
}

}  // namespace
}  // namespace dk
