// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/held_shadow.h"

#include "platform/scene_object.h"
#include "tools/drag_handle.h"

namespace dk {

// The object this shadow belongs to needs no second, soft one from the front end.
void HeldShadow::awake() {
    if (SceneObject* holder = object().parent(); holder && holder->sprite()) holder->sprite()->heldShadow = false;
}

void HeldShadow::update() {
    Sprite* shadow = object().sprite();
    if (!shadow) return;
    SceneObject* held = object().parent();
    if (!held || held != engine().pressedObject() || !draggable(*held)) {
        shadow->enabled = false;
        return;
    }
    // Hidden but held (the scissors after a cut, a cut fruit): no shadow of what is not drawn.
    shadow->enabled = !held->sprite() || held->sprite()->enabled;
}

}  // namespace dk
