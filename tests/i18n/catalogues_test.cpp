// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogues the build compiles from po/: our reader reads msgfmt's output in both byte
// orders, every language has every text of the template, and the program picks its language
// from --lang or the environment and finds the files in the build tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include <unistd.h>

#include "app/language_files.h"
#include "app/options.h"
#include "catalogue_files.h"

namespace dk {
namespace {

using testing::cataloguePath;
using testing::fileText;
using testing::gameLanguages;
using testing::templateTexts;

// Reads each compiled catalogue through MoCatalog and looks up every msgid of the template in it,
// so a text added to the template but absent from one language fails here under that language's
// name.
TEST(Catalogues, EveryLanguageHasEveryTextOfTheTemplate) {
    std::set<std::string> english = templateTexts();
    // fileText gives an empty string for a file it can't open, and that becomes an empty set or
    // list; without these two checks the loops below would pass having compared nothing.
    ASSERT_FALSE(english.empty());
    ASSERT_GE(gameLanguages().size(), 12u);
    for (const std::string& lang : gameLanguages()) {
        SCOPED_TRACE(lang);
        std::string error;
        auto c = MoCatalog::read(fileText(cataloguePath(lang)), &error);
        ASSERT_TRUE(c) << error;
        // The header must name the same code as LINGUAS, which catches a catalogue filed under the
        // wrong language.
        EXPECT_EQ(c->headerField("Language"), lang);
        EXPECT_NE(c->headerField("Content-Type").find("charset=UTF-8"), std::string::npos);
        for (const std::string& text : english) {
            const std::string* t = c->find(text);
            // find gives a pointer, so it has to be checked before the dereference; the assertion
            // also ends the whole test at the first missing text.
            ASSERT_TRUE(t) << text;
            EXPECT_TRUE(isUtf8(*t));
        }
    }
}

TEST(Catalogues, ABigEndianCatalogueReadsLikeTheMachinesOwn) {
    std::string bytes = fileText(DK_BIG_ENDIAN_CATALOGUE);
    ASSERT_GE(bytes.size(), 4u);
    // Shows that the file really has the other byte order; with a little-endian file, which starts
    // de 12 04 95, the comparison below would prove nothing about swapping.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x95\x04\x12\xde", 4));  // msgfmt's big-endian magic
    auto swapped = MoCatalog::read(bytes);
    auto native = MoCatalog::read(fileText(cataloguePath(DK_FIRST_LANGUAGE)));
    ASSERT_TRUE(swapped && native);
    EXPECT_EQ(swapped->size(), native->size());
    for (const std::string& text : templateTexts()) {
        ASSERT_TRUE(swapped->find(text)) << text;
        EXPECT_EQ(*swapped->find(text), *native->find(text));
    }
}

/// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // An empty optional means the variable is to be unset. The old value is copied into a string
    // before set runs, because setenv may invalidate the pointer getenv returned.
    explicit ScopedEnv(const std::map<std::string, std::optional<std::string>>& vars) {
        for (auto& [name, value] : vars) {
            const char* old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
            set(name, value);
        }
    }
    ~ScopedEnv() {
        // A variable that didn't exist before was saved as nullopt, so it is removed again rather
        // than left behind as an empty string.
        for (auto& [name, value] : m_saved) set(name, value);
    }

private:
    static void set(const std::string& name, const std::optional<std::string>& v) {
        if (v) setenv(name.c_str(), v->c_str(), 1);
        else unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST(RunLanguage, ChosenFromTheCommandLineOrTheEnvironment) {
    const std::string kExit = "Leave the kitchen?";
    std::vector<std::string> folders = {DK_BUILD_LOCALE};
    // One run of the program: env holds the variables to set, chosen is the value of --lang with
    // "" for none, and note says whether a message is expected. Only an unknown --lang expects
    // one; an unknown locale from the environment falls back to English silently.
    struct Case {
        const char* what;
        std::map<std::string, std::optional<std::string>> env;
        const char* chosen;
        const char* language;
        bool note;
    } cases[] = {
        {"LANG", {{"LANG", "de_DE.UTF-8"}}, "", "de", false},
        {"LANGUAGE list, first missing", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ka:el"}}, "", "el", false},
        {"LC_ALL over LANG", {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}}, "", "ru", false},
        {"a locale the game lacks", {{"LANG", "ka_GE.UTF-8"}}, "", "en", false},
        {"Japanese", {{"LANG", "ja_JP.UTF-8"}}, "", "ja", false},
        {"Chinese of Hong Kong", {{"LANG", "zh_HK.UTF-8"}}, "", "zh_TW", false},
        {"Chinese by its script", {}, "zh-Hans", "zh_CN", false},
        {"the C locale", {{"LANG", "C"}, {"LANGUAGE", "de"}}, "", "en", false},
        {"--lang over the environment", {{"LC_ALL", "de_DE.UTF-8"}}, "uk", "uk", false},
        {"--lang with a territory", {}, "pt_BR", "pt", false},
        {"--lang en", {{"LANG", "de_DE.UTF-8"}}, "en", "en", false},
        {"--lang the game lacks", {}, "xx", "en", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // All four variables start out unset so the machine's own locale can't decide a case.
        // "LC_ALL over LANG", for example, fills in two and leaves LANGUAGE and LC_MESSAGES unset.
        std::map<std::string, std::optional<std::string>> env = {
            {"LANGUAGE", std::nullopt}, {"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", std::nullopt}};
        for (auto& [name, value] : k.env) env[name] = value;
        ScopedEnv scoped(env);
        std::vector<std::string> notes;
        Translation t = loadRunLanguage(k.chosen, folders, &notes);
        EXPECT_EQ(t.language(), k.language);
        EXPECT_EQ(!notes.empty(), k.note);
        // The language code alone doesn't prove that texts were loaded, so one known text is
        // looked up too: English gives back the key itself, any other language must change it.
        if (std::string(k.language) == "en") EXPECT_EQ(t.text(kExit), kExit);
        else EXPECT_NE(t.text(kExit), kExit);
    }
}

TEST(RunLanguage, TheCommandLineNamesALanguage) {
    Options o;
    std::string error;
    ASSERT_TRUE(parseOptions({"--headless", "--lang", "pt_BR"}, o, &error)) << error;
    EXPECT_EQ(o.lang, "pt_BR");
    EXPECT_EQ(Options{}.lang, "");  // no --lang: the environment decides
    // Both a missing value and an empty one must be refused. The first element spells out its type
    // because the list's element type can't be deduced from bare braces.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--lang"}, {"--lang", ""}}) {
        Options x;
        EXPECT_FALSE(parseOptions(bad, x, &error));
        EXPECT_NE(error.find("--lang"), std::string::npos);
    }
    EXPECT_NE(std::string(usageText()).find("--lang CODE"), std::string::npos);
}

TEST(RunLanguage, ADamagedCatalogueIsNamedAndTheGameStaysInEnglish) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("dk-locale-" + std::to_string(::getpid()));
    fs::create_directories(dir / "de" / "LC_MESSAGES");
    std::string good = fileText(cataloguePath("de"));
    // Half the bytes leave a file that exists and opens but is cut short. The stream is a
    // temporary, so it is flushed and closed at the end of this statement, before loadRunLanguage
    // reads the file.
    std::ofstream(dir / "de" / "LC_MESSAGES" / "drink-kitchen.mo", std::ios::binary) << good.substr(0, good.size() / 2);
    std::vector<std::string> notes;
    Translation t = loadRunLanguage("de", {dir.string()}, &notes);
    EXPECT_EQ(t.language(), "en");
    EXPECT_EQ(t.text("Leave the kitchen?"), "Leave the kitchen?");
    // front() on an empty vector is undefined, so the test has to stop here if no note was made.
    ASSERT_FALSE(notes.empty());
    EXPECT_NE(notes.front().find("de"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace dk
