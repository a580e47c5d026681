// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gesture/knob_dial.h"

#include <algorithm>
#include <cmath>

namespace dk {

KnobDial::KnobDial(float minAngle, float maxAngle, int32_t steps)
    : m_min(minAngle), m_max(maxAngle), m_steps(std::max<int32_t>(steps, 1)), m_angle(minAngle) {}

// std::clamp needs its lower bound first, and m_max may lie below m_min.
void KnobDial::setAngle(float degrees) { m_angle = std::clamp(degrees, std::min(m_min, m_max), std::max(m_min, m_max)); }

// With limits 0 and -180, both differences are negative, so -60 gives 1/3.
float KnobDial::fraction() const { return hasRange() ? std::clamp((m_angle - m_min) / (m_max - m_min), 0.0f, 1.0f) : 0.0f; }

int32_t KnobDial::detent() const { return static_cast<int32_t>(std::lround(fraction() * static_cast<float>(m_steps))); }

float KnobDial::detentAngle(int32_t detent) const {
    int32_t d = std::clamp<int32_t>(detent, 0, m_steps);
    return m_min + (m_max - m_min) * static_cast<float>(d) / static_cast<float>(m_steps);
}

// Counts from the nearest detent: with limits 0 and -180 and 3 steps, -80 rounds to detent 1 and
// moves to -120. At the maximum, detentAngle() clamps the index, so the knob stays there.
void KnobDial::stepOnce() { setAngle(detentAngle(detent() + 1)); }

}  // namespace dk
