#include "tools/held_shadow.h"

#include "platform/scene_object.h"
#include "tools/drag.h"
#include "tools/drag_scissor.h"

namespace dk {

void HeldShadow::update() {
    Sprite* shadow = object().sprite();
    if (!shadow) return;
    SceneObject* held = object().parent();
    bool on = held && held == engine().pressedObject();
    if (on) {
        const DragScissor* a = held->script<DragScissor>();
        const Drag* b = held->script<Drag>();
        on = (a && a->enabled()) || (b && b->enabled());
        // Hidden but held (the scissors after a cut, a cut fruit): no shadow of what is not drawn.
        if (held->sprite() && !held->sprite()->enabled) on = false;
    }
    shadow->enabled = on;
}

}  // namespace dk
