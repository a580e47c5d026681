// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' corner and the closed kitchen hold in every language: every label, every value
// a setting can take, the buttons, the title, the school's note, the second question and the
// closed kitchen's line fit their boxes on wide and upright screens, and no word is cut.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "app/corner_host.h"
#include "app/corner_overlay.h"
#include "app/grown_ups_corner.h"
#include "catalogue_files.h"
#include "platform/sdl/text_cache.h"
#include "platform/translation.h"

namespace dk {
namespace {

using testing::buildTranslation;
using testing::ScopedTranslation;

constexpr int kScreens[][2] = {{1280, 720}, {1024, 600}, {720, 1280}, {844, 390}, {390, 844}, {768, 1024}, {667, 375}};

class Measurer {
public:
    Measurer() {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        if (m_renderer) m_texts = std::make_unique<sdl::TextCache>(m_renderer);
    }
    ~Measurer() {
        m_texts.reset();
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    bool ok() const { return m_texts != nullptr; }
    bool size(const std::string& text, int px, bool bold, int wrapWidth, int& w, int& h) {
        return m_texts->get(text, px, bold, wrapWidth, &w, &h) != nullptr;
    }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<sdl::TextCache> m_texts;
};

/// `text` wrapped to the box's width is no taller than the box, and none of its words is wider.
void expectFits(Measurer& m, const std::string& text, float font, bool bold, const Rect& box, const std::string& what) {
    const int px = static_cast<int>(std::lround(cornerFont(text, font, box.w, bold)));  // as it is drawn
    int w = 0, h = 0;
    ASSERT_TRUE(m.size(text, px, bold, static_cast<int>(std::lround(box.w)), w, h)) << what;
    EXPECT_LE(h, box.h + 1) << what << ": \"" << text << "\" is " << h << " px tall in a box of " << box.h;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        ASSERT_TRUE(m.size(word, px, bold, 0, w, h)) << what;
        EXPECT_LE(w, box.w + 1) << what << ": \"" << word << "\" is cut, " << w << " px in a box of " << box.w;
    }
}

Rect narrowed(const Rect& r, float share) { return {r.x + r.w * (1 - share) / 2, r.y, r.w * share, r.h}; }

/// Every value `row` can take, from its first choice to its last.
std::vector<std::string> valuesOf(GrownUpsCorner& corner, CornerRow row) {
    while (corner.step(row, -1)) {}
    std::vector<std::string> out{corner.value(row)};
    while (corner.step(row, 1)) out.push_back(corner.value(row));
    return out;
}

TEST(CornerLayout, EveryTextFitsItsBoxOnEveryScreenInEveryLanguage) {
    Measurer m;
    ASSERT_TRUE(m.ok()) << SDL_GetError();
    std::vector<std::string> languages = testing::gameLanguages();
    languages.insert(languages.begin(), "en");
    for (const std::string& lang : languages) {
        ScopedTranslation scoped(lang == "en" ? Translation{} : buildTranslation(lang));
        // Every row a run can show: kiosk, switch play, and one key set by the school.
        FrontConfig config;
        config.switchAccess = true;
        std::string problem;
        ConfigPolicy policy = parseConfigPolicy(R"({"ads": "off", "locked": ["ads"]})", &problem);
        GrownUpsCorner corner(config, policy, gameLanguages(), true, {});
        const std::vector<CornerRow> rows = corner.rows();
        ASSERT_EQ(rows.size(), 11u);
        for (const auto& screen : kScreens) {
            const std::string where = lang + " at " + std::to_string(screen[0]) + "x" + std::to_string(screen[1]);
            CornerLayout l = layoutCorner(screen[0], screen[1], rows.size(), true);
            const std::string title = tr("Grown-ups' corner");
            expectFits(m, title, cornerLineFont(title, l.titleFont, l.title.w, true), true, l.title, where + ", the title");
            expectFits(m, tr("Settings with a padlock are set by the school."), l.noteFont, false, l.note, where + ", the note");
            for (size_t i = 0; i < rows.size(); ++i) {
                const CornerRow row = rows[i];
                const CornerRowRects& r = l.rows[i];
                if (GrownUpsCorner::isButton(row)) {
                    expectFits(m, GrownUpsCorner::label(row), l.font, true, narrowed(r.button, 0.9f), where + ", a button");
                    continue;
                }
                expectFits(m, GrownUpsCorner::label(row), l.font, true, r.label, where + ", a label");
                FrontConfig before = config;
                for (const std::string& v : valuesOf(corner, row)) expectFits(m, v, l.font, false, r.value, where + ", a value");
                config = before;
            }
            expectFits(m, tr("Clear all progress? This cannot be undone."), l.confirmFont, true, l.confirmText, where + ", the question");
            expectFits(m, tr("Keep"), l.confirmFont, true, narrowed(l.no, 0.9f), where + ", keep");
            expectFits(m, tr("Clear"), l.confirmFont, true, narrowed(l.yes, 0.9f), where + ", clear");
            ClosedLayout closed = layoutClosed(screen[0], screen[1]);
            expectFits(m, tr("The kitchen is closed. A grown-up can open it with the lock."), closed.font, false, closed.line,
                       where + ", the closed kitchen");
        }
    }
}

}  // namespace
}  // namespace dk
