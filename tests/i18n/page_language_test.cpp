// SPDX-License-Identifier: GPL-3.0-or-later
// The page's language: the query's lang, else the browser's list in its order, with English
// (the game's own) ending the search; the scenes and the overlay then speak it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/page_game.h"
#include "i18n/catalogue_files.h"

namespace dk {
namespace {

CatalogueReader buildCatalogues() {
    return [](const std::string& lang) -> std::optional<std::string> {
        std::ifstream in(std::string(DK_BUILD_LOCALE) + "/" + lang + "/LC_MESSAGES/drink-kitchen.mo", std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
}

struct EnglishAfter {
    ~EnglishAfter() { setGameTranslation(Translation{}); }
};

TEST(PageLanguage, QueryThenTheBrowsersListUntilEnglish) {
    struct Case {
        const char* query;
        const char* browser;
        const char* language;
        size_t warnings;
    } cases[] = {
        {"", "de-DE:de:en", "de", 0},
        {"", "de-AT", "de", 0},
        {"", "pt-BR:en", "pt", 0},
        {"", "en-US:de", "en", 0},     // English first: the game's own texts
        {"", "zz-ZZ:sv:de", "sv", 0},  // a language the game lacks is passed over quietly
        {"", "", "en", 0},
        {"", "../../x:de", "de", 0},  // not a language name
        {"?lang=fr", "de", "fr", 0},
        {"?lang=nb-NO", "de", "nb", 0},
        {"?lang=xx", "de", "en", 1},  // asked for by name and not there: said
        {"?lang=en", "de", "en", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warned;
        PageServices s;
        s.browserLanguages = c.browser;
        s.catalogues = buildCatalogues();
        s.warn = [&warned](const std::string& l) { warned.push_back(l); };
        Translation t = pageTranslation(parsePageQuery(c.query, nullptr), s);
        EXPECT_EQ(t.language(), c.language) << c.query << " " << c.browser;
        EXPECT_EQ(warned.size(), c.warnings) << c.query << " " << c.browser;
    }
}

TEST(PageLanguage, ThePageGameShowsTheBrowsersLanguage) {
    EnglishAfter english;
    MemoryTextStorage storage;
    PageServices s;
    s.storage = &storage;
    s.assetsDir = DK_SOURCE_DIR "/assets";
    s.browserLanguages = "de-DE";
    s.catalogues = buildCatalogues();
    PageGame game(parsePageQuery("", nullptr), s, 0);
    ASSERT_EQ(game.start(), "");
    EXPECT_EQ(gameTranslation().language(), "de");
    EXPECT_NE(tr("For grown-ups: type the answer"), "For grown-ups: type the answer");
}

}  // namespace
}  // namespace dk
