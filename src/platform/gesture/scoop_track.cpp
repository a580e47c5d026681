// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gesture/scoop_track.h"

#include <algorithm>
#include <cmath>

namespace dk {

bool ScoopArea::contains(Vec2 p) const { return std::abs(p.x - centre.x) <= half.x && std::abs(p.y - centre.y) <= half.y; }

float firstTouch(Vec2 from, Vec2 to, const ScoopArea& area) {
    if (area.half.x < 0 || area.half.y < 0) return -1;
    // The part of the way inside each pair of the rectangle's sides, narrowed axis by axis.
    float enter = 0, leave = 1;
    const float start[2] = {from.x - area.centre.x, from.y - area.centre.y};
    const float run[2] = {to.x - from.x, to.y - from.y};
    const float half[2] = {area.half.x, area.half.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(run[axis]) < 1e-9f) {
            if (std::abs(start[axis]) > half[axis]) return -1;  // alongside, never across
            continue;
        }
        float a = (-half[axis] - start[axis]) / run[axis];
        float b = (half[axis] - start[axis]) / run[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
        if (enter > leave) return -1;
    }
    return enter;
}

ScoopTrack::Event ScoopTrack::feed(Vec2 from, Vec2 to, const ScoopArea& source, const ScoopArea& target) {
    if (m_full) {
        if (firstTouch(from, to, target) < 0) return Event::None;
        m_full = false;
        ++m_emptied;
        return Event::Emptied;
    }
    float filled = firstTouch(from, to, source);
    if (filled < 0) return Event::None;
    m_full = true;
    // The rest of the way, from where it filled, may reach the target as well.
    Vec2 at = from + (to - from) * filled;
    if (firstTouch(at, to, target) < 0) return Event::Filled;
    m_full = false;
    ++m_emptied;
    return Event::FilledAndEmptied;
}

ScoopTrack::Event ScoopTrack::stepOnce() {
    m_full = !m_full;
    if (m_full) return Event::Filled;
    ++m_emptied;
    return Event::Emptied;
}

}  // namespace dk
