// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/rotate_full_circle.h"

#include <cmath>

namespace dk {

void RotateFullCircle::update() {
    float sign;
    if (MySeletedDirection == RotationDirection::ClockWise) sign = -1;
    else if (MySeletedDirection == RotationDirection::AntiClockwise) sign = 1;
    else return;
    // A shine that never stops turning is what reduced motion takes away first.
    if (!IsRotate || engine().reducedMotion()) return;
    // Time-based, so a turn takes the same time at any frame rate. Kept within one turn so
    // that a shine turning for hours does not lose precision.
    float r = object().localRotation() + sign * 360.0f * Speed * engine().deltaTime();
    object().setLocalRotation(std::fmod(r, 360.0f));
}

}  // namespace dk
