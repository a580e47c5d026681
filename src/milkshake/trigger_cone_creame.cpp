// SPDX-License-Identifier: GPL-3.0-or-later
#include "milkshake/trigger_cone_creame.h"

#include "platform/scene_object.h"
#include "tools/drag_scissor.h"
#include "tools/object_ops.h"

namespace dk {

namespace {
// Every tween of the cone: a linear move in the parent's space, 0.5 s after 0.1 s.
TweenRequest move(SceneObject& o) { return TweenRequest::move(o).setTime(0.5f).setDelay(0.1f).linear().localSpace(); }
}  // namespace

// Only the object named "Spoon" starts the chain. Its drag handle is switched off so that the
// finger does not compete with the tween.
void TriggerConeCreame::onContactBegin(const Contact& c) {
    SceneObject& spoon = c.other;
    if (spoon.name() != "Spoon") return;
    ops::setRenderer(find("PuttCreamhand"), false);
    tween(move(spoon).setX(3.61f).setY(0.67f).then("CreamOnCone", object()));
    ops::setScript<DragScissor>(&spoon, false);
}

TimedSequence TriggerConeCreame::CreamOnCone() {
    ops::setActive(object().child(0), true);
    co_await wait(0.2f);
    // The cream shows for 0.2 s before the spoon is sent away.
    if (SceneObject* spoon = find("Spoon")) tween(move(*spoon).setX(-10).then("RemoveBowl", object()));
}

void TriggerConeCreame::RemoveBowl() {
    if (SceneObject* bowl = find("Bowl")) tween(move(*bowl).setX(-10));
    // Only the cone's move carries the completion, so without a cone the machine is not brought
    // in.
    if (SceneObject* cone = find("Cone")) tween(move(*cone).setX(7).then("BringMachine", object()));
}

TimedSequence TriggerConeCreame::BringMachine() {
    if (SceneObject* machine = find("JuicerMachine")) tween(move(*machine).setX(0.23f).setY(-0.4f));
    // The machine's move ends after 0.6 s (0.1 + 0.5), so it stands for about 0.4 s before the
    // flavours appear.
    co_await wait(1.0f);
    ops::setActive(GridFruits.get(), true);
}

}  // namespace dk
