// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A knob turned by the finger about its own centre, between `minAngle` and `maxAngle` degrees
// (its rotation; a maximum below the minimum turns it clockwise), with `steps` detents after
// the minimum. Each detent it comes to clicks (`stepSound`) and sends OnStep (the detent, 0 at
// the minimum); the last one, at `maxAngle`, sends OnDone once. Let go, the knob settles on its
// nearest detent.

#include <cstdint>
#include <string>

#include "gestures/gesture_handle.h"
#include "platform/gesture/angle_tracker.h"
#include "platform/gesture/knob_dial.h"

namespace dk {

class KnobHandle : public GestureHandle {
public:
    float minAngle = 0;
    float maxAngle = -180;
    int32_t steps = 3;
    std::string stepSound;  ///< clip played at each detent ("" = none)
    std::string OnStep;     ///< arg: the detent
    std::string OnDone;

    float progress() const override { return m_dial.fraction(); }
    int32_t detent() const { return m_dial.detent(); }

protected:
    bool setUp() override;
    void pressed(Vec2 finger) override;
    void dragged(Vec2 finger) override;
    void released() override;
    void stepped() override;

private:
    /// Clicks and sends what the knob's detent is now, if it changed.
    void reportDetent();
    AngleTracker m_finger;
    KnobDial m_dial;
    int32_t m_detent = 0;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::KnobHandle);
