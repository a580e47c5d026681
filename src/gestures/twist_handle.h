// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Going round: the finger circles a centre (the pivot, or the object itself) and the object
// either turns with it in place ("Turn": a lemon half on the squeezer, a lid) or travels round
// the pivot on a circle ("Orbit": a spoon stirring a glass, always on the finger's side).
// Either way round counts, and so does turning back and forth in sweeps of at least
// `minSweep` degrees; a smaller wobble counts nothing. Every `stepDegrees` counted sends
// OnStep (the steps so far), `turnsNeeded` whole turns send OnDone.

#include <cstdint>
#include <string>
#include <utility>

#include "gestures/gesture_handle.h"
#include "platform/gesture/angle_tracker.h"
#include "platform/gesture/stroke_counter.h"
#include "platform/script_registry.h"

namespace dk {

enum class TwistMode { Turn, Orbit };
template <> struct EnumNames<TwistMode> { static constexpr std::pair<const char*, int> values[] = {{"Turn", 0}, {"Orbit", 1}}; };

class TwistHandle : public GestureHandle {
public:
    ObjRef pivot;  ///< the centre the finger goes round; none = the object's own place at start
    TwistMode mode = TwistMode::Turn;
    float radius = 1;  ///< Orbit: the circle the object travels on, round the pivot
    float stepDegrees = 90;
    float turnsNeeded = 2;
    float minSweep = 30;  ///< degrees: a turn back shorter than this is a wobble, not a turn
    std::string OnStep;   ///< arg: the steps so far
    std::string OnDone;

    float progress() const override;
    int32_t steps() const { return m_steps; }
    /// Degrees turned that count, both ways round added up.
    float turned() const { return m_sweeps.travelled(); }

protected:
    bool setUp() override;
    void pressed(Vec2 finger) override;
    void dragged(Vec2 finger) override;
    void stepped() override;

private:
    Vec2 centre() const;
    /// Turns the object on by `degrees` and sends what that counted.
    void turnBy(float degrees);
    AngleTracker m_finger;
    StrokeCounter m_sweeps;
    Vec2 m_home{};
    float m_turn = 0;       ///< the object's own turn so far, counter-clockwise, every press added
    float m_rotation0 = 0;  ///< Turn: the object's rotation at start
    float m_orbit = 0;      ///< Orbit: the object's angle round the centre
    float m_lastWay = -1;   ///< the way it went last (-1 clockwise), where a step without a finger goes
    int32_t m_steps = 0;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::TwistHandle);
