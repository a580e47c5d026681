#include "game/register_scripts.h"
#include "platform/script_registry.h"
#include "tools/bowl_trigger.h"
#include "tools/drag.h"
#include "tools/drag_scissor.h"
#include "tools/held_shadow.h"
#include "tools/step_hint.h"
#include "tools/trigger_sissor_cut.h"

namespace dk {

void registerToolScripts(ScriptRegistry& registry) {
    // `pos` lives in the shared base; the builder wants a member of the class itself.
    registry.add(ClassBuilder<DragScissor>("DragScissor").field("pos", static_cast<Vec3 DragScissor::*>(&DragHandle::pos)).build());
    registry.add(ClassBuilder<Drag>("Drag").field("pos", static_cast<Vec3 Drag::*>(&DragHandle::pos)).build());
    registry.add(ClassBuilder<BowlTrigger>("BowlTrigger")
                     .field("Rack", &BowlTrigger::Rack)
                     .field("handMachine", &BowlTrigger::handMachine)
                     .field("PoruingSound", &BowlTrigger::PoruingSound)
                     .field("puringLiquadsound", &BowlTrigger::puringLiquadsound)
                     .handler("BringSuger", &BowlTrigger::BringSuger)
                     .handler("ShowRack", &BowlTrigger::ShowRack)
                     .handler("BringMilk", &BowlTrigger::BringMilk)
                     .handler("OnMilkDrag", &BowlTrigger::OnMilkDrag)
                     .handler("BringGel", &BowlTrigger::BringGel)
                     .handler("OnGelDrag", &BowlTrigger::OnGelDrag)
                     .handler("BringBetter", &BowlTrigger::BringBetter)
                     .handler("OnBetterButton", &BowlTrigger::OnBetterButton)
                     .build());
    registry.add(ClassBuilder<TriggerSissorCut>("TriggerSissorCut").build());
    registry.add(ClassBuilder<StepHint>("StepHint")
                     .field("Items", &StepHint::Items)
                     .field("Needs", &StepHint::Needs)
                     .field("Delay", &StepHint::Delay)
                     .build());
    registry.add(ClassBuilder<HeldShadow>("HeldShadow").build());
}

}  // namespace dk
