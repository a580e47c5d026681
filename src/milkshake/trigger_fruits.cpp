// SPDX-License-Identifier: GPL-3.0-or-later
#include "milkshake/trigger_fruits.h"

#include "platform/scene_object.h"
#include "tools/drag_scissor.h"
#include "tools/object_ops.h"

namespace dk {

// Reacts only to "Knifes": its dragging stops, a tween makes the stroke, and ShowCutFruit finishes
// the cut. The knife is kept in ShowCut because that handler receives no argument.
void TriggerFruits::onContactBegin(const Contact& c) {
    SceneObject& knife = c.other;
    if (knife.name() != "Knifes") return;
    ops::setScript<DragScissor>(&knife, false);
    ShowCut = ObjRef(&knife);
    tween(TweenRequest::move(knife).setX(0.2f).setY(-1.14f).setTime(0.2f).setDelay(0.1f).linear().localSpace().then("ShowCutFruit",
                                                                                                                    object()));
}

void TriggerFruits::ShowCutFruit() {
    SceneObject* knife = ShowCut.get();
    if (knife) knife->setWorldPosition({0.4f, 1.4f, 0});
    ops::setActive(object().child(0), true);
    // Only the renderer is switched off, since deactivating the fruit would hide the cut pieces,
    // which are its child.
    ops::setRenderer(&object(), false);
    ops::setScript<DragScissor>(ops::childOf(knife, 0), true);
}

}  // namespace dk
