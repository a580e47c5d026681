// SPDX-License-Identifier: GPL-3.0-or-later
// The bubble tea station's first frame in real pixels, against the screenshot it was reviewed
// by: the four tea cards with their drinks in their colours, the tea shop around them, the home
// button, and nothing of the tools that come later. DK_SHOTS=DIR keeps the picture for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/register_scripts.h"
#include "platform/sdl/offscreen.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {

struct Rgb {
    int r, g, b;
};

TEST(BubbleTeaFirstFrame, LooksAsReviewed) {
    TestWorld world(DK_SOURCE_DIR "/assets");
    registerAllScripts(world.registry);
    world.load("12MakeBubbleTea");
    world.step();
    const int w = 1280, h = 720;
    std::string rgba, error;
    ASSERT_TRUE(sdl::renderPixels(world.engine(), DK_SOURCE_DIR "/assets", w, h, rgba, &error)) << error;
    if (const char* dir = std::getenv("DK_SHOTS"))
        sdl::renderPng(world.engine(), DK_SOURCE_DIR "/assets", w, h, std::string(dir) + "/bubble_tea_first_frame.png", &error);
    auto at = [&](int x, int y) {
        const auto* p = reinterpret_cast<const unsigned char*>(&rgba[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4]);
        return Rgb{p[0], p[1], p[2]};
    };
    struct Sample {
        int x, y;
        Rgb colour;
        const char* what;
    };
    // Read off the reviewed screenshot (1280 x 720, 72 pixels a world unit, y down).
    const Sample samples[] = {
        {280, 372, {224, 169, 109}, "the milk tea in the first card's cup"},
        {510, 372, {167, 123, 202}, "the taro tea in the second card's cup"},
        {742, 372, {255, 143, 177}, "the strawberry tea in the third card's cup"},
        {972, 372, {188, 226, 179}, "the matcha under its foam in the last card's cup"},
        {239, 385, {238, 208, 175}, "the first card's plate, milk tea's colour"},
        {470, 385, {207, 183, 226}, "the second card's plate, taro's colour"},
        {700, 385, {255, 193, 212}, "the third card's plate, strawberry's colour"},
        {930, 385, {183, 231, 190}, "the last card's plate, matcha's colour"},
        {294, 420, {100, 68, 51}, "the pearls at the bottom of the first card's cup"},
        {50, 45, {255, 166, 43}, "the home button in the top left corner"},
        {640, 8, {63, 163, 77}, "the awning's top"},
        {560, 230, {160, 103, 60}, "the menu board"},
        {287, 140, {255, 217, 61}, "a lamp"},
        {640, 505, {224, 169, 109}, "the counter's top, empty (the cup and the pot wait out of view)"},
        {1200, 505, {224, 169, 109}, "the counter's top where the tools come in, empty"},
        {300, 610, {123, 211, 137}, "a green panel of the counter's front"},
    };
    for (const Sample& s : samples) {
        Rgb p = at(s.x, s.y);
        EXPECT_NEAR(p.r, s.colour.r, 12) << s.what;
        EXPECT_NEAR(p.g, s.colour.g, 12) << s.what;
        EXPECT_NEAR(p.b, s.colour.b, 12) << s.what;
    }
}

}  // namespace
}  // namespace dk
