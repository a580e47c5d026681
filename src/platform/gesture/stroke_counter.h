// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Strokes of a back-and-forth movement, counted by where the movement goes, never by how fast:
// a stroke ends when the movement turns back after going at least `minStroke`, and the turn
// back itself must go `minStroke` before it counts as one, so a trembling hand that wobbles
// less than that neither ends a stroke nor starts one. Works on a line (a number, or points
// along an axis) and in the plane (a free shake: the farthest point from the stroke's start is
// where it turns).

#include <cstdint>

#include "platform/math.h"

namespace dk {

class StrokeCounter {
public:
    /// Anything smaller would count a hand's tremor.
    static constexpr float kSmallestStroke = 1e-3f;

    explicit StrokeCounter(float minStroke = 0.5f) { setMinStroke(minStroke); }
    void setMinStroke(float minStroke) { m_min = minStroke > kSmallestStroke ? minStroke : kSmallestStroke; }
    float minStroke() const { return m_min; }

    /// A new stroke starts at `p` (a press, or the object was put back); counts are kept.
    void restart(Vec2 p);
    void restart(float x) { restart(Vec2{x, 0}); }
    /// The movement reached `p`; returns true when that ended a stroke.
    bool feed(Vec2 p);
    bool feed(float x) { return feed(Vec2{x, 0}); }
    /// Counts one stroke of `minStroke` without a movement (switch play).
    void addStroke();

    int32_t strokes() const { return m_strokes; }
    /// Every ended stroke's length, plus the current one's once it has gone `minStroke`.
    float travelled() const { return m_ended + current(); }

private:
    float current() const;
    float m_min = 0.5f;
    Vec2 m_start{};
    Vec2 m_far{};  ///< the point of the current stroke farthest from its start
    float m_ended = 0;
    int32_t m_strokes = 0;
};

}  // namespace dk
