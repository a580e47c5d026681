// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A place on a path of straight pieces, moved by a finger: each move goes to the point of the
// path nearest the finger, but only within `maxStep` (along the path) of where it was. So the
// place cannot be jumped ahead: a finger lifted over a bend to the path's end, or across the
// gap of a spiral, leaves it where it was; a finger held ahead on a straight piece pulls it on
// a step a frame. Also spaces drops evenly along the path, from its start to its end.

#include <cstddef>
#include <vector>

#include "platform/math.h"

namespace dk {

class PathTrack {
public:
    /// Paths longer than this many drops space them wider.
    static constexpr size_t kMaxDrops = 256;

    /// The path through `points` (world units), its place back at the start; the drops are
    /// spaced about `dropSpacing` apart (none when it is 0 or less). Allocates; call once.
    void setPath(const std::vector<Vec2>& points, float dropSpacing);

    float length() const { return m_length; }
    /// The point at `distance` along the path (held within the path; the origin without one).
    Vec2 pointAt(float distance) const;

    /// Moves the place towards the path's point nearest `finger`, at most `maxStep` along it.
    void follow(Vec2 finger, float maxStep);
    /// Moves the place `distance` on along the path (switch play).
    void advance(float distance);
    /// Distance along the path of the place, and the farthest it has been.
    float position() const { return m_at; }
    float furthest() const { return m_furthest; }
    /// The farthest place as a part of the length: 0 at the start, 1 at the end (0 without a path).
    float progress() const;
    bool done() const { return m_length > 0 && m_furthest >= m_length; }

    size_t dropCount() const { return m_drops; }
    /// Distance along the path of drop `i`: drop 0 at the start, the last one at the end.
    float dropDistance(size_t i) const;
    float dropSpacing() const { return m_dropStep; }
    /// How many drops the farthest place has passed.
    size_t dropsReached() const;

private:
    std::vector<Vec2> m_points;
    std::vector<float> m_at0;  ///< distance along the path of each point
    float m_length = 0;
    float m_at = 0;
    float m_furthest = 0;
    size_t m_drops = 0;
    float m_dropStep = 0;
};

}  // namespace dk
