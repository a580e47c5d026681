// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measures whether a run of pictures flashes: the usual photosensitivity rule. A transition
// is a change of relative luminance of at least `minChange` (of the maximum) from the last
// extreme, against the way of the one before, where the darker side is below `darkerBelow`;
// two opposing transitions make a flash. A picture fails when the pixels that have made more
// than `maxFlashes` flashes within the last second cover more than `areaPixels` together
// (anywhere in the picture, so stricter than counting one field of view at a time).

#include <cstdint>
#include <vector>

namespace dk {

struct FlashRule {
    int framesPerSecond = 60;
    float minChange = 0.10f;
    float darkerBelow = 0.80f;
    int maxFlashes = 3;
    long areaPixels = 0;  ///< the largest area that may flash too often
};

struct FlashReport {
    long frames = 0;
    long worstArea = 0;   ///< most pixels at once past the flash limit
    long worstFrame = -1; ///< the first frame (from 0) with that area; -1 when none flashed
    int mostTransitions = 0;  ///< most transitions one pixel made within any second
    int left = 0, top = 0, right = -1, bottom = -1;  ///< where the worst area lies (pixels, inclusive)
    bool passes(const FlashRule& rule) const { return worstArea <= rule.areaPixels; }
};

class FlashMeter {
public:
    FlashMeter(int width, int height, FlashRule rule);
    /// The next picture: `width` x `height` pixels, 4 bytes each (red, green, blue, alpha).
    void addFrame(const uint8_t* rgba);
    const FlashReport& report() const { return m_report; }
    const FlashRule& rule() const { return m_rule; }

    /// Relative luminance of an sRGB colour, 0..1.
    static float luminance(uint8_t r, uint8_t g, uint8_t b);

private:
    struct Pixel {
        float extreme = -1;   ///< the brightest or darkest since the last transition
        int8_t way = 0;       ///< +1 last transition went up, -1 down, 0 none yet
        float low = 2, high = -1;  ///< before the first transition: the range seen
        uint64_t recent = 0;  ///< bit i: a transition i frames ago
    };
    bool step(Pixel& p, float lum) const;

    int m_w, m_h;
    FlashRule m_rule;
    uint64_t m_window;  ///< the bits of the last second
    std::vector<Pixel> m_pixels;
    FlashReport m_report;
};

}  // namespace dk
