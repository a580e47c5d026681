// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a thing pulled away from its home may go: along one axis, or in any direction, never
// farther than a given range (a whisk in its bowl, a shaker in the hands).

#include "platform/math.h"

namespace dk {

/// The offset from home of a thing pulled to `pull` from home, when it may move along `axis`
/// only (any length; the zero vector frees it to move any way) and at most `range` from home
/// (0 or less: it stays home).
inline Vec2 leashed(Vec2 pull, Vec2 axis, float range) {
    if (range <= 0) return {};
    Vec2 a = axis.normalized();
    if (a == Vec2{}) {
        float len = pull.length();
        return len > range ? pull * (range / len) : pull;
    }
    float along = pull.x * a.x + pull.y * a.y;
    along = along > range ? range : (along < -range ? -range : along);
    return a * along;
}

}  // namespace dk
