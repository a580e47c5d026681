// SPDX-License-Identifier: GPL-3.0-or-later
// The layout holds in every language: each scene text, translated, fits the box its scene gives
// it (measured with the font it is drawn in, at the 1280x720 canvas), the gate's line stays in its
// band of the panel, never over the sum, the tiles or the edges, and fits its box on wide and
// upright screens alike, and so does the privacy policy's own copy.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/overlay.h"
#include "app/policy_sheet.h"
#include "catalogue_files.h"
#include "game/register_scripts.h"
#include "platform/draw_list.h"
#include "platform/scene_draw_list.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/text_cache.h"
#include "platform/testing/test_world.h"
#include "shell/game_manager.h"

namespace dk {
namespace {

using testing::buildTranslation;
using testing::gameLanguages;
using testing::ScopedTranslation;

/// A software renderer for TextCache to measure with (no window, no video driver).
class Measurer {
public:
    Measurer() {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        if (m_renderer) m_texts = std::make_unique<sdl::TextCache>(m_renderer, DK_SOURCE_DIR "/assets/fonts");
    }
    ~Measurer() {
        m_texts.reset();
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    bool ok() const { return m_texts != nullptr; }
    sdl::TextCache& texts() { return *m_texts; }
    /// The drawn size of `text`, false when it could not be drawn.
    bool size(const UIText& t, int px, int wrapWidth, int& w, int& h) { return size(t.text, px, t.bold, wrapWidth, w, h); }
    bool size(const std::string& text, int px, bool bold, int wrapWidth, int& w, int& h) {
        return m_texts->get(text, px, bold, wrapWidth, &w, &h) != nullptr;
    }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<sdl::TextCache> m_texts;
};

/// Every text shown in `w` fits its box, as the drawer places it on a 1280x720 window (72
/// pixels a unit).
void expectTextsFit(Measurer& m, TestWorld& world, const std::string& lang, const std::string& scene) {
    for (SceneObject* o : world.engine().allObjects()) {
        UIText* t = o->uiText();
        if (!t || !o->uiRect() || t->text.empty()) continue;
        Vec3 scale = o->worldScale();
        float boxW = o->uiRect()->size.x * std::abs(scale.x) * kPixelsPerUnit;
        float boxH = o->uiRect()->size.y * std::abs(scale.y) * kPixelsPerUnit;
        int px = static_cast<int>(std::lround(t->fontSize * std::abs(scale.y)));
        int w = 0, h = 0;
        ASSERT_TRUE(m.size(*t, px, static_cast<int>(boxW), w, h)) << lang << " " << o->name();
        EXPECT_LE(w, boxW + 1) << lang << ", " << scene << "/" << o->name() << ": \"" << t->text << "\"";
        EXPECT_LE(h, boxH + 1) << lang << ", " << scene << "/" << o->name() << ": \"" << t->text << "\" is " << h << " px tall in a box of "
                               << boxH;
    }
}

std::vector<std::string> sceneNames() {
    TestWorld w(DK_SOURCE_DIR "/assets");
    registerAllScripts(w.registry);
    std::string error;
    EXPECT_TRUE(w.engine().loadBuildList(&error)) << error;
    return w.engine().buildList();
}

TEST(Layout, EverySceneTextFitsItsBoxInEveryLanguage) {
    Measurer m;
    ASSERT_TRUE(m.ok()) << SDL_GetError();
    std::vector<std::string> languages = gameLanguages();
    languages.insert(languages.begin(), "en");
    std::vector<std::string> scenes = sceneNames();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& lang : languages) {
        ScopedTranslation scoped(lang == "en" ? Translation{} : buildTranslation(lang));
        ASSERT_EQ(gameTranslation().language(), lang);
        for (const std::string& scene : scenes) {
            GameManager::resetForTests();
            TestWorld w(DK_SOURCE_DIR "/assets");
            registerAllScripts(w.registry);
            w.load(scene);
            expectTextsFit(m, w, lang, scene);
        }
    }
}

// The kiosk's consent panel says another text, set by the menu's controller at start.
TEST(Layout, TheKioskConsentTextFitsItsBoxInEveryLanguage) {
    Measurer m;
    ASSERT_TRUE(m.ok()) << SDL_GetError();
    std::vector<std::string> languages = gameLanguages();
    languages.insert(languages.begin(), "en");
    for (const std::string& lang : languages) {
        ScopedTranslation scoped(lang == "en" ? Translation{} : buildTranslation(lang));
        GameManager::resetForTests();
        TestWorld w(DK_SOURCE_DIR "/assets");
        w.kiosk = true;
        registerAllScripts(w.registry);
        w.load("01MainMenu");
        w.seconds(0.4);  // the card grown to its full size
        SceneObject* text = w.engine().find("PolicyText");
        ASSERT_TRUE(text && text->uiText()) << lang;
        bool english = text->uiText()->text.find("Tap the tick to agree.") != std::string::npos;
        EXPECT_EQ(english, lang == "en") << lang << ": \"" << text->uiText()->text << "\"";
        expectTextsFit(m, w, lang, "01MainMenu in kiosk mode");
    }
}

// The slicing's counter at its widest, "10/10", stands clear of its pill's round end and of the
// fruit on its left: the pill's art keeps its rim inside the last 0.2 units of the badge.
TEST(Layout, TheSlicingCountersWidestTextStaysInsideItsPill) {
    Measurer m;
    ASSERT_TRUE(m.ok()) << SDL_GetError();
    TestWorld w(DK_SOURCE_DIR "/assets");
    registerAllScripts(w.registry);
    w.load("09FruitSlicing");
    SceneObject* count = w.engine().find("SliceCount");
    SceneObject* badge = w.engine().find("SliceBadge");
    ASSERT_TRUE(count && count->uiText() && badge && badge->uiRect());
    int width = 0, height = 0;
    ASSERT_TRUE(m.size("10/10", static_cast<int>(std::lround(count->uiText()->fontSize)), count->uiText()->bold, 0, width, height));
    const float textW = static_cast<float>(width) / kPixelsPerUnit;
    const float badgeRight = badge->worldPosition().x + badge->uiRect()->size.x / 2;
    const float badgeLeft = badge->worldPosition().x - badge->uiRect()->size.x / 2;
    const float right = count->worldPosition().x + textW / 2, left = count->worldPosition().x - textW / 2;
    EXPECT_LE(right, badgeRight - 0.2f) << "\"10/10\" runs into the pill's end";
    EXPECT_GE(left, badgeLeft + 1.1f) << "\"10/10\" runs into the fruit";
}

/// The gate drawn over a plain scene, as RGBA pixels.
std::string gatePixels(TestWorld& w, int width, int height) {
    OverlayState ov;
    ov.gate = true;
    ov.gateA = 8;
    ov.gateB = 7;
    ov.gateTyped = "5";
    DrawList frame;
    buildSceneDrawList(w.engine(), width, height, frame);
    appendOverlay(frame, ov);
    std::string rgba, error;
    EXPECT_TRUE(sdl::renderPixels(frame, DK_SOURCE_DIR "/assets", rgba, &error)) << error;
    if (const char* dir = std::getenv("DK_SHOTS"))
        sdl::renderPng(frame, DK_SOURCE_DIR "/assets", std::string(dir) + "/gate_" + std::string(gameTranslation().language()) + ".png",
                       &error);
    return rgba;
}

TEST(Layout, TheGatesLineStaysInItsBandInEveryLanguage) {
    TestWorld w;
    w.loadSceneText("Plain", R"({"scene": "Plain", "background": "#000080", "objects": []})");
    const int width = 1280, height = 720;
    std::string english = gatePixels(w, width, height);
    Rect p = layoutOverlay(width, height).gatePanel;
    // The line's band: inside the panel's border, above the sum.
    float left = p.x + p.w * 0.05f, right = p.x + p.w * 0.95f;
    float top = p.y + p.h * 0.05f, bottom = p.y + p.h * 0.28f;
    for (const std::string& lang : gameLanguages()) {
        ScopedTranslation scoped(buildTranslation(lang));
        std::string shot = gatePixels(w, width, height);
        ASSERT_EQ(shot.size(), english.size());
        int outside = 0, inside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
                if (shot.compare(i, 4, english, i, 4) == 0) continue;
                float fx = static_cast<float>(x), fy = static_cast<float>(y);
                bool inBand = fx >= left && fx < right && fy >= top && fy < bottom;
                (inBand ? inside : outside) += 1;
            }
        EXPECT_EQ(outside, 0) << lang << ": the gate's line spills out of its band";
        EXPECT_GT(inside, 0) << lang << ": the gate's line is not translated";
    }
}

/// Output sizes the overlay is laid out for: a desktop window, a small laptop's, phones and
/// tablets held either way.
constexpr int kScreens[][2] = {{1280, 720}, {1024, 600}, {720, 1280}, {844, 390}, {390, 844}, {768, 1024}};

/// `text` as the overlay draws it (px to the em, wrapped to the box's width) fits `box`.
void expectFits(Measurer& m, const std::string& text, float font, bool bold, const Rect& box, const std::string& what) {
    int px = static_cast<int>(std::lround(font)), wrap = static_cast<int>(std::lround(box.w)), w = 0, h = 0;
    ASSERT_TRUE(m.size(text, px, bold, wrap, w, h)) << what;
    EXPECT_LE(w, box.w + 1) << what << ": \"" << text << "\"";
    EXPECT_LE(h, box.h + 1) << what << ": \"" << text << "\" is " << h << " px tall in a box of " << box.h;
}

TEST(Layout, TheGatesLineFitsItsBoxOnEveryScreenInEveryLanguage) {
    Measurer m;
    ASSERT_TRUE(m.ok()) << SDL_GetError();
    std::vector<std::string> languages = gameLanguages();
    languages.insert(languages.begin(), "en");
    for (const std::string& lang : languages) {
        ScopedTranslation scoped(lang == "en" ? Translation{} : buildTranslation(lang));
        for (const auto& screen : kScreens) {
            OverlayLayout l = layoutOverlay(screen[0], screen[1]);
            expectFits(m, tr("For grown-ups: type the answer"), l.lineFont, false, l.gateLine,
                       lang + " at " + std::to_string(screen[0]) + "x" + std::to_string(screen[1]));
        }
    }
    // The line the Greek catalogue had, which wrapped to three lines in a box of two upright.
    OverlayLayout upright = layoutOverlay(390, 844);
    int w = 0, h = 0;
    ASSERT_TRUE(m.size("Για ενήλικες: πληκτρολογήστε την απάντηση", static_cast<int>(std::lround(upright.lineFont)), false,
                       static_cast<int>(std::lround(upright.gateLine.w)), w, h));
    EXPECT_GT(h, upright.gateLine.h + 1) << "the measure no longer tells a line too long for its box";
}

// On a wide screen the line for grown-ups is one line: two would come down onto the pad's top
// row, where the grown-up's finger goes.
TEST(Layout, TheGatesLineIsOneLineOnAWideScreenInEveryLanguage) {
    Measurer m;
    ASSERT_TRUE(m.ok()) << SDL_GetError();
    std::vector<std::string> languages = gameLanguages();
    languages.insert(languages.begin(), "en");
    for (const auto& screen : {std::array<int, 2>{1280, 720}, std::array<int, 2>{1024, 600}, std::array<int, 2>{844, 390}}) {
        OverlayLayout l = layoutOverlay(screen[0], screen[1]);
        const int px = static_cast<int>(std::lround(l.lineFont)), wrap = static_cast<int>(std::lround(l.gateLine.w));
        int w = 0, oneLine = 0;
        ASSERT_TRUE(m.size("Ag", px, false, 0, w, oneLine));
        for (const std::string& lang : languages) {
            ScopedTranslation scoped(lang == "en" ? Translation{} : buildTranslation(lang));
            int h = 0;
            ASSERT_TRUE(m.size(tr("For grown-ups: type the answer"), px, false, wrap, w, h));
            EXPECT_LE(h, oneLine) << lang << " at " << screen[0] << "x" << screen[1] << ": \"" << tr("For grown-ups: type the answer")
                                  << "\" wraps";
        }
    }
}

TEST(Layout, ThePrivacyPolicysCopyFitsItsPanelOnEveryScreenInEveryLanguage) {
    Measurer m;
    ASSERT_TRUE(m.ok()) << SDL_GetError();
    std::vector<std::string> languages = gameLanguages();
    languages.insert(languages.begin(), "en");
    for (const std::string& lang : languages) {
        ScopedTranslation scoped(lang == "en" ? Translation{} : buildTranslation(lang));
        PolicySheet sheet(DK_SOURCE_DIR "/packaging/privacy-policy.txt");
        ASSERT_TRUE(sheet.show("https://www.pebblecup-games.com/privacy"));
        EXPECT_EQ(sheet.title() == "Drink Kitchen: privacy policy", lang == "en") << lang << ": the title is not translated";
        for (const auto& screen : kScreens) {
            OverlayLayout l = layoutOverlay(screen[0], screen[1]);
            std::string where = lang + " at " + std::to_string(screen[0]) + "x" + std::to_string(screen[1]);
            expectFits(m, sheet.title(), l.sheetTitleFont, true, l.sheetTitle, where + ", the title");
            expectFits(m, sheet.body(), l.sheetBodyFont, false, l.sheetBody, where + ", the text");
            if (const char* dir = std::getenv("DK_SHOTS")) {  // to look at
                TestWorld w;
                w.loadSceneText("Plain", R"({"scene": "Plain", "background": "#5a8f3c", "objects": []})");
                OverlayState ov;
                ov.sheet = true;
                ov.sheetTitle = sheet.title();
                ov.sheetBody = sheet.body();
                DrawList frame;
                buildSceneDrawList(w.engine(), screen[0], screen[1], frame);
                appendOverlay(frame, ov);
                std::string error, file = std::string(dir) + "/policy_" + lang + "_" + std::to_string(screen[0]) + "x" +
                                          std::to_string(screen[1]) + ".png";
                EXPECT_TRUE(sdl::renderPng(frame, DK_SOURCE_DIR "/assets", file, &error)) << error;
            }
        }
    }
}

// Arabic's low dots (a final yeh's) reach below DejaVu Sans's lines: the picture hangs over its
// box by a margin, so they are drawn, and the box a layout measures stays the lines' own.
TEST(Layout, MarksBeyondTheLinesAreDrawnAndTheBoxStaysTheLines) {
    Measurer m;
    ASSERT_TRUE(m.ok()) << SDL_GetError();
    ScopedTranslation scoped(buildTranslation("ar"));
    int w = 0, h = 0, margin = -1, oneLine = 0;
    PixelRect ink;
    ASSERT_TRUE(m.size("Ag", 32, false, 0, w, oneLine));
    const SDL_Surface* pixels = nullptr;
    ASSERT_NE(m.texts().get("\xD8\xAA\xD9\x84\xD9\x82\xD8\xA7\xD8\xA6\xD9\x8A", 32, false, 0, &w, &h, &ink, &pixels, &margin), nullptr);
    EXPECT_EQ(h, oneLine) << "the box is one line";
    EXPECT_GT(margin, 0) << "the yeh's dots go below the line";
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->h, h + 2 * margin);
    EXPECT_GT(ink.y1, margin + h) << "and are drawn there";
    EXPECT_LE(ink.y1, pixels->h);
}

}  // namespace
}  // namespace dk
