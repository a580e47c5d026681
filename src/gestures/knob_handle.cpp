// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/knob_handle.h"

#include "platform/scene_object.h"

namespace dk {

// Feeds the finger's turning about the knob's centre into a dial and copies the dial's angle to
// the object. Drags and single steps both end in reportDetent(), which compares the detent with
// the last one sent. The detent the knob starts on is stored here, so it is not reported.
bool KnobHandle::setUp() {
    m_dial = KnobDial(minAngle, maxAngle, steps);
    m_dial.setAngle(object().localRotation());
    m_detent = m_dial.detent();
    if (!m_dial.hasRange()) return problem("minAngle and maxAngle are the same: the knob cannot turn");
    if (steps < 1) return problem("steps must be 1 or more");
    return true;
}

void KnobHandle::pressed(Vec2 finger) { m_finger.begin(object().worldPosition().xy(), finger); }

void KnobHandle::dragged(Vec2 finger) {
    float step = m_finger.feed(finger);
    if (step == 0) return;
    m_dial.turn(step);
    object().setLocalRotation(m_dial.angle());
    reportDetent();
}

void KnobHandle::released() {
    // With the default range and 3 steps the detents are 60 degrees apart, so a knob let go at -70
    // settles at -60.
    m_dial.setAngle(m_dial.detentAngle(m_dial.detent()));
    object().setLocalRotation(m_dial.angle());
}

void KnobHandle::stepped() {
    m_dial.stepOnce();
    object().setLocalRotation(m_dial.angle());
    reportDetent();
}

void KnobHandle::reportDetent() {
    int32_t now = m_dial.detent();
    if (now == m_detent) return;
    m_detent = now;
    if (!stepSound.empty()) engine().playSound(stepSound);
    // When report() returns false this object may be gone, so no member may be touched after it.
    if (!report(OnStep, HandlerArg(now))) return;
    if (now == m_dial.steps()) finish(OnDone);
}

}  // namespace dk
