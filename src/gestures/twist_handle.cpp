// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/twist_handle.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_object.h"

namespace dk {

// Turns circling of the finger into a rotation or an orbit, and the degrees counted into steps and
// a finish. The set-up here keeps the starting place and angles that later turns build on. Drags
// and fingerless steps both pass through turnBy(), which moves the object before it counts and
// reports.
bool TwistHandle::setUp() {
    m_home = object().worldPosition().xy();
    m_rotation0 = object().localRotation();
    m_sweeps.setMinStroke(minSweep);
    if (stepDegrees < 1) return problem("stepDegrees must be 1 or more");  // smaller would send a flood of steps
    if (turnsNeeded <= 0) return problem("turnsNeeded must be above 0");
    if (mode == TwistMode::Orbit && radius <= 0) return problem("an orbit needs a radius above 0");
    Vec2 d = m_home - centre();
    m_orbit = d.length() >= AngleTracker::kDeadRadius ? radToDeg(std::atan2(d.y, d.x)) : 0.0f;
    return true;
}

Vec2 TwistHandle::centre() const {
    if (SceneObject* p = pivot.get()) return p->worldPosition().xy();
    return mode == TwistMode::Orbit ? m_home : object().worldPosition().xy();
}

float TwistHandle::progress() const { return turnsNeeded > 0 ? std::min(1.0f, turned() / (turnsNeeded * 360.0f)) : 0.0f; }

void TwistHandle::pressed(Vec2 finger) { m_finger.begin(centre(), finger); }

void TwistHandle::dragged(Vec2 finger) {
    float step = m_finger.feed(finger);
    // Takes the finger's angle itself rather than adding steps up, so the object cannot drift from
    // the finger's side.
    if (mode == TwistMode::Orbit && m_finger.hasAngle()) m_orbit = m_finger.angle();  // on the finger's side
    // An orbit is placed even on a zero step, which keeps it on the circle if the pivot moves.
    if (step != 0 || mode == TwistMode::Orbit) turnBy(step);
}

void TwistHandle::stepped() {
    if (mode == TwistMode::Orbit) m_orbit += m_lastWay * stepDegrees;
    turnBy(m_lastWay * stepDegrees);
}

void TwistHandle::turnBy(float degrees) {
    if (degrees != 0) m_lastWay = degrees > 0 ? 1.0f : -1.0f;
    m_turn += degrees;
    if (mode == TwistMode::Turn) object().setLocalRotation(wrapDegrees(m_rotation0 + m_turn));
    else {
        float a = degToRad(m_orbit);
        place(centre() + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    m_sweeps.feed(m_turn);
    float needed = turnsNeeded * 360.0f;
    // Capped at the need: with 90-degree steps and 2 turns, 725 degrees count as 720 and give 8
    // steps.
    auto reached = static_cast<int32_t>(std::floor(std::min(turned(), needed) / stepDegrees + 1e-4f));
    // One fast turn may cross several steps; each is sent in order, until a report ends the
    // gesture.
    while (m_steps < reached)
        if (!report(OnStep, HandlerArg(++m_steps))) return;
    if (turned() >= needed - 1e-3f) finish(OnDone);
}

}  // namespace dk
