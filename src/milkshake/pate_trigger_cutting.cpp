// SPDX-License-Identifier: GPL-3.0-or-later
#include "milkshake/pate_trigger_cutting.h"

#include "platform/scene_object.h"
#include "shell/scene_button.h"
#include "tools/drag_scissor.h"
#include "tools/object_ops.h"

namespace dk {

// Takes over the first item that has "Plate" as its grandparent and ignores other contacts.
// Switching off the spot's own collider and the item's drag handle leaves the item to the tween,
// whose end calls ShowRack.
void PateTriggerCutting::onContactBegin(const Contact& c) {
    SceneObject& item = c.other;
    SceneObject* parent = item.parent();
    SceneObject* grandparent = parent ? parent->parent() : nullptr;
    if (!grandparent || grandparent->name() != "Plate") return;
    TouchCol = ObjRef(&item);
    ops::setBoxCollider(&object(), false);
    ops::setScript<DragScissor>(&item, false);
    tween(TweenRequest::move(item).setX(-2.7f).setY(0.18f).setTime(0.5f).setDelay(0.1f).linear().localSpace().then("ShowRack", object()));
}

void PateTriggerCutting::ShowRack() {
    SceneObject* rack = Rack.get();
    ops::setActive(rack, true);
    // Of these two tools, only child 0 reacts to a press, although both are shown.
    ops::setScript<SceneButton>(ops::childOf(rack, 1), false);
    ops::setScript<SceneButton>(ops::childOf(rack, 0), true);
}

}  // namespace dk
