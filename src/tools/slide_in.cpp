// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/slide_in.h"

#include "platform/check.h"
#include "platform/scene_object.h"

namespace dk {

// Parks an object beside its place when the script awakes, then tweens it in or out on request.
// awake() has to run before any slide, because it saves the place before displacing the object,
// and both directions are measured from that saved place. Each new slide stops the tween held in
// m_slide first.
TweenRequest slideTween(SceneObject& o, Vec3 place, float seconds, bool overshoot, float delay) {
    return TweenRequest::move(o)
        .setX(place.x)
        .setY(place.y)
        .setTime(seconds)
        .setDelay(delay)
        .setEase(overshoot ? Ease::EaseOutBack : Ease::Linear)
        .localSpace();
}

void SlideIn::awake() {
    m_place = object().localPosition();
    // A place at x 2 with From {12, 0} waits at x 14; z is kept, as slideTween only moves x and y.
    object().setLocalPosition({m_place.x + From.x, m_place.y + From.y, m_place.z});
}

float SlideIn::bringIn() {
    if (m_slide) engine().tweens().stop(m_slide);
    m_slide = tween(slideTween(object(), m_place, Time, Overshoot, Delay).then("Arrived", object()));
    return Time;
}

void SlideIn::Arrived() {
    m_arrived = true;
    useOn(true);
}

float SlideIn::sendOut(Vec2 by) {
    useOn(false);
    m_arrived = false;
    if (m_slide) engine().tweens().stop(m_slide);
    // With no delay passed, leaving sets off at once.
    m_slide = tween(slideTween(object(), {m_place.x + by.x, m_place.y + by.y, m_place.z}, Time, Overshoot));
    return Time;
}

void SlideIn::useOn(bool on) {
    if (Use.empty()) return;
    Script* s = object().scriptByClass(Use);
    DK_CHECK_OR_RETURN(s, "SlideIn on " + object().name() + ": no " + Use + " script to switch");
    s->setEnabled(on);
}

SlideIn* slideInOf(SceneObject* o) {
    SlideIn* s = o ? o->script<SlideIn>() : nullptr;
    DK_CHECK_OR_RETURN(s, std::string("no SlideIn on ") + (o ? "object '" + o->name() + "'" : "a missing object"), nullptr);
    return s;
}

}  // namespace dk
