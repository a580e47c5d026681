// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gesture/segment_track.h"

namespace dk {

// Divides dot product by squared length, needing no square root: travel (4, 0) and offset (1, 3)
// give 4 / 16 = 0.25.
float SegmentTrack::project(Vec2 offset) const {
    float len2 = m_travel.x * m_travel.x + m_travel.y * m_travel.y;
    if (len2 <= 1e-12f) return 0;
    return clamp01((offset.x * m_travel.x + offset.y * m_travel.y) / len2);
}

}  // namespace dk
