// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/step_hint.h"

#include "gestures/gesture_handle.h"
#include "platform/scene_object.h"
#include "shell/scene_button.h"
#include "tools/drag.h"
#include "tools/drag_handle.h"
#include "tools/drag_scissor.h"

namespace dk {

// Times how long some item has been ready to take, and turns on its own object's sprite and
// animator once that reaches Delay. Each update() asks offered() about the items in order, with
// one cached Handles for each, then requires open() of every need; if that fails or the pointer is
// held, the wait returns to zero.
bool StepHint::open(SceneObject* o) { return o && o->activeInWorld() && (o->colliders().empty() || o->firstEnabledCollider()); }

bool StepHint::usable(SceneObject* o) {
    Handles h;
    return offered(o, h);
}

bool StepHint::offered(SceneObject* o, Handles& h) {
    if (!open(o)) return false;
    if (o->sprite() && !o->sprite()->enabled) return false;
    if (!(h.of == o->id()) || h.scripts != o->scripts().size())
        h = {o->id(),           o->scripts().size(),       o->script<SceneButton>(), o->script<DragScissor>(),
             o->script<Drag>(), o->script<GestureHandle>()};
    if (!draggableWith(h.scissor, h.drag, h.gesture) && !(h.button && h.button->enabled())) return false;
    return o->engine().pressedObject() != o;
}

void StepHint::start() {
    m_shown = true;  // force the first hide to take effect
    show(false);
}

void StepHint::update() {
    if (m_handles.size() != Items.size()) m_handles.assign(Items.size(), Handles{});
    bool any = false;
    // The wait belongs to the hand, not to an item: when one item stops being usable as another
    // becomes so, m_waited runs on.
    for (size_t i = 0; i < Items.size() && !any; ++i) any = offered(Items[i].get(), m_handles[i]);
    for (auto& need : Needs) any = any && open(need.get());
    if (!any || engine().input().pointerHeld()) {
        m_waited = 0;
        show(false);
        return;
    }
    m_waited += engine().deltaTime();
    if (m_waited >= Delay) show(true);
}

void StepHint::show(bool on) {
    // update() calls this every frame, so without the early return the clip would restart each
    // frame.
    if (on == m_shown) return;
    m_shown = on;
    SceneObject& o = object();
    if (o.sprite()) o.sprite()->enabled = on;
    if (Animator* a = o.animator()) {
        a->enabled = on;
        if (on && !a->defaultClip.empty()) a->play(a->defaultClip);
    }
}

}  // namespace dk
