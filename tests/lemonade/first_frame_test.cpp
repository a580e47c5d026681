// SPDX-License-Identifier: GPL-3.0-or-later
// The lemonade station's first frame in real pixels, against the screenshot it was reviewed
// by: the three fruit plates in their colours, the garden stand around them, the home button,
// and nothing of the tools that come later. DK_SHOTS=DIR keeps the picture for a human look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "lemonade_world.h"
#include "platform/sdl/offscreen.h"

namespace dk {
namespace {

struct Rgb {
    int r, g, b;
};

TEST(LemonadeFirstFrame, LooksAsReviewed) {
    LemonadeWorld l;
    const int w = 1280, h = 720;
    std::string rgba, error;
    ASSERT_TRUE(sdl::renderPixels(l.w.engine(), DK_SOURCE_DIR "/assets", w, h, rgba, &error)) << error;
    if (const char* dir = std::getenv("DK_SHOTS"))
        sdl::renderPng(l.w.engine(), DK_SOURCE_DIR "/assets", w, h, std::string(dir) + "/lemonade_first_frame.png", &error);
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
        {322, 296, {255, 217, 61}, "the lemon on the first plate"},
        {624, 296, {123, 211, 137}, "the lime on the middle plate"},
        {972, 330, {242, 92, 84}, "the strawberry on the last plate"},
        {50, 45, {255, 166, 43}, "the home button in the top left corner"},
        {640, 200, {189, 231, 247}, "the sky where the squeezer will be"},
        {1060, 190, {255, 217, 61}, "the sun"},
        {200, 440, {255, 244, 224}, "the fence behind the counter"},
        {515, 440, {255, 244, 224}, "the fence where the pitcher will stand (it waits off the counter)"},
        {870, 440, {255, 244, 224}, "the fence where the glass will stand"},
        {640, 470, {224, 169, 109}, "the counter's wooden top, empty"},
        {100, 600, {255, 217, 61}, "a yellow stripe of the counter's front"},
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
