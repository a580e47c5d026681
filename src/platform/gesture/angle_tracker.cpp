// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gesture/angle_tracker.h"

#include <cmath>

namespace dk {

float wrapDegrees(float degrees) {
    // fmod keeps the sign and leaves less than a full turn either way, so one correction is
    // enough.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

void AngleTracker::begin(Vec2 centre, Vec2 point) {
    m_centre = centre;
    m_total = 0;
    m_hasAngle = false;
    feed(point);
}

float AngleTracker::feed(Vec2 point) {
    Vec2 d = point - m_centre;
    if (d.length() < kDeadRadius) return 0;
    float a = radToDeg(std::atan2(d.y, d.x));
    // The first angle after begin() is only a reference and counts as no turn.
    if (!m_hasAngle) {
        m_hasAngle = true;
        m_last = a;
        return 0;
    }
    // From 170 to -170 the raw difference is -340, which wraps to a step of 20.
    float step = wrapDegrees(a - m_last);
    m_last = a;
    m_total += step;
    return step;
}

}  // namespace dk
