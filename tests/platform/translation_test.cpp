// SPDX-License-Identifier: GPL-3.0-or-later
// The player's language: compiled catalogues read from their bytes (either byte order, damaged
// files giving English and no crash), the language chosen from the environment as gettext
// chooses it, and texts falling back from language to language and at last to English.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/language.h"
#include "platform/mo_catalog.h"
#include "platform/testing/test_world.h"
#include "platform/translation.h"

namespace dk {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The entry whose English text is empty carries this header. Its charset line has to say UTF-8,
// since a catalogue declaring ISO-8859-1 is refused below even when its texts are plain ASCII, and
// its Language line is what headerField is checked against.
const std::string kHeader =
    "Project-Id-Version: drink-kitchen\nLanguage: de\nMIME-Version: 1.0\n"
    "Content-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n";

/// A catalogue laid out as msgfmt lays one out (header, two tables, NUL-ended strings), in
/// either byte order; entries are sorted by their English text as msgfmt sorts them.
std::string moFile(Entries entries, bool bigEndian = false, uint32_t revision = 0) {
    // Sorting the whole pairs orders them by English text first, byte by byte, so "" comes first
    // and capitals come before small letters. For kGerman the order is "", "Hello grown-ups!",
    // "Leave the kitchen?", "Untranslated", "one glass"; the damage tests below count on these
    // places.
    std::sort(entries.begin(), entries.end());
    std::string out;
    // Appends one 32-bit word, a byte at a time, whatever the byte order of the machine running
    // the test. The magic number 0x950412de comes out as de 12 04 95 in little-endian and as 95 04
    // 12 de in big-endian, which is how a reader tells the two apart.
    auto word = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            int shift = bigEndian ? 24 - 8 * i : 8 * i;
            out.push_back(static_cast<char>((v >> shift) & 0xFF));
        }
    };
    uint32_t n = static_cast<uint32_t>(entries.size());
    // The header is seven words, 28 bytes, and each table holds 8 bytes an entry: a length and an
    // offset. With the five entries of kGerman the originals' table starts at 28, the
    // translations' at 68 and the strings at 108.
    uint32_t originals = 28, translations = originals + 8 * n;
    uint32_t strings = translations + 8 * n;
    word(0x950412de);
    word(revision);
    word(n);
    word(originals);
    word(translations);
    // The last two header words are the size and offset of the format's optional hash table. A
    // size of 0 says there is none.
    word(0);
    word(strings);
    std::string pool;
    std::vector<std::pair<uint32_t, uint32_t>> at[2];
    for (int side = 0; side < 2; ++side)
        for (auto& e : entries) {
            const std::string& s = side == 0 ? e.first : e.second;
            // The length leaves out the closing NUL, though the NUL is written to the pool. The
            // offset counts from the start of the file, not of the pool, and has to be taken
            // before the string is appended.
            at[side].push_back({static_cast<uint32_t>(s.size()), strings + static_cast<uint32_t>(pool.size())});
            pool += s;
            pool.push_back('\0');
        }
    // The tables are written after the pool is filled but stand before it in the file, so the
    // offsets worked out above hold only if both tables are written whole and in this order,
    // originals first.
    for (int side = 0; side < 2; ++side)
        for (auto [length, offset] : at[side]) {
            word(length);
            word(offset);
        }
    return out + pool;
}

// A plural entry keeps its forms in one string with a NUL between them. The length 22 must be
// given, because a string made from the bare literal would end at that NUL; it counts bytes, so
// the ä in Gläser is two. Change the text and the count has to follow.
const Entries kGerman = {
    {"", kHeader},
    {"Leave the kitchen?", "Die Küche verlassen?"},
    {"Hello grown-ups!", "Hallo, liebe Erwachsene!"},
    {std::string("one glass\0many glasses", 22), std::string("ein Glas\0viele Gläser", 22)},
    {"Untranslated", ""},
};

TEST(MoCatalog, FindsTextsInBothByteOrders) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        std::string error;
        auto c = MoCatalog::read(moFile(kGerman, bigEndian), &error);
        ASSERT_TRUE(c) << error;
        struct Case {
            const char* english;
            const char* expected;  // nullptr: no translation
        } cases[] = {
            {"Leave the kitchen?", "Die Küche verlassen?"},
            {"Hello grown-ups!", "Hallo, liebe Erwachsene!"},
            {"one glass", "ein Glas"},        // a plural entry by its singular, first form
            {"Untranslated", nullptr},        // an empty translation is none
            {"Leave the kitchen", nullptr},   // not a prefix match
            {"leave the kitchen?", nullptr},  // nor a case-blind one
            {"", nullptr},                    // the header is no translation of ""
        };
        for (const Case& k : cases) {
            // find answers with a pointer, null when there is no translation. The assertion before
            // the comparison stops the test there instead of following a null pointer.
            const std::string* t = c->find(k.english);
            if (k.expected) {
                ASSERT_TRUE(t) << k.english;
                EXPECT_EQ(*t, k.expected);
            } else {
                EXPECT_EQ(t, nullptr) << k.english;
            }
        }
        // Field names must match whole: "Lang" begins "Language" but is a different field, and an
        // absent field reads as an empty string.
        EXPECT_EQ(c->headerField("Language"), "de");
        EXPECT_EQ(c->headerField("Lang"), "");
    }
}

TEST(MoCatalog, AnEmptyCatalogueReadsAndHasNothing) {
    // With no entries both tables and the strings start at 28, so the file is the bare 28-byte
    // header. That is the shortest catalogue that reads; the same header cut to 27 bytes is
    // refused below.
    auto c = MoCatalog::read(moFile({}));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->size(), 0u);
    EXPECT_EQ(c->find("Leave the kitchen?"), nullptr);
}

/// Overwrites the 32-bit little-endian word at `offset`.
std::string withWord(std::string file, size_t offset, uint32_t v) {
    // The file must be in little-endian order and have at least four bytes from the offset on. It
    // is taken by value, so the caller's good copy stays as it was.
    for (size_t i = 0; i < 4; ++i) file[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return file;
}

TEST(MoCatalog, DamagedFilesAreRefusedWithAReason) {
    const std::string good = moFile(kGerman);
    // Where the translations' table starts, 68 here. Entry 1 after sorting is "Hello grown-ups!",
    // so its translation's length stands at translations + 8 and its offset at translations + 12.
    uint32_t translations = 28 + 8 * static_cast<uint32_t>(kGerman.size());
    // The literal is split after \xfc because a hex escape takes in all the hex digits that
    // follow, and the c of "che" is one.
    Entries latin1 = {{"", "Content-Type: text/plain; charset=ISO-8859-1\n"},
                      {"Leave the kitchen?",
                       "K\xfc"
                       "che"}};
    // Both texts are plain ASCII and so valid UTF-8. Nothing but the declared charset can get this
    // one refused.
    Entries declaredLatin1 = {{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"Leave", "Raus"}};
    // The huge values are picked to wrap in 32-bit sums. An offset of 0xFFFFFFF0 plus the 24 bytes
    // of "Hallo, liebe Erwachsene!" wraps to 8, and a count of 0xFFFFFFFF puts the end of a table
    // at 28 + 8 * count, which wraps to 20. Both look as if they lie inside the file unless the
    // bounds are worked out in wider numbers.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"a text file", "msgid \"Leave the kitchen?\"\nmsgstr \"Die Küche verlassen?\"\n"},
        {"only the magic number", good.substr(0, 4)},
        {"the header cut short", good.substr(0, 27)},
        {"the tables cut off", good.substr(0, 40)},
        {"the last string cut off", good.substr(0, good.size() - 6)},
        {"a wrong magic number", withWord(good, 0, 0x12345678)},
        {"a later revision", withWord(good, 4, 2u << 16)},
        {"a count beyond the file", withWord(good, 8, 0xFFFFFFFFu)},
        {"a table offset beyond the file", withWord(good, 12, 0xFFFFFFF0u)},
        {"a string offset beyond the file", withWord(good, translations + 12, 0xFFFFFFF0u)},
        {"a string length beyond the file", withWord(good, translations + 8, 0xFFFFFFF0u)},
        {"texts in Latin-1", moFile(latin1)},
        {"declared Latin-1", moFile(declaredLatin1)},
    };
    for (const Case& k : cases) {
        std::string error;
        EXPECT_FALSE(MoCatalog::read(k.bytes, &error)) << k.what;
        EXPECT_FALSE(error.empty()) << k.what;
    }
    // The upper 16 bits of the revision are the major number and the lower 16 the minor. Majors 0
    // and 1 are read; the 2 in the table above is refused.
    EXPECT_TRUE(MoCatalog::read(withWord(good, 4, 1u << 16)));  // revision 1 reads like 0
}

TEST(MoCatalog, EveryCutOfAGoodFileIsRefusedWithoutACrash) {
    for (bool bigEndian : {false, true}) {
        const std::string good = moFile(kGerman, bigEndian);
        // The longest cut drops just the final NUL, and that too must be refused: a string's
        // terminator has to lie inside the file as well as its text.
        for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(MoCatalog::read(std::string_view(good).substr(0, n))) << n << " bytes";
        EXPECT_TRUE(MoCatalog::read(good));
    }
}

TEST(MoCatalog, AnyDamagedByteGivesACatalogueOrARefusalNeverACrash) {
    const std::string good = moFile(kGerman);
    // The outcome is left open because some changes do no harm: writing 0x00 over a zero byte
    // changes nothing, and 0x7F inside a text is still valid ASCII. 0x80 may even complete another
    // character, as C3 BC becomes C3 80.
    for (size_t i = 0; i < good.size(); ++i)
        for (int v : {0x00, 0x7F, 0x80, 0xFF}) {
            std::string bad = good;
            bad[i] = static_cast<char>(v);
            auto c = MoCatalog::read(bad);
            if (!c) continue;
            // What does read is still whole UTF-8 text.
            for (const char* english : {"Leave the kitchen?", "Hello grown-ups!", "one glass"}) {
                // No translation is a fair answer here, since the damaged byte may lie in the
                // English text being looked up.
                if (const std::string* t = c->find(english)) { EXPECT_TRUE(isUtf8(*t)) << i; }
            }
        }
}

// A translation longer than any box holds is left out alone: it shows in English, the rest of
// the catalogue as translated, and the note names it (30,000 characters took seconds of layout).
TEST(MoCatalog, TranslationsLongerThanAnyBoxAreLeftOutAlone) {
    // The bound counts bytes, not characters: the last case has 100,000 characters in 200,000
    // bytes.
    const size_t most = MoCatalog::kMaxTextBytes;
    const struct {
        const char* what;
        std::string translated;
        bool kept;
    } cases[] = {
        {"a text at the bound", std::string(most, 'a'), true},
        {"a text one byte past it", std::string(most + 1, 'a'), false},
        {"30,000 characters", std::string(30000, 'a'), false},
        {"100,000 two-byte characters",
         [] {
             std::string s;
             for (int i = 0; i < 100000; ++i) s += "\xC3\xBC";
             return s;
         }(),
         false},
    };
    for (const auto& c : cases) {
        Entries entries = {{"", kHeader},
                           {"Leave the kitchen?",
                            "Die K\xC3\xBC"
                            "che verlassen?"},
                           {"Hello grown-ups!", c.translated}};
        std::string error;
        auto catalogue = MoCatalog::read(moFile(entries), &error);
        ASSERT_TRUE(catalogue) << c.what << ": " << error;
        EXPECT_EQ(catalogue->find("Hello grown-ups!") != nullptr, c.kept) << c.what;
        ASSERT_TRUE(catalogue->find("Leave the kitchen?")) << c.what << ": the rest is kept";
        EXPECT_EQ(catalogue->leftOut(), c.kept ? std::vector<std::string>{} : std::vector<std::string>{"Hello grown-ups!"}) << c.what;

        std::vector<std::string> problems;
        // The same file is handed over whatever language is asked for, which is enough as "de" is
        // the only one in the list.
        Translation t = loadTranslation(
            {"de"}, [&](const std::string&) { return moFile(entries); }, &problems);
        EXPECT_EQ(t.text("Hello grown-ups!"), c.kept ? c.translated : "Hello grown-ups!") << c.what;
        EXPECT_EQ(t.text("Leave the kitchen?"),
                  "Die K\xC3\xBC"
                  "che verlassen?")
            << c.what;
        // A problem is noted although the catalogue loads and is used, so a non-empty list does
        // not mean that a language was refused.
        ASSERT_EQ(problems.size(), c.kept ? 0u : 1u) << c.what;
        if (!c.kept) {
            // The wording is checked whole, with the bound written out as 1024. Changing
            // kMaxTextBytes or the message means changing this text too.
            EXPECT_EQ(problems[0],
                      "the de catalogue: 1 text is shown in English, translated longer than any box holds (1024 bytes at "
                      "most): \"Hello grown-ups!\"");
        }
    }
}

// The refused forms sit just past the limits: ED A0 80 would decode to U+D800, the first
// surrogate, and F4 90 80 80 to U+110000, one past the last code point.
TEST(MoCatalog, Utf8IsCheckedStrictly) {
    struct Case {
        std::string text;
        bool ok;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"Küche", true},
        {"Έξοδος από την κουζίνα;", true},
        {"Выйти из кухни?", true},
        {"\xf0\x9f\x8d\xb9", true},  // a four-byte character
        {"K\xfc"
         "che",
         false},          // Latin-1
        {"\xc3", false},  // cut inside a character
        {"\xe2\x82", false},
        {"\xc0\xaf", false},              // overlong '/'
        {"\xe0\x80\xaf", false},          // overlong, three bytes
        {"\xed\xa0\x80", false},          // a surrogate
        {"\xf4\x90\x80\x80", false},      // past U+10FFFF
        {"\x80", false},                  // a lone continuation byte
        {"\xf8\x88\x80\x80\x80", false},  // five-byte forms are gone
    };
    for (const Case& k : cases) EXPECT_EQ(isUtf8(k.text), k.ok) << k.text;
}

// Stands in for getenv: null for a variable that is not set, "" for one set to nothing, so the
// cases can tell the two apart. The pointers lead into the map held by the lambda and are good
// only as long as it lives.
EnvLookup envOf(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

using Langs = std::vector<std::string>;

// Each entry is followed at once by its shorter forms, and a name already in the list is not added
// again: de_AT:de_CH:de gives de_AT, de, de_CH. The codeset is dropped but a modifier is kept and
// tried first. English cuts the list off, because the texts are in English to begin with.
TEST(Language, ChosenFromTheEnvironmentInGettextsOrder) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        const char* chosen;
        Langs expected;
    } cases[] = {
        {"nothing set", {}, "", {}},
        {"LANG alone", {{"LANG", "de_DE.UTF-8"}}, "", {"de_DE", "de"}},
        {"LC_MESSAGES over LANG", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "", {"fr_FR", "fr"}},
        {"LC_ALL over both", {{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "it_IT"}}, "", {"it_IT", "it"}},
        {"an empty LC_ALL is unset", {{"LC_ALL", ""}, {"LANG", "sv_SE.UTF-8"}}, "", {"sv_SE", "sv"}},
        {"LANGUAGE over the locale", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pl:ru"}}, "", {"pl", "ru"}},
        {"LANGUAGE over LC_ALL", {{"LC_ALL", "de_DE.UTF-8"}, {"LANGUAGE", "uk"}}, "", {"uk"}},
        {"LANGUAGE ignored in the C locale", {{"LANG", "C"}, {"LANGUAGE", "de"}}, "", {}},
        {"LANGUAGE ignored with no locale", {{"LANGUAGE", "de"}}, "", {}},
        {"LANGUAGE ignored in POSIX", {{"LC_ALL", "POSIX"}, {"LANGUAGE", "de"}}, "", {}},
        {"LANGUAGE kept in C.UTF-8", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "el"}}, "", {"el"}},
        {"C.UTF-8 alone is English", {{"LANG", "C.UTF-8"}}, "", {}},
        {"an empty LANGUAGE is unset", {{"LANG", "tr_TR.UTF-8"}, {"LANGUAGE", ""}}, "", {"tr_TR", "tr"}},
        {"English ends the list", {{"LANG", "de_DE"}, {"LANGUAGE", "nl:en:de"}}, "", {"nl"}},
        {"British English is English", {{"LANG", "en_GB.UTF-8"}}, "", {}},
        {"empty list entries skipped", {{"LANG", "de_DE"}, {"LANGUAGE", "::pt_BR::"}}, "", {"pt_BR", "pt"}},
        {"variants not repeated", {{"LANG", "de"}, {"LANGUAGE", "de_AT:de_CH:de"}}, "", {"de_AT", "de", "de_CH"}},
        {"a modifier", {{"LANG", "sr_RS.UTF-8@latin"}}, "", {"sr_RS@latin", "sr@latin", "sr_RS", "sr"}},
        {"a path is no language", {{"LANG", "de_DE"}, {"LANGUAGE", "../../etc/x:fr"}}, "", {"fr"}},
        {"--lang over everything", {{"LC_ALL", "de_DE"}, {"LANGUAGE", "fr"}}, "ru", {"ru"}},
        {"--lang with a territory", {}, "pt_BR", {"pt_BR", "pt"}},
        {"--lang as a browser writes it", {}, "pt-br", {"pt_BR", "pt"}},
        {"--lang with a script", {}, "zh-Hant-TW", {"zh_TW", "zh"}},
        {"--lang en", {{"LANG", "de_DE"}}, "en", {}},
        {"--lang as a list", {}, "sv:da", {"sv", "da"}},
        {"--lang nonsense", {{"LANG", "de_DE"}}, "d/e", {}},
    };
    // An empty choice means that no --lang was given, and the environment decides.
    for (const Case& k : cases) EXPECT_EQ(languagesToTry(k.chosen, envOf(k.env)), k.expected) << k.what;
    EXPECT_EQ(languagesToTry("", nullptr), Langs{});  // no environment at all
}

/// The game's translation for one test, put back afterwards.
struct ScopedTranslation {
    explicit ScopedTranslation(Translation t) { setGameTranslation(std::move(t)); }
    // Puts back English, not whatever was set before, so these should not be nested. As a
    // destructor it also runs when a failed ASSERT leaves the test early, which keeps German out
    // of the tests that follow.
    ~ScopedTranslation() { setGameTranslation(Translation{}); }
};

Translation translationOf(const std::map<std::string, Entries>& catalogues, const Langs& order,
                          std::vector<std::string>* problems = nullptr) {
    // The lambda refers to the caller's map, and callers pass temporaries, so the catalogues have
    // to be read before loadTranslation returns.
    return loadTranslation(
        order,
        [&](const std::string& lang) -> std::optional<std::string> {
            // Two ways to fail are kept apart: a language not in the map has no catalogue at all,
            // while one with an empty entry list yields six bytes that are no catalogue, which
            // stands for a damaged file.
            auto it = catalogues.find(lang);
            if (it == catalogues.end()) return std::nullopt;
            return it->second.empty() ? std::string("broken") : moFile(it->second);
        },
        problems);
}

TEST(Translation, TextsFallBackThroughTheListToEnglish) {
    // These catalogues have no header entry, and they must load without a problem all the same.
    std::map<std::string, Entries> catalogues = {
        {"sv", {{"Leave the kitchen?", "Lämna köket?"}}},
        {"de", {{"Leave the kitchen?", "Die Küche verlassen?"}, {"Hello grown-ups!", "Hallo, liebe Erwachsene!"}}},
        {"broken", {}},
    };
    // The language reported is that of the first catalogue that loads, not of the one a text was
    // found in: "Hello grown-ups!" comes from de while the language stays sv. With nothing loaded
    // it is en.
    struct Case {
        Langs order;
        const char* english;
        const char* shown;
        const char* language;
    } cases[] = {
        {{"sv", "de"}, "Leave the kitchen?", "Lämna köket?", "sv"},
        {{"sv", "de"}, "Hello grown-ups!", "Hallo, liebe Erwachsene!", "sv"},  // missing in sv, found in de
        {{"sv"}, "Hello grown-ups!", "Hello grown-ups!", "sv"},                // missing: English
        {{"ja", "de"}, "Leave the kitchen?", "Die Küche verlassen?", "de"},    // no ja catalogue
        {{"broken", "sv"}, "Leave the kitchen?", "Lämna köket?", "sv"},        // a damaged one is skipped
        {{}, "Leave the kitchen?", "Leave the kitchen?", "en"},
        {{"de"}, "0/10", "0/10", "de"},  // counters stay as they are
    };
    for (const Case& k : cases) {
        std::vector<std::string> problems;
        Translation t = translationOf(catalogues, k.order, &problems);
        EXPECT_EQ(t.text(k.english), k.shown) << k.english;
        EXPECT_EQ(t.language(), k.language);
        bool broken = std::find(k.order.begin(), k.order.end(), "broken") != k.order.end();
        // A damaged catalogue is reported; one that does not exist, like ja, is passed over
        // silently, as players often ask for languages the game lacks.
        EXPECT_EQ(problems.size(), broken ? 1u : 0u);
    }
}

TEST(Translation, TheGameIsInEnglishUntilALanguageIsSet) {
    EXPECT_EQ(tr("Leave the kitchen?"), "Leave the kitchen?");
    {
        ScopedTranslation german(translationOf({{"de", kGerman}}, {"de"}));
        EXPECT_EQ(tr("Leave the kitchen?"), "Die Küche verlassen?");
        // The catalogue does hold an entry for "", its header. An empty label must stay empty and
        // not show those lines.
        EXPECT_EQ(tr(""), "");
    }
    EXPECT_EQ(tr("Leave the kitchen?"), "Leave the kitchen?");
}

TEST(Translation, SceneTextsAreTranslatedAsTheirObjectsAreMade) {
    // Has to come before the scene is loaded, because a text is translated when its object is
    // made. Declared ahead of the world, it is also undone after the world is gone.
    ScopedTranslation german(translationOf({{"de", kGerman}}, {"de"}));
    TestWorld w;
    w.loadSceneText("Menu", R"({"scene": "Menu", "objects": [
        {"name": "Question", "ui": {"size": [8, 1], "text": {"text": "Leave the kitchen?"}}},
        {"name": "Panel", "children": [
            {"name": "Greeting", "ui": {"size": [8, 1], "text": {"text": "Hello grown-ups!"}}}]},
        {"name": "Count", "ui": {"size": [2, 1], "text": {"text": "0/10"}}},
        {"name": "Other", "ui": {"size": [2, 1], "text": {"text": "Not in the catalogue"}}}],
      "templates": [{"id": "t", "name": "Copy", "ui": {"size": [8, 1], "text": {"text": "Leave the kitchen?"}}}]})");
    Engine& e = w.engine();
    EXPECT_EQ(w.obj("Question").uiText()->text, "Die Küche verlassen?");
    EXPECT_EQ(w.obj("Panel").child(0)->uiText()->text, "Hallo, liebe Erwachsene!");
    EXPECT_EQ(w.obj("Count").uiText()->text, "0/10");
    EXPECT_EQ(w.obj("Other").uiText()->text, "Not in the catalogue");
    // A template's text goes through the same translation when a copy is made, not just the texts
    // of objects placed in the scene. Templates are looked up by their id, "t", not by the name
    // "Copy".
    SceneObject* copy = e.instantiate(TemplateRef{e.currentSceneDef()->templates.at("t")});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->uiText()->text, "Die Küche verlassen?");
}

}  // namespace
}  // namespace dk
