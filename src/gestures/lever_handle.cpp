// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/lever_handle.h"

#include "platform/scene_object.h"

namespace dk {

// Moves the object along a straight slot from its home and keeps the pull as a fraction of travel.
// Drags and steps share pullTo(), which sends OnDone once the pull reaches doneAt. On release the
// lever either stays put or returns home.
bool LeverHandle::setUp() {
    m_home = object().worldPosition();
    m_slot = SegmentTrack(travel);
    if (m_slot.length() <= 0) return problem("travel has no length: the object could not move");
    if (doneAt <= 0 || doneAt > 1) return problem("doneAt must be above 0 and at most 1");
    return true;
}

float LeverHandle::progress() const {
    if (done()) return 1;
    // Measured against doneAt, not the full travel: with doneAt 0.8, a pull of 0.4 reads 0.5.
    return doneAt > 0 ? clamp01(m_pulled / doneAt) : 0.0f;
}

void LeverHandle::pressed(Vec2 finger) {
    // A return still running would fight the finger for the position.
    engine().tweens().stop(m_return);
    Vec2 at = object().worldPosition().xy();
    // Keeps the gap between finger and object, so the object does not jump to the finger.
    m_grab = at - finger;
    m_pulled = m_slot.project(at - m_home.xy());
}

void LeverHandle::dragged(Vec2 finger) { pullTo(m_slot.project(finger + m_grab - m_home.xy())); }

void LeverHandle::released() {
    if (!springBack) {
        place(object().worldPosition().xy());  // no longer lifted
        return;
    }
    m_pulled = 0;
    if (returnTime > 0) m_return = tween(TweenRequest::move(object()).setX(m_home.x).setY(m_home.y).setZ(m_home.z).setTime(returnTime));
    else object().setWorldPosition(m_home);
}

void LeverHandle::stepped() {
    // A false result means the handler may have removed the object, so released() must not run
    // then.
    if (pullTo(1) && springBack) released();
}

bool LeverHandle::pullTo(float t) {
    m_pulled = t;
    place(m_home.xy() + m_slot.at(t));
    return t < doneAt || finish(OnDone);
}

}  // namespace dk
