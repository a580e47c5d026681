// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/step_hint.h"

#include "platform/scene_object.h"
#include "shell/scene_button.h"
#include "tools/drag_handle.h"

namespace dk {

// Polls the scene every frame instead of listening for events: update() tests items and needs,
// counts the time they stay ready, and passes the result to show(). One unready frame restarts the
// count.
bool StepHint::open(SceneObject* o) { return o && o->activeInWorld() && (o->colliders().empty() || o->firstEnabledCollider()); }

bool StepHint::usable(SceneObject* o) {
    if (!open(o)) return false;
    if (o->sprite() && !o->sprite()->enabled) return false;
    const SceneButton* button = o->script<SceneButton>();
    if (!draggable(*o) && !(button && button->enabled())) return false;
    return o->engine().pressedObject() != o;
}

void StepHint::start() {
    m_shown = true;  // force the first hide to take effect
    show(false);
}

void StepHint::update() {
    bool any = false;
    for (auto& item : Items) any = any || usable(item.get());
    for (auto& need : Needs) any = any && open(need.get());
    // With no Items the hand stays hidden, whatever Needs holds.
    if (!any || engine().input().pointerHeld()) {
        m_waited = 0;
        show(false);
        return;
    }
    m_waited += engine().deltaTime();
    // At 60 frames a second the default 0.8 s is about 48 ready frames in a row.
    if (m_waited >= Delay) show(true);
}

void StepHint::show(bool on) {
    // update() asks again every frame; without this the clip would restart each time.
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
