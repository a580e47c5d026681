// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/drag_handle.h"

#include "gestures/gesture_handle.h"
#include "platform/scene_object.h"
#include "tools/drag.h"
#include "tools/drag_scissor.h"

namespace dk {

// Carries a held object along with the pointer. A press records the offset between the two, each
// drag event adds it back, and a release restores the position stored at start. Subscribers are
// called even while the handle is switched off, last in each event, so they see the object already
// moved.
void DragHandle::start() { pos = object().worldPosition(); }

Vec3 DragHandle::pointerWorld() const {
    Vec2 s = engine().input().pointerScreen();
    return engine().camera().screenToWorld({s.x, s.y, screenPoint.z});
}

// With the object at x 2 and the pointer at 1.5, the offset is 0.5; dragging to 3 then puts the
// object at 3.5, without a jump to the pointer.
void DragHandle::onPointerDown() {
    pressRules();
    Vec3 p = object().worldPosition();
    Vec3 w = pointerWorld();
    offset = p - w;
    if (!ActionDownEvent.empty()) ActionDownEvent.call();
}

void DragHandle::onPointerDrag() {
    Vec3 w = pointerWorld();
    if (switchedOn()) object().setWorldPosition({w.x + offset.x, w.y + offset.y, -1.0f});
    if (!ActionMoveEvent.empty()) ActionMoveEvent.call();
}

void DragHandle::onPointerUp() {
    releaseRules();
    engine().input().setCursorVisible(true);
    if (switchedOn()) object().setWorldPosition(pos);
    if (!ActionUpEvent.empty()) ActionUpEvent.call();
}

bool draggable(const SceneObject& o) { return draggableWith(o.script<DragScissor>(), o.script<Drag>(), o.script<GestureHandle>()); }

bool draggableWith(const DragScissor* scissor, const Drag* drag, const GestureHandle* gesture) {
    return (scissor && scissor->enabled()) || (drag && drag->enabled()) || (gesture && gesture->wantsPointer() && !gesture->done());
}

}  // namespace dk
