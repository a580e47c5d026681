// SPDX-License-Identifier: GPL-3.0-or-later
// Real pixels from the offscreen drawer: where the camera puts a sprite, what tints hide, how
// the letterbox keeps 16:9, and the order things are drawn in.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/register_scripts.h"
#include "platform/engine.h"
#include "platform/sdl/offscreen.h"
#include "platform/testing/test_world.h"
#include "support/temp_folder.h"

namespace dk {
namespace {

// Each test builds a small JSON scene in a TestWorld, has the offscreen drawer turn it into RGBA
// bytes, and compares chosen pixels with the colours worked out for them. The fixture writes a red
// and a blue square into a scratch folder that serves as the drawer's assets. A scene that can be
// drawn as loaded goes through shoot(); tests that press, play or step first set up the world
// themselves and render afterwards. Positions are mostly worked out for a 1280x720 frame, where
// the world's origin is pixel (640, 360), a unit is 72 px and rows count downwards.
struct Rgba {
    int r, g, b, a;
};

// Keeps its own copy of the bytes, so a picture stays valid after the world is stepped or
// replaced. Rows follow each other from the top without padding, four bytes a pixel.
class Pixels {
public:
    Pixels(std::string data, int w, int h) : m_data(std::move(data)), m_w(w), m_h(h) {}
    // Does no bounds check: x and y must lie inside the frame. At width 1280, pixel (640, 360)
    // starts at byte (360 * 1280 + 640) * 4 = 1845760.
    Rgba at(int x, int y) const {
        // Read as unsigned, since a plain char may be signed and would turn 255 into -1.
        const auto* p = reinterpret_cast<const unsigned char*>(
            &m_data[(static_cast<size_t>(y) * static_cast<size_t>(m_w) + static_cast<size_t>(x)) * 4]);
        return {p[0], p[1], p[2], p[3]};
    }
    // Each colour channel may be off by tol, inclusive; alpha is not compared. With tol 16, a red
    // of 128 accepts 112 to 144.
    bool near(int x, int y, Rgba c, int tol = 12) const {
        Rgba p = at(x, y);
        return std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol;
    }
    int width() const { return m_w; }
    int height() const { return m_h; }

private:
    std::string m_data;
    int m_w, m_h;
};

// kBackground is the "#008000" the scenes set as their background; the two must change together.
const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBackground{0, 128, 0, 255}, kBlack{0, 0, 0, 255};

// A scratch assets folder with plain square sprites.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = testing_support::makeTempFolder("dk-shot-");
        // Stops here on an empty name, because the paths below would then start at the root of the
        // file system.
        ASSERT_FALSE(m_dir.empty());
        std::filesystem::create_directories(m_dir + "/sprites/test");
        writeSquare("red.svg", "#FF0000");
        writeSquare("blue.svg", "#0000FF");
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // The rectangle fills the whole view box, so the edges of the colour are the edges of the
    // sprite. The stream is a temporary that closes at the end of the statement, so the file is
    // complete before anything reads it.
    void writeSquare(const std::string& name, const std::string& colour) {
        std::ofstream(m_dir + "/sprites/test/" + name)
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
            << "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"" << colour << "\"/></svg>";
    }
    // Takes the objects as a comma-separated list without the outer brackets, and renders them
    // without a single step. A failed render is reported with EXPECT, as ASSERT cannot be used in
    // a function that returns a value.
    Pixels shoot(const std::string& objects, int w = 1280, int h = 720) {
        world = std::make_unique<TestWorld>();
        world->loadSceneText("Shot", R"({"scene": "Shot", "background": "#008000", "objects": [)" + objects + "]}");
        std::string rgba, error;
        EXPECT_TRUE(sdl::renderPixels(world->engine(), m_dir, w, h, rgba, &error)) << error;
        return Pixels(rgba, w, h);
    }
    std::unique_ptr<TestWorld> world;
    std::string m_dir;
};

TEST_F(ScreenshotTest, SpriteAppearsWhereTheCameraPutsIt) {
    // 2x2 units at (3, 1): 72 px a unit on a 1280x720 frame, y up.
    Pixels p = shoot(R"({"name": "Red", "position": [3, 1], "sprite": {"image": "test/red.svg", "size": [2, 2]}})");
    // The centre is (856, 288) and the square is 144 px wide, so it covers columns 784 to 928 and
    // rows 216 to 360. The probes at 70 and 75 px stay a little off the edge at 72, where colours
    // may blend.
    int cx = 640 + 3 * 72, cy = 360 - 72;
    EXPECT_TRUE(p.near(cx, cy, kRed));
    EXPECT_TRUE(p.near(cx - 70, cy - 70, kRed));  // just inside its corners
    EXPECT_TRUE(p.near(cx + 70, cy + 70, kRed));
    EXPECT_TRUE(p.near(cx - 75, cy, kBackground));  // just outside its edges
    EXPECT_TRUE(p.near(cx, cy + 75, kBackground));
    // The origin lies left of the sprite, so this fails if the position is ignored.
    EXPECT_TRUE(p.near(640, 360, kBackground));
}

TEST_F(ScreenshotTest, TintAndSwitchesHideOrColour) {
    struct Case {
        const char* sprite;
        // The half-transparent case is red over the background: 255 * 0.5 = 128 red and 128 * 0.5
        // = 64 green.
        Rgba expected;
    } cases[] = {
        {R"({"image": "test/red.svg", "size": [2, 2], "tint": [1, 1, 1, 0]})", kBackground},
        {R"({"image": "test/red.svg", "size": [2, 2], "tint": [1, 1, 1, -3]})", kBackground},  // fades may undershoot
        {R"({"image": "test/red.svg", "size": [2, 2], "tint": [1, 1, 1, 7]})", kRed},          // ... or overshoot
        {R"({"image": "test/red.svg", "size": [2, 2], "enabled": false})", kBackground},
        {R"({"image": "test/red.svg", "size": [2, 2], "tint": [0, 1, 1, 1]})", kBlack},  // red times cyan
        {R"({"image": "test/red.svg", "size": [2, 2], "tint": [1, 1, 1, 0.5]})", Rgba{128, 64, 0, 255}},
        {R"({"image": "test/missing.svg", "size": [2, 2]})", kBackground},  // missing: nothing drawn
    };
    for (const Case& c : cases) {
        // The object has no position, so its sprite is expected at the origin, the pixel checked
        // below.
        Pixels p = shoot(std::string(R"({"name": "S", "sprite": )") + c.sprite + "}");
        EXPECT_TRUE(p.near(640, 360, c.expected, 16))
            << c.sprite << " -> " << p.at(640, 360).r << "," << p.at(640, 360).g << "," << p.at(640, 360).b;
    }
}

TEST_F(ScreenshotTest, LetterboxKeepsTheAspect) {
    struct Case {
        int w, h;
    } cases[] = {{1000, 1000}, {1600, 600}, {640, 480}};
    for (const Case& c : cases) {
        Pixels p = shoot(R"({"name": "Red", "position": [0, 0], "sprite": {"image": "test/red.svg", "size": [4, 4]}})", c.w, c.h);
        float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
        // The largest 16:9 area that fits. 1000x1000 gives 1000x562.5 with bars above and below
        // (y0 = 218), while 1600x600 gives about 1067x600 with bars at the sides (x0 = 266).
        float vw = std::min(w, h * 16.0f / 9.0f), vh = vw * 9.0f / 16.0f;
        int x0 = static_cast<int>((w - vw) / 2), y0 = static_cast<int>((h - vh) / 2);
        // Bars are black, the game area has the scene's background.
        if (y0 > 2) { EXPECT_TRUE(p.near(c.w / 2, y0 / 2, kBlack)) << c.w << "x" << c.h; }
        if (x0 > 2) { EXPECT_TRUE(p.near(x0 / 2, c.h / 2, kBlack)) << c.w << "x" << c.h; }
        // Three pixels in from the corner keeps clear of the border, and the centred square does
        // not reach that far.
        EXPECT_TRUE(p.near(x0 + 3, y0 + 3, kBackground)) << c.w << "x" << c.h;
        // The square stays square: count its red pixels across and down through the centre.
        int across = 0, down = 0;
        // Each match adds one. The wide tolerance lets slightly blended edge pixels count too.
        for (int x = 0; x < c.w; ++x) across += p.near(x, c.h / 2, kRed, 40);
        for (int y = 0; y < c.h; ++y) down += p.near(c.w / 2, y, kRed, 40);
        EXPECT_NEAR(across, down, 2) << c.w << "x" << c.h;
        // For 640x480 the area is 360 high, so the square should be 144 px across.
        EXPECT_NEAR(across, vh * 0.4f, 2) << c.w << "x" << c.h;  // 4 of the 10 units of height
    }
}

TEST_F(ScreenshotTest, OrderThenDepthDecidesWhatIsInFront) {
    struct Case {
        // Both pictures in a case cover the centre completely, so that one pixel tells which is in
        // front. The first two cases differ only in file order.
        const char* objects;
        Rgba front;
    } cases[] = {
        // Same order: smaller z is nearer, whatever the file order.
        {R"({"name": "A", "position": [0, 0, 1], "sprite": {"image": "test/red.svg", "size": [2, 2]}},
            {"name": "B", "position": [0, 0, 2], "sprite": {"image": "test/blue.svg", "size": [2, 2]}})",
         kRed},
        {R"({"name": "B", "position": [0, 0, 2], "sprite": {"image": "test/blue.svg", "size": [2, 2]}},
            {"name": "A", "position": [0, 0, 1], "sprite": {"image": "test/red.svg", "size": [2, 2]}})",
         kRed},
        // A higher order wins over depth.
        {R"({"name": "A", "position": [0, 0, 1], "sprite": {"image": "test/red.svg", "size": [2, 2]}},
            {"name": "B", "position": [0, 0, 5], "sprite": {"image": "test/blue.svg", "size": [2, 2], "order": 3}})",
         kBlue},
        // UI draws above every sprite.
        {R"({"name": "A", "sprite": {"image": "test/red.svg", "size": [2, 2], "order": 900}},
            {"name": "U", "ui": {"size": [2, 2], "order": 0, "image": {"sprite": "test/blue.svg"}}})",
         kBlue},
    };
    for (const Case& c : cases) {
        Pixels p = shoot(c.objects);
        EXPECT_TRUE(p.near(640, 360, c.front)) << c.objects;
    }
}

TEST_F(ScreenshotTest, ButtonLooksAndText) {
    // The %s takes a bare JSON true or false; a literal percent sign added here would have to be
    // doubled.
    const char* button = R"({"name": "U", "ui": {"size": [2, 2], "image": {"sprite": "test/red.svg"}, "button": {"interactable": %s}}})";
    char buf[512];
    std::snprintf(buf, sizeof buf, button, "true");
    Pixels on = shoot(buf);
    std::snprintf(buf, sizeof buf, button, "false");
    Pixels off = shoot(buf);
    EXPECT_TRUE(on.near(640, 360, kRed));
    // The wide tolerance demands a clear change: at least one channel must differ from pure red by
    // more than 40.
    EXPECT_FALSE(off.near(640, 360, kRed, 40));  // greyed out

    // White text on the green background leaves bright pixels around the rectangle's centre.
    Pixels t = shoot(R"({"name": "T", "ui": {"size": [6, 1], "text": {"text": "HELLO", "size": 60, "color": "#FFFFFF"}}})");
    int bright = 0;
    // The background has no red, so a red value above 200 comes from the text. This shows that
    // text is drawn, not that its letters are right.
    for (int y = 330; y < 390; ++y)
        for (int x = 500; x < 780; ++x) bright += t.at(x, y).r > 200;
    EXPECT_GT(bright, 200);
}

TEST_F(ScreenshotTest, ParticlesAreDrawnWhereTheEngineMovedThem) {
    Pixels none = shoot(R"({"name": "P", "particles": {"image": "test/red.svg", "rate": 0, "size": [1, 1], "alpha": [1, 1]}})");
    EXPECT_TRUE(none.near(640, 360, kBackground));
    // shoot() renders without stepping, so this world is set up by hand. With no speed, spread or
    // gravity the burst stays at the origin, and a life of 5 is meant to outlast the steps.
    world = std::make_unique<TestWorld>();
    world->loadSceneText("Shot", R"({"scene": "Shot", "background": "#008000", "objects": [
        {"name": "P", "particles": {"image": "test/red.svg", "burst": 30, "rate": 0, "speed": 0, "spread": 0, "gravity": [0, 0],
                                    "life": 5, "size": [1, 1], "alpha": [1, 1], "playing": true}}]})");
    world->obj("P").particles()->play();
    world->step(2);
    // Separates a burst that never happened from particles that were not drawn.
    ASSERT_FALSE(world->obj("P").particles()->particles.empty());
    std::string rgba, error;
    ASSERT_TRUE(sdl::renderPixels(world->engine(), m_dir, 1280, 720, rgba, &error)) << error;
    EXPECT_TRUE(Pixels(rgba, 1280, 720).near(640, 360, kRed, 30));
}

TEST_F(ScreenshotTest, HeldObjectIsLiftedOverASoftShadow) {
    world = std::make_unique<TestWorld>();
    // The scene names the Drag class, so the scripts are registered before it is loaded.
    registerAllScripts(world->registry);
    world->loadSceneText("Shot", R"({"scene": "Shot", "background": "#008000", "objects": [
        {"name": "Cup", "sprite": {"image": "test/red.svg", "size": [2, 2]},
         "colliders": [{"type": "box", "size": [2, 2]}], "scripts": [{"class": "Drag"}]}]})");
    world->step(1);
    // Draws the world as it stands at the call, so each picture shows the state after the latest
    // step.
    auto shot = [&] {
        std::string rgba, error;
        EXPECT_TRUE(sdl::renderPixels(world->engine(), m_dir, 1280, 720, rgba, &error)) << error;
        return Pixels(rgba, 1280, 720);
    };
    // Screen rows (72 px a unit): the sprite's top edge at y = 1 unit is row 288.
    Pixels resting = shot();
    // Both probes lie just outside the resting sprite, which covers rows 288 to 432. They are the
    // baseline for the lift and the shadow checked below.
    EXPECT_TRUE(resting.near(640, 288 - 4, kBackground));
    EXPECT_TRUE(resting.near(640, 432 + 5, kBackground));
    world->pointerDownAt({0, 0});
    world->step(2);
    // Smaller z is nearer, so this confirms the cup is really held before its looks are judged.
    ASSERT_LE(world->obj("Cup").worldPosition().z, -0.5f);
    Pixels held = shot();
    EXPECT_TRUE(held.near(640, 288 - 4, kRed)) << "lifted";
    Rgba under = held.at(640, 432 + 5);  // below the sprite: in its shadow, darker than the table
    // Green must fall below 108 but stay above 40: clearly darker, yet not black.
    EXPECT_LT(under.g, kBackground.g - 20);
    EXPECT_GT(under.g, 40);  // ... but soft
    world->pointerUp();
    world->step(2);
    EXPECT_TRUE(shot().near(640, 432 + 5, kBackground));
}

TEST_F(ScreenshotTest, AnObjectWithAShadowOfItsOwnGetsNoSecondOne) {
    // The scene's own shadow (a HeldShadow child, off to the side here) shows while the cup is
    // held; the drawer's soft shadow under the cup does not.
    world = std::make_unique<TestWorld>();
    registerAllScripts(world->registry);
    world->loadSceneText("Shot", R"({"scene": "Shot", "background": "#008000", "objects": [
        {"name": "Cup", "sprite": {"image": "test/red.svg", "size": [2, 2]},
         "colliders": [{"type": "box", "size": [2, 2]}], "scripts": [{"class": "Drag"}],
         "children": [{"name": "Shadow", "position": [5, 0], "sprite": {"image": "test/blue.svg", "size": [2, 2], "enabled": false},
                       "scripts": [{"class": "HeldShadow"}]}]}]})");
    world->step(1);
    auto shot = [&] {
        std::string rgba, error;
        EXPECT_TRUE(sdl::renderPixels(world->engine(), m_dir, 1280, 720, rgba, &error)) << error;
        return Pixels(rgba, 1280, 720);
    };
    // The child sits 5 units right, at column 1000, well clear of the cup's columns 568 to 712.
    // Its sprite starts disabled, so only background shows.
    EXPECT_TRUE(shot().near(640 + 5 * 72, 360, kBackground));
    world->pointerDownAt({0, 0});
    world->step(2);
    ASSERT_LE(world->obj("Cup").worldPosition().z, -0.5f);
    Pixels held = shot();
    // Shows that the cup was drawn as held, so the missing shadow below it is not just a sign of a
    // failed press.
    EXPECT_TRUE(held.near(640, 288 - 4, kRed)) << "lifted";
    EXPECT_TRUE(held.near(640, 432 + 5, kBackground)) << "no soft shadow under it";
    // The same pixel was background before the press, so the child's sprite was switched on by the
    // hold.
    EXPECT_TRUE(held.near(640 + 5 * 72, 360, kBlue)) << "its own shadow shows";
}

}  // namespace
}  // namespace dk
