// SPDX-License-Identifier: GPL-3.0-or-later
// The flash meter on pictures made to flash or not: an area changing at once, fast enough,
// bright and dark enough, fails; small, slow, faint or only-bright changes, and things moving
// across the picture, pass.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/testing/flash_meter.h"

namespace dk {
namespace {

// The area limit used below is a quarter of this picture: 64 * 48 / 4 = 768 pixels.
constexpr int kW = 64, kH = 48;

/// Runs `frames` pictures; `grey(frame, x, y)` gives each pixel's grey level.
FlashReport measure(int frames, const std::function<uint8_t(int, int, int)>& grey) {
    FlashRule rule;
    rule.areaPixels = kW * kH / 4;
    FlashMeter meter(kW, kH, rule);
    // Filling with 0xff sets the alpha bytes to 255 once; the loop below rewrites only the three
    // colour bytes of a pixel.
    std::string rgba(static_cast<size_t>(kW * kH * 4), '\xff');
    for (int f = 0; f < frames; ++f) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Rows are stored one after another, four bytes to a pixel: x = 1, y = 2 starts at
                // byte (2 * 64 + 1) * 4 = 516.
                size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
                rgba[i] = rgba[i + 1] = rgba[i + 2] = static_cast<char>(grey(f, x, y));
            }
        meter.addFrame(reinterpret_cast<const uint8_t*>(rgba.data()));
    }
    return meter.report();
}

TEST(FlashMeter, TellsFlashesFromWhatIsNot) {
    struct Case {
        const char* what;
        std::function<uint8_t(int, int, int)> grey;
        bool passes;
    };
    // Light for `period` frames, then dark for as many, in a corner square of side `size`. The
    // labels take 60 frames as a second: a period of 6 makes a 12-frame cycle, so 5 flashes a
    // second, and 12 makes 2.5. A `size` of kW covers the whole picture, as kH is smaller.
    auto square = [](int period, uint8_t dark, uint8_t light, int size) {
        return [=](int f, int x, int y) -> uint8_t { return (x < size && y < size && (f / period) % 2 == 1) ? dark : light; };
    };
    // Several cases turn on area against the 768-pixel limit: the side-40 square covers 1600
    // pixels and fails, the side-16 one covers 256 and passes. The falling piece darkens its
    // pixels every 12 frames but stays in a column of 6 * 48 = 288 pixels. The grating repeats
    // every 8 frames over the whole picture, so it fails.
    const Case cases[] = {
        {"the whole picture black and white 5 times a second", square(6, 0, 255, kW), false},
        {"the whole picture 2.5 times a second", square(12, 0, 255, kW), true},
        {"half of it 5 times a second", square(6, 0, 255, kW / 2 + 8), false},
        {"a small square 5 times a second", square(6, 0, 255, 16), true},
        {"only bright: 0.85 and 1.0 relative luminance", square(6, 237, 255, kW), true},
        {"a faint change of 5 %", square(6, 110, 124, kW), true},
        {"a dark piece falling through the picture again and again, fast",
         [](int f, int x, int y) -> uint8_t { return x >= 20 && x < 26 && y >= (f * 4) % 48 && y < (f * 4) % 48 + 6 ? 0 : 255; }, true},
        {"a regular grating sweeping over the whole picture", [](int f, int x, int) -> uint8_t { return ((x + f * 2) % 16) < 8 ? 0 : 255; },
         false},
        {"fading in and out over two seconds",
         [](int f, int, int) -> uint8_t { return static_cast<uint8_t>(127 + 127 * std::sin(static_cast<double>(f) * 0.05)); }, true},
    };
    FlashRule rule;
    // Must match the area set in measure(), or the report would be judged by another limit than it
    // was measured with.
    rule.areaPixels = kW * kH / 4;
    for (const Case& c : cases) {
        FlashReport r = measure(180, c.grey);
        EXPECT_EQ(r.passes(rule), c.passes) << c.what << ": " << r.worstArea << " px past the limit, " << r.mostFlashTransitions
                                            << " transitions";
    }
}

TEST(FlashMeter, LuminanceIsTheRelativeLuminanceOfSrgb) {
    EXPECT_FLOAT_EQ(FlashMeter::luminance(0, 0, 0), 0);
    EXPECT_NEAR(FlashMeter::luminance(255, 255, 255), 1, 1e-5);
    EXPECT_NEAR(FlashMeter::luminance(255, 0, 0), 0.2126, 1e-4);
    EXPECT_NEAR(FlashMeter::luminance(0, 255, 0), 0.7152, 1e-4);
    // Mid grey gives about 0.22, not 0.5, because sRGB values are made linear before they are
    // weighted.
    EXPECT_NEAR(FlashMeter::luminance(128, 128, 128), 0.2158, 1e-3);
}

}  // namespace
}  // namespace dk
