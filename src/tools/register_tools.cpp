// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/register_scripts.h"
#include "tools/bowl_trigger.h"
#include "tools/drag.h"
#include "tools/drag_scissor.h"
#include "tools/held_shadow.h"
#include "tools/liquid_level.h"
#include "tools/slide_in.h"
#include "tools/step_hint.h"
#include "tools/trigger_sissor_cut.h"

DK_REGISTER_SCRIPTS(tools) {
    // `pos` lives in the shared base; the builder wants a member of the class itself.
    registry.add(ClassBuilder<DragScissor>().field("pos", static_cast<Vec3 DragScissor::*>(&DragHandle::pos)).build());
    registry.add(ClassBuilder<Drag>().field("pos", static_cast<Vec3 Drag::*>(&DragHandle::pos)).build());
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
    registry.add(ClassBuilder<HeldShadow>().build());
    registry.add(ClassBuilder<LiquidLevel>()
                     .field(DK_MEMBER(&LiquidLevel::Level))
                     .field(DK_MEMBER(&LiquidLevel::StepUp))
                     .field(DK_MEMBER(&LiquidLevel::StepTime))
                     .field(DK_MEMBER(&LiquidLevel::FillTime))
                     .handler(DK_MEMBER(&LiquidLevel::Rise))
                     .handler(DK_MEMBER(&LiquidLevel::FillTo))
                     .build());
    registry.add(ClassBuilder<SlideIn>()
                     .field(DK_MEMBER(&SlideIn::From))
                     .field(DK_MEMBER(&SlideIn::Time))
                     .field(DK_MEMBER(&SlideIn::Delay))
                     .field(DK_MEMBER(&SlideIn::Overshoot))
                     .field(DK_MEMBER(&SlideIn::Use))
                     .handler(DK_MEMBER(&SlideIn::Arrived))
                     .build());
}
