// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/shake_handle.h"

#include <algorithm>

#include "platform/gesture/leash.h"
#include "platform/scene_object.h"

namespace dk {

// Counts back-and-forth strokes of an object kept within `range` of its home. The set-up here
// records that home, which the leash, the stroke counter and the return all measure from. Drags
// feed the counter and fingerless steps add a stroke outright; both report through reportStroke().
bool ShakeHandle::setUp() {
    m_home = object().worldPosition();
    m_strokes.setMinStroke(minStroke);
    if (range <= 0) return problem("range must be above 0: the object could not move");
    if (minStroke > 2 * range) return problem("minStroke is longer than the object can go (twice its range)");
    if (strokesNeeded < 1) return problem("strokesNeeded must be 1 or more");
    return true;
}

float ShakeHandle::progress() const {
    return std::min(1.0f, static_cast<float>(strokes()) / static_cast<float>(std::max<int32_t>(strokesNeeded, 1)));
}

void ShakeHandle::pressed(Vec2 finger) {
    engine().tweens().stop(m_return);  // caught on its way home: shaken from where it is
    Vec2 at = object().worldPosition().xy();
    m_grab = at - finger;
    // Restarted from the object's present offset, so the jump between two grabs is not taken for a
    // stroke.
    m_strokes.restart(at - m_home.xy());
}

void ShakeHandle::dragged(Vec2 finger) {
    // The counter gets the leashed offset, so finger movement beyond the range adds nothing.
    Vec2 off = leashed(finger + m_grab - m_home.xy(), axis, range);
    place(m_home.xy() + off);
    if (m_strokes.feed(off)) reportStroke();
}

void ShakeHandle::released() {
    if (returnTime > 0) m_return = tween(TweenRequest::move(object()).setX(m_home.x).setY(m_home.y).setZ(m_home.z).setTime(returnTime));
    else object().setWorldPosition(m_home);
}

void ShakeHandle::stepped() {
    m_strokes.addStroke();
    reportStroke();
}

void ShakeHandle::reportStroke() {
    if (!report(OnStroke, HandlerArg(strokes()))) return;
    if (strokes() >= strokesNeeded) finish(OnDone);
}

}  // namespace dk
