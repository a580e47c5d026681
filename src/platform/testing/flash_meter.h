// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measures whether a run of pictures flashes, by the usual photosensitivity rule. A pixel makes
// a transition when its relative luminance moves at least `minChange` (of the maximum) from
// its last extreme, against the way of its last transition, with the darker side below
// `darkerBelow`. A transition is part of a flash only when it happens across an area: pixels
// covering at least `areaPixels` together turn the same way within `concurrentFrames` of it
// (a panel's dim falling, the whole picture going bright). Two opposing ones make a flash. A
// picture fails when the pixels that have made more than `maxFlashes` flashes within the last
// second cover `areaPixels` or more together.
//
// Things that move (confetti, a card popping open) turn pixels one after another, not an area
// at once: they are not flashes. The report still gives the most transitions of any one pixel.

#include <cstdint>
#include <vector>

namespace dk {

struct FlashRule {
    int framesPerSecond = 60;
    float minChange = 0.10f;
    float darkerBelow = 0.80f;
    int maxFlashes = 3;
    long areaPixels = 0;       ///< the smallest area whose change counts
    int concurrentFrames = 4;  ///< pixels turning within this many frames turn at once
};

struct FlashReport {
    long frames = 0;
    long worstArea = 0;            ///< most pixels at once past the flash limit
    long worstFrame = -1;          ///< the first frame (from 0) with that area; -1 when none
    int mostFlashTransitions = 0;  ///< most area-wide transitions of one pixel within a second
    int mostPixelTransitions = 0;  ///< most transitions of one pixel within a second, any kind
    long largestTurn = 0;          ///< most pixels turning one way at once
    bool passes(const FlashRule& rule) const { return worstArea < rule.areaPixels; }
};

class FlashMeter {
public:
    FlashMeter(int width, int height, FlashRule rule);
    /// The next picture: `width` x `height` pixels, 4 bytes each (red, green, blue, alpha).
    void addFrame(const uint8_t* rgba);
    const FlashReport& report() const { return m_report; }

    /// Relative luminance of an sRGB colour, 0..1.
    static float luminance(uint8_t r, uint8_t g, uint8_t b);

private:
    struct Pixel {
        float extreme = 0;          ///< the brightest or darkest since the last transition
        int8_t way = 0;             ///< +1 last transition went up, -1 down, 0 none yet
        float low = 2, high = -1;   ///< before the first transition: the range seen
        uint64_t up = 0, down = 0;  ///< bit i: a transition that way i frames ago
    };
    /// +1, -1: the pixel made a transition up or down with this picture; 0: none.
    int step(Pixel& p, float lum) const;
    /// Bit i: the transitions that way i frames ago were part of an area's.
    uint64_t areaWide(const std::vector<long>& turned) const;

    int m_w, m_h;
    FlashRule m_rule;
    uint64_t m_second;  ///< the bits of the last second
    std::vector<Pixel> m_pixels;
    std::vector<long> m_up, m_down;  ///< pixels turning each way, per frame, newest first (64)
    FlashReport m_report;
};

}  // namespace dk
