// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/trigger_sissor_cut.h"

#include <string>

#include "platform/scene_object.h"
#include "tools/drag_scissor.h"
#include "tools/object_ops.h"

namespace dk {

// A contact starts a timed sequence that takes the scissors from the player, moves them, then
// unlocks the packet matching this strip's name. Other objects and strip names end it before
// anything changes.
void TriggerSissorCut::onContactBegin(const Contact& c) { startSequence(Cut(ObjRef(&c.other))); }

TimedSequence TriggerSissorCut::Cut(ObjRef tool) {
    SceneObject* s = tool.get();
    if (!s || s->name() != "Sissor") co_return;
    const std::string side = object().name();
    std::string packet;
    if (side == "FlourSide") packet = "Flour";
    else if (side == "SugerSide") packet = "Suger";
    else co_return;

    // From here the scissors no longer follow the pointer and the release will not send them home.
    ops::setBoxCollider(s, false);
    ops::setScript<DragScissor>(s, false);
    Vec3 d = object().worldPosition();
    tween(TweenRequest::move(*s).setX(d.x).setY(d.y - 0.1f).setTime(0.6f).setDelay(0).linear().localSpace());
    // Slightly longer than the 0.6 s move, so the tween is over before the scissors are
    // repositioned.
    co_await wait(0.62f);

    // The scissors may have gone during the wait, so the reference is resolved again; the packet
    // is unlocked either way.
    if ((s = tool.get())) {
        ops::setRenderer(s, false);
        ops::setBoxCollider(s, false);
        ops::setScript<DragScissor>(s, true);
        s->setWorldPosition({0.55f, 1.54f, 0});
    }
    ops::setBoxCollider(find(packet), true);
    ops::setScript<DragScissor>(find(packet), true);
    object().setActive(false);
}

}  // namespace dk
