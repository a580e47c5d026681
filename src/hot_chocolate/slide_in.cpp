// SPDX-License-Identifier: GPL-3.0-or-later
#include "hot_chocolate/slide_in.h"

#include "platform/check.h"
#include "platform/scene_object.h"

namespace dk {

// Moves a tool between its resting place and a point From away. The resting place is recorded here
// before the object is shifted, so bringIn and sendOut work from a fixed point and must come after
// awake.
void SlideIn::awake() {
    m_place = object().localPosition();
    object().setLocalPosition({m_place.x + From.x, m_place.y + From.y, m_place.z});
}

void SlideIn::bringIn() {
    tween(TweenRequest::move(object()).setX(m_place.x).setY(m_place.y).setTime(Time).setDelay(Delay).linear().localSpace().then("Arrived",
                                                                                                                                object()));
}

void SlideIn::Arrived() {
    m_arrived = true;
    useOn(true);
}

void SlideIn::sendOut() {
    // Switched off before the tween starts, so the tool can't be used while it leaves.
    useOn(false);
    m_arrived = false;
    tween(TweenRequest::move(object()).setX(m_place.x + From.x).setY(m_place.y + From.y).setTime(Time).linear().localSpace());
}

void SlideIn::useOn(bool on) {
    if (Use.empty()) return;
    Script* s = object().scriptByClass(Use);
    DK_CHECK_OR_RETURN(s, "SlideIn on " + object().name() + ": no " + Use + " script to switch");
    s->setEnabled(on);
}

}  // namespace dk
