// SPDX-License-Identifier: GPL-3.0-or-later
// The hot chocolate station's first frame as the offscreen drawer draws it, checked at the
// places a review of its screenshot looked at: the three mugs in their colours, the stove off
// (knob, dark burner, dark lamp), the empty pan, and no tool in view before its step.
// DK_SHOTS=/some/folder keeps the picture for a human look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/register_scripts.h"
#include "platform/sdl/offscreen.h"
#include "platform/testing/test_world.h"
#include "shell/game_manager.h"

namespace dk {
namespace {

struct Rgb {
    int r, g, b;
};

constexpr int kWidth = 1280, kHeight = 720;

class HotChocolateFirstFrame : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllScripts(world.registry);
        GameManager::resetForTests();
        world.load("11MakeHotChocolate");
        world.step();
        std::string error;
        ASSERT_TRUE(sdl::renderPixels(world.engine(), DK_SOURCE_DIR "/assets", kWidth, kHeight, rgba, &error)) << error;
        if (const char* dir = std::getenv("DK_SHOTS"))
            sdl::renderPng(world.engine(), DK_SOURCE_DIR "/assets", kWidth, kHeight, std::string(dir) + "/hot_chocolate_first_frame.png",
                           &error);
    }
    /// The colour drawn at world point `p`.
    Rgb at(Vec2 p) {
        Vec2 s = world.engine().camera().worldToScreen(p);
        const size_t i = (static_cast<size_t>(s.y) * kWidth + static_cast<size_t>(s.x)) * 4;
        const auto* px = reinterpret_cast<const unsigned char*>(rgba.data() + i);
        return {px[0], px[1], px[2]};
    }
    static bool near(Rgb a, Rgb b, int tol = 12) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }

    TestWorld world{DK_SOURCE_DIR "/assets"};
    std::string rgba;
};

std::string text(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

TEST_F(HotChocolateFirstFrame, ShowsTheMugsToChooseFromAndTheStoveOff) {
    struct Case {
        const char* what;
        Vec2 where;
        Rgb colour;
    } cases[] = {
        {"the classic mug is red", {3.0f, -0.45f}, {0xF2, 0x5C, 0x54}},
        {"the white chocolate mug is blue", {5.0f, -1.15f}, {0x5B, 0xC0, 0xEB}},
        {"the strawberry mug is pink", {7.3f, -0.8f}, {0xFF, 0x8F, 0xB1}},
        {"the knob is white", {-3.15f, -3.06f}, {0xFF, 0xFF, 0xFF}},
        {"the burner is dark", {-2.8f, -1.84f}, {0x7A, 0x7A, 0x7A}},
        {"the lamp is dark", {0, -3.06f}, {0x7A, 0x7A, 0x7A}},
        {"the pan is red", {-1.6f, -1.35f}, {0xF2, 0x5C, 0x54}},
        {"the pan is empty", {-2.2f, -0.6f}, {0xFF, 0xF4, 0xE0}},
    };
    for (const Case& c : cases) {
        Rgb seen = at(c.where);
        EXPECT_TRUE(near(seen, c.colour)) << c.what << ": " << text(seen);
    }
}

TEST_F(HotChocolateFirstFrame, NoToolShowsBeforeItsStep) {
    // Above the pan, where the whisk will stand, the warm wall shows.
    for (Vec2 p : {Vec2{-1.3f, 1.2f}, Vec2{-1.3f, 0.3f}}) {
        Rgb seen = at(p);
        EXPECT_TRUE(seen.r >= 240 && seen.g >= 200 && seen.b >= 150 && seen.b <= 235) << p.x << "," << p.y << ": " << text(seen);
    }
}

}  // namespace
}  // namespace dk
