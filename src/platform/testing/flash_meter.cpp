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

FlashMeter::FlashMeter(int width, int height, FlashRule rule)
    : m_w(std::max(0, width)),
      m_h(std::max(0, height)),
      m_rule(rule),
      m_window(rule.framesPerSecond >= 64 ? ~uint64_t{0} : (uint64_t{1} << std::max(1, rule.framesPerSecond)) - 1),
      m_pixels(static_cast<size_t>(m_w) * static_cast<size_t>(m_h)) {}

// Whether this picture's luminance makes a transition of the pixel.
bool FlashMeter::step(Pixel& p, float lum) const {
    const float change = m_rule.minChange, dark = m_rule.darkerBelow;
    if (p.way == 0) {
        p.low = std::min(p.low, lum);
        p.high = std::max(p.high, lum);
        if (p.high - lum >= change && lum < dark) p.way = -1;
        else if (lum - p.low >= change && p.low < dark) p.way = 1;
        else return false;
        p.extreme = lum;
        return true;
    }
    if (p.way > 0) {
        if (lum > p.extreme) p.extreme = lum;
        else if (p.extreme - lum >= change && lum < dark) {
            p.way = -1;
            p.extreme = lum;
            return true;
        }
        return false;
    }
    if (lum < p.extreme) p.extreme = lum;
    else if (lum - p.extreme >= change && p.extreme < dark) {
        p.way = 1;
        p.extreme = lum;
        return true;
    }
    return false;
}

void FlashMeter::addFrame(const uint8_t* rgba) {
    const int limit = 2 * m_rule.maxFlashes;  // transitions a second that make no more flashes
    long over = 0;
    int most = m_report.mostTransitions;
    int left = m_w, top = m_h, right = -1, bottom = -1;
    const uint8_t* px = rgba;
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        Pixel& p = m_pixels[i];
        bool turned = step(p, luminance(px[0], px[1], px[2]));
        px += 4;
        p.recent = (p.recent << 1) | (turned ? 1u : 0u);
        if (!p.recent) continue;
        int n = std::popcount(p.recent & m_window);
        most = std::max(most, n);
        if (n <= limit) continue;
        ++over;
        int x = static_cast<int>(i % static_cast<size_t>(m_w)), y = static_cast<int>(i / static_cast<size_t>(m_w));
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    m_report.mostTransitions = most;
    if (over > m_report.worstArea) {
        m_report.worstArea = over;
        m_report.worstFrame = m_report.frames;
        m_report.left = left, m_report.top = top, m_report.right = right, m_report.bottom = bottom;
    }
    ++m_report.frames;
}

}  // namespace dk
