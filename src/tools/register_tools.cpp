// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/register_scripts.h"
#include "tools/bowl_trigger.h"
#include "tools/drag.h"
#include "tools/drag_scissor.h"
#include "tools/held_shadow.h"
#include "tools/step_hint.h"
#include "tools/trigger_sissor_cut.h"

// Describes the tool scripts to the registry, one builder per class, with the fields and handlers
// each one exposes. Classes without either are added bare.
DK_REGISTER_SCRIPTS(tools) {
    // `pos` lives in the shared base; the builder wants a member of the class itself.
    registry.add(ClassBuilder<DragScissor>().field("pos", static_cast<Vec3 DragScissor::*>(&DragHandle::pos)).build());
    // Even &Drag::pos would have the type Vec3 DragHandle::*, because the member is declared in
    // the base; the cast gives it the derived class's type.
    registry.add(ClassBuilder<Drag>().field("pos", static_cast<Vec3 Drag::*>(&DragHandle::pos)).build());
    // The pour sequence reaches these handlers through strings: the flour's tween ends by calling
    // "BringSuger", whose own tween ends by calling "ShowRack". The compiler doesn't match those
    // strings to methods, so a rename must also change the pour table or the deliver() calls.
    registry.add(ClassBuilder<BowlTrigger>()
                     .field(DK_MEMBER(&BowlTrigger::Rack))
                     .field(DK_MEMBER(&BowlTrigger::handMachine))
                     .field(DK_MEMBER(&BowlTrigger::PoruingSound))
                     .field(DK_MEMBER(&BowlTrigger::puringLiquadsound))
                     .handler(DK_MEMBER(&BowlTrigger::BringSuger))
                     .handler(DK_MEMBER(&BowlTrigger::ShowRack))
                     .handler(DK_MEMBER(&BowlTrigger::BringMilk))
                     .handler(DK_MEMBER(&BowlTrigger::OnMilkDrag))
                     .handler(DK_MEMBER(&BowlTrigger::BringGel))
                     .handler(DK_MEMBER(&BowlTrigger::OnGelDrag))
                     .handler(DK_MEMBER(&BowlTrigger::BringBetter))
                     .handler(DK_MEMBER(&BowlTrigger::OnBetterButton))
                     .build());
    registry.add(ClassBuilder<TriggerSissorCut>().build());
    registry.add(ClassBuilder<StepHint>()
                     .field(DK_MEMBER(&StepHint::Items))
                     .field(DK_MEMBER(&StepHint::Needs))
                     .field(DK_MEMBER(&StepHint::Delay))
                     .build());
    // Needs no fields, since it finds the held object as its parent.
    registry.add(ClassBuilder<HeldShadow>().build());
}
