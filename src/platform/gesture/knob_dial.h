// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A knob's angle between two limits, with evenly spaced detents (the clicks of a stove knob).
// The limits may come in either order: a knob that turns clockwise has its maximum below its
// minimum. Turning past a limit holds the knob there, and turning back moves it at once.

#include <cstdint>

namespace dk {

class KnobDial {
public:
    /// `steps` detents after the minimum (at least one); the last one is the maximum.
    KnobDial(float minAngle = 0, float maxAngle = -180, int32_t steps = 3);

    /// Puts the knob at `degrees`, held within the limits.
    void setAngle(float degrees);
    /// Turns the knob by `degrees`, held within the limits.
    void turn(float degrees) { setAngle(m_angle + degrees); }
    /// Moves the knob to the next detent towards the maximum (switch play).
    void stepOnce();

    float angle() const { return m_angle; }
    /// 0 at the minimum, 1 at the maximum (0 when the limits are the same).
    float fraction() const;
    /// The detent nearest the knob's angle, 0 (minimum) to steps() (maximum).
    int32_t detent() const;
    float detentAngle(int32_t detent) const;
    int32_t steps() const { return m_steps; }
    /// Whether the limits leave the knob room to turn.
    bool hasRange() const { return m_max != m_min; }

private:
    float m_min, m_max;
    int32_t m_steps;
    float m_angle;
};

}  // namespace dk
