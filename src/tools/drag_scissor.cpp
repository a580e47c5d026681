// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/drag_scissor.h"

#include "platform/scene_object.h"
#include "tools/object_ops.h"

namespace dk {

// Shows and hides hint hands by the held object's name, through the hooks DragHandle calls before
// it asks whether it is switched on.
bool DragScissor::isIngredient() const {
    const std::string& n = object().name();
    return n == "Flour" || n == "Suger" || n == "MilkPack" || n == "Gel";
}

void DragScissor::pressRules() {
    if (isIngredient()) {
        ops::setRenderer(find("Hand2"), true);
        ops::setAnimator(find("Hand2"), true);
    }
    if (object().name() == "Jug") ops::setActive(ops::childOf(find("GlassHands"), 0), true);
}

void DragScissor::releaseRules() {
    if (isIngredient()) {
        // Runs even when the bowl switched the handle off mid-drag, so the hand does not linger
        // over the pour.
        ops::setRenderer(find("Hand2"), false);
        ops::setAnimator(find("Hand2"), false);
    }
}

}  // namespace dk
