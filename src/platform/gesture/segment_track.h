// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A place on a straight line from a start to start + `travel` (a lever's slot, a straw's way
// down): a finger anywhere is read as the nearest point of the line, held between its ends.

#include "platform/math.h"

namespace dk {

class SegmentTrack {
public:
    explicit SegmentTrack(Vec2 travel = {}) : m_travel(travel) {}

    /// How far along the line the point nearest `offset` (from the start) lies: 0 at the start,
    /// 1 at the end; always 0 on a line of no length.
    float project(Vec2 offset) const;
    /// The offset from the start of the place `t` (0..1) along the line.
    Vec2 at(float t) const { return m_travel * clamp01(t); }
    float length() const { return m_travel.length(); }

private:
    Vec2 m_travel;
};

}  // namespace dk
