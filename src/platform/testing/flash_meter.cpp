// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testing/flash_meter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace dk {

namespace {
/// sRGB byte -> linear light.
const std::array<float, 256>& linearTable() {
    // Built once, on first use: luminance runs for every pixel of a picture, and the table limits
    // the costly pow to 256 values.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (size_t i = 0; i < t.size(); ++i) {
            float c = static_cast<float>(i) / 255.0f;
            t[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}
}  // namespace

float FlashMeter::luminance(uint8_t r, uint8_t g, uint8_t b) {
    const auto& t = linearTable();
    return 0.2126f * t[r] + 0.7152f * t[g] + 0.0722f * t[b];
}

// m_second holds one low bit per frame of a second: a rate of 60 sets bits 0 to 59. From 64 up it
// is all ones, because shifting a 64-bit value by 64 is undefined, so the window is then the last
// 64 frames. A rate below 1 counts as 1, a negative size as 0.
FlashMeter::FlashMeter(int width, int height, FlashRule rule)
    : m_w(std::max(0, width)),
      m_h(std::max(0, height)),
      m_rule(rule),
      m_second(rule.framesPerSecond >= 64 ? ~uint64_t{0} : (uint64_t{1} << std::max(1, rule.framesPerSecond)) - 1),
      m_pixels(static_cast<size_t>(m_w) * static_cast<size_t>(m_h)) {}

// While the pixel keeps going the way of its last turn, only extreme moves; a turn needs minChange
// back from that extreme. With the default rule, luminances 0.2, 0.5, 0.45, 0.3 return 0, +1, 0,
// -1: 0.45 is only 0.05 below the extreme of 0.5, while 0.3 is 0.2 below it.
int FlashMeter::step(Pixel& p, float lum) const {
    const float change = m_rule.minChange, dark = m_rule.darkerBelow;
    if (p.way == 0) {
        // low starts at 2 and high at -1, outside the range of luminance, so the first picture
        // sets both and, with a positive minChange, cannot itself be a turn.
        p.low = std::min(p.low, lum);
        p.high = std::max(p.high, lum);
        if (p.high - lum >= change && lum < dark) p.way = -1;
        else if (lum - p.low >= change && p.low < dark) p.way = 1;
        else return 0;
        p.extreme = lum;
        return p.way;
    }
    if (p.way > 0) {
        if (lum > p.extreme) p.extreme = lum;
        else if (p.extreme - lum >= change && lum < dark) {
            p.way = -1;
            p.extreme = lum;
            return -1;
        }
        return 0;
    }
    // Going up, the darker side is the extreme being left; going down, it is the new luminance.
    // Hence the two branches test different values against dark.
    if (lum < p.extreme) p.extreme = lum;
    else if (lum - p.extreme >= change && p.extreme < dark) {
        p.way = 1;
        p.extreme = lum;
        return 1;
    }
    return 0;
}

uint64_t FlashMeter::areaWide(const std::vector<long>& turned) const {
    const int span = std::max(1, m_rule.concurrentFrames);
    uint64_t bits = 0;
    const int n = static_cast<int>(turned.size());
    for (int i = 0; i < n; ++i) {
        // The frames around frame i that are known (the newest have no later ones yet).
        long sum = 0;
        // Index i is an age in frames. With a span of 4, frame 5 sums frames 2 to 8, so a change
        // spread over a few pictures still adds up. Later pictures can thus alter an earlier
        // frame's answer, which is why addFrame works the masks out anew each time.
        for (int j = std::max(0, i - span + 1); j < std::min(n, i + span); ++j) sum += turned[static_cast<size_t>(j)];
        if (turned[static_cast<size_t>(i)] > 0 && sum >= m_rule.areaPixels) bits |= uint64_t{1} << i;
    }
    return bits;
}

void FlashMeter::addFrame(const uint8_t* rgba) {
    long up = 0, down = 0;
    {
        const uint8_t* px = rgba;
        for (Pixel& p : m_pixels) {
            int turned = step(p, luminance(px[0], px[1], px[2]));
            px += 4;
            // Both histories shift on every picture, turn or not, so that bit i stays i frames old
            // and lines up with entry i of m_up and m_down.
            p.up = (p.up << 1) | (turned > 0 ? 1u : 0u);
            p.down = (p.down << 1) | (turned < 0 ? 1u : 0u);
            up += turned > 0 ? 1 : 0;
            down += turned < 0 ? 1 : 0;
        }
    }
    m_up.insert(m_up.begin(), up);
    m_down.insert(m_down.begin(), down);
    // A pixel's history has 64 bits; a longer list would also make areaWide shift past the end of
    // its word.
    if (m_up.size() > 64) m_up.pop_back(), m_down.pop_back();
    m_report.largestTurn = std::max({m_report.largestTurn, up, down});

    const uint64_t wideUp = areaWide(m_up) & m_second, wideDown = areaWide(m_down) & m_second;
    const int limit = 2 * m_rule.maxFlashes;  // transitions a second that make no more flashes
    long over = 0;
    int mostWide = m_report.mostFlashTransitions, mostAny = m_report.mostPixelTransitions;
    for (const Pixel& p : m_pixels) {
        if (!((p.up | p.down) & m_second)) continue;
        // A pixel turns at most one way per picture, so up and down share no bit and their union
        // counts each turn once.
        mostAny = std::max(mostAny, std::popcount((p.up | p.down) & m_second));
        int n = std::popcount(p.up & wideUp) + std::popcount(p.down & wideDown);
        mostWide = std::max(mostWide, n);
        // With maxFlashes at 3 the limit is 6, so the seventh area-wide transition within the
        // window puts the pixel over.
        if (n > limit) ++over;
    }
    m_report.mostFlashTransitions = mostWide;
    m_report.mostPixelTransitions = mostAny;
    // Strictly greater, so a later frame with an equal area does not replace the first. frames is
    // raised only afterwards, which makes worstFrame count from 0.
    if (over > m_report.worstArea) {
        m_report.worstArea = over;
        m_report.worstFrame = m_report.frames;
    }
    ++m_report.frames;
}

}  // namespace dk
