// SPDX-License-Identifier: GPL-3.0-or-later
#include "bubble_tea/tool_slide.h"

#include "platform/check.h"
#include "platform/scene_object.h"

namespace dk {

// Records the object's scene position once as its stage place, then tweens it to offsets from
// there. Both slides go through slideTo, which calls start() first, so a slide requested early
// still knows its stage place. m_placed makes the later start() do nothing; otherwise it would
// record a position in mid-slide.
void ToolSlide::start() {
    if (m_placed) return;
    m_placed = true;
    m_stage = object().localPosition();
    object().setLocalPosition({m_stage.x + Offstage.x, m_stage.y + Offstage.y, m_stage.z});
}

void ToolSlide::slideTo(Vec2 offset) {
    start();
    // An older slide would pull against the new one. Goals are measured from m_stage, so cutting a
    // slide short does not shift them.
    engine().tweens().stopAllOn(object().id());
    tween(TweenRequest::move(object())
              .setX(m_stage.x + offset.x)
              .setY(m_stage.y + offset.y)
              .setTime(Time)
              .setEase(Ease::EaseOutBack)
              .localSpace());
}

float ToolSlide::slideIn() {
    slideTo({});
    return Time;
}

float ToolSlide::slideOut(Vec2 by) {
    slideTo(by);
    return Time;
}

ToolSlide* toolSlideOf(SceneObject* o) {
    ToolSlide* s = o ? o->script<ToolSlide>() : nullptr;
    DK_CHECK_OR_RETURN(s, std::string("no ToolSlide on ") + (o ? "object '" + o->name() + "'" : "a missing object"), nullptr);
    return s;
}

}  // namespace dk
