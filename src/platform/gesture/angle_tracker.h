// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The angle a finger has gone round a centre, summed frame by frame so that whole turns add up
// (the raw angle jumps from +180 to -180 once a turn; the sum does not). Each step is read the
// short way round, so a finger must move less than half a turn a frame to be read right: at 60
// frames a second that is 30 turns a second, far beyond any hand.

#include "platform/math.h"

namespace dk {

/// `degrees` brought into (-180, 180].
float wrapDegrees(float degrees);

class AngleTracker {
public:
    /// Points closer to the centre than this give no angle (a finger on the centre itself).
    static constexpr float kDeadRadius = 0.1f;

    /// Starts over around `centre`, the finger at `point`; total() is 0 again.
    void begin(Vec2 centre, Vec2 point);
    /// The finger moved to `point`: returns the turn since the last point, counter-clockwise
    /// positive, in degrees (0 inside the dead radius, which keeps the last angle).
    float feed(Vec2 point);
    /// Degrees turned since begin(), counter-clockwise positive.
    float total() const { return m_total; }
    Vec2 centre() const { return m_centre; }
    /// Whether the finger has given an angle yet (it may have stayed on the centre).
    bool hasAngle() const { return m_hasAngle; }
    /// The finger's latest angle about the centre, degrees from the +x axis.
    float angle() const { return m_last; }

private:
    Vec2 m_centre{};
    float m_last = 0;
    float m_total = 0;
    bool m_hasAngle = false;
};

}  // namespace dk
