#include "game/register_scripts.h"
#include "milkshake/make_milk_shake.h"
#include "milkshake/pate_trigger_cutting.h"
#include "milkshake/trigger_cone_creame.h"
#include "milkshake/trigger_fruits.h"
#include "milkshake/trigger_glass_juice.h"
#include "platform/script_registry.h"

namespace dk {

void registerMilkshakeScripts(ScriptRegistry& registry) {
    registry.add(ClassBuilder<MakeMilkShake>("MakeMilkShake")
                     .field("part", &MakeMilkShake::part)
                     .field("Rack", &MakeMilkShake::Rack)
                     .field("BetterWork", &MakeMilkShake::BetterWork)
                     .field("TempA", &MakeMilkShake::TempA)
                     .field("TempB", &MakeMilkShake::TempB)
                     .field("Oranges", &MakeMilkShake::Oranges)
                     .field("Strawberry", &MakeMilkShake::Strawberry)
                     .field("PineAple", &MakeMilkShake::PineAple)
                     .field("PoruingSound", &MakeMilkShake::PoruingSound)
                     .field("BlenderSound", &MakeMilkShake::BlenderSound)
                     .field("puringLiquadsound", &MakeMilkShake::puringLiquadsound)
                     .field("JucierWork", &MakeMilkShake::JucierWork)
                     .field("TempJuice1", &MakeMilkShake::TempJuice1)
                     .field("TempReadyJuice", &MakeMilkShake::TempReadyJuice)
                     .handler("ScissorOn", &MakeMilkShake::ScissorOn)
                     .handler("KnifeOn", &MakeMilkShake::KnifeOn)
                     .handler("BetterOn", &MakeMilkShake::BetterOn)
                     .handler("OrangeJuiceMake", &MakeMilkShake::OrangeJuiceMake)
                     .handler("StrawBerryJuiceMake", &MakeMilkShake::StrawBerryJuiceMake)
                     .handler("PineAppleJuiceMake", &MakeMilkShake::PineAppleJuiceMake)
                     .handler("JucieOn", &MakeMilkShake::JucieOn)
                     .handler("RemoveBowl", &MakeMilkShake::RemoveBowl)
                     .handler("BringSpoon", &MakeMilkShake::BringSpoon)
                     .handler("DragSpoon", &MakeMilkShake::DragSpoon)
                     .handler("onJugMachine", &MakeMilkShake::onJugMachine)
                     .handler("JugDrag", &MakeMilkShake::JugDrag)
                     .build());
    registry.add(ClassBuilder<TriggerConeCreame>("TriggerConeCreame")
                     .field("GridFruits", &TriggerConeCreame::GridFruits)
                     .handler("CreamOnCone", &TriggerConeCreame::CreamOnCone)
                     .handler("RemoveBowl", &TriggerConeCreame::RemoveBowl)
                     .handler("BringMachine", &TriggerConeCreame::BringMachine)
                     .build());
    registry.add(ClassBuilder<PateTriggerCutting>("PateTriggerCutting")
                     .field("Rack", &PateTriggerCutting::Rack)
                     .field("TouchCol", &PateTriggerCutting::TouchCol)
                     .handler("ShowRack", &PateTriggerCutting::ShowRack)
                     .build());
    registry.add(ClassBuilder<TriggerFruits>("TriggerFruits")
                     .field("ShowCut", &TriggerFruits::ShowCut)
                     .field("CutterPlate", &TriggerFruits::CutterPlate)
                     .handler("ShowCutFruit", &TriggerFruits::ShowCutFruit)
                     .build());
    registry.add(ClassBuilder<TriggerGlassJuice>("TriggerGlassJuice").build());
}

}  // namespace dk
