#include "tools/step_hint.h"

#include "platform/scene_object.h"
#include "shell/scene_button.h"
#include "tools/drag.h"
#include "tools/drag_scissor.h"

namespace dk {

bool StepHint::ready(SceneObject* o) {
    if (!o || !o->activeInWorld()) return false;
    if (o->sprite() && !o->sprite()->enabled) return false;
    if (!o->colliders().empty() && !o->firstEnabledCollider()) return false;
    if (auto* h = o->script<DragScissor>(); h && !h->enabled()) return false;
    if (auto* h = o->script<Drag>(); h && !h->enabled()) return false;
    if (auto* b = o->script<SceneButton>(); b && !b->enabled()) return false;
    return o->engine().pressedObject() != o;
}

void StepHint::start() {
    m_shown = true;  // force the first hide to take effect
    show(false);
}

void StepHint::update() {
    bool any = false;
    for (auto& item : Items) any = any || ready(item.get());
    for (auto& need : Needs) any = any && ready(need.get());
    if (!any || engine().input().pointerHeld()) {
        m_waited = 0;
        show(false);
        return;
    }
    m_waited += engine().deltaTime();
    if (m_waited >= Delay) show(true);
}

void StepHint::show(bool on) {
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
