// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/register_scripts.h"
#include "milkshake/make_milk_shake.h"
#include "milkshake/pate_trigger_cutting.h"
#include "milkshake/trigger_cone_creame.h"
#include "milkshake/trigger_fruits.h"
#include "milkshake/trigger_glass_juice.h"

// Makes the milkshake station's five script classes known to the registry, with one ClassBuilder
// chain for each class. A chain lists data members through field and, through handler, the methods
// that button presses and finished tweens lead to, which carry the recipe from step to step.
// Overridden callbacks such as update and onContactBegin are not listed, and neither are private
// helpers. A public member added to one of these classes is not registered until its chain names
// it too.
DK_REGISTER_SCRIPTS(milkshake) {
    // The state of both fades is listed beside the scene references: the flags BetterWork and
    // JucierWork and the four alphas they work with. BetterOn returns a TimedSequence while the
    // other handlers here return nothing, yet all go through the same call.
    registry.add(ClassBuilder<MakeMilkShake>()
                     .field(DK_MEMBER(&MakeMilkShake::part))
                     .field(DK_MEMBER(&MakeMilkShake::Rack))
                     .field(DK_MEMBER(&MakeMilkShake::BetterWork))
                     .field(DK_MEMBER(&MakeMilkShake::TempA))
                     .field(DK_MEMBER(&MakeMilkShake::TempB))
                     .field(DK_MEMBER(&MakeMilkShake::Oranges))
                     .field(DK_MEMBER(&MakeMilkShake::Strawberry))
                     .field(DK_MEMBER(&MakeMilkShake::PineAple))
                     .field(DK_MEMBER(&MakeMilkShake::PoruingSound))
                     .field(DK_MEMBER(&MakeMilkShake::BlenderSound))
                     .field(DK_MEMBER(&MakeMilkShake::puringLiquadsound))
                     .field(DK_MEMBER(&MakeMilkShake::JucierWork))
                     .field(DK_MEMBER(&MakeMilkShake::TempJuice1))
                     .field(DK_MEMBER(&MakeMilkShake::TempReadyJuice))
                     .handler(DK_MEMBER(&MakeMilkShake::ScissorOn))
                     .handler(DK_MEMBER(&MakeMilkShake::KnifeOn))
                     .handler(DK_MEMBER(&MakeMilkShake::BetterOn))
                     .handler(DK_MEMBER(&MakeMilkShake::OrangeJuiceMake))
                     .handler(DK_MEMBER(&MakeMilkShake::StrawBerryJuiceMake))
                     .handler(DK_MEMBER(&MakeMilkShake::PineAppleJuiceMake))
                     .handler(DK_MEMBER(&MakeMilkShake::JucieOn))
                     .handler(DK_MEMBER(&MakeMilkShake::RemoveBowl))
                     .handler(DK_MEMBER(&MakeMilkShake::BringSpoon))
                     .handler(DK_MEMBER(&MakeMilkShake::DragSpoon))
                     .handler(DK_MEMBER(&MakeMilkShake::onJugMachine))
                     .handler(DK_MEMBER(&MakeMilkShake::JugDrag))
                     .build());
    // RemoveBowl is also a handler name in MakeMilkShake. Each chain binds the method of its own
    // class, so a change to one leaves the other as it was.
    registry.add(ClassBuilder<TriggerConeCreame>()
                     .field(DK_MEMBER(&TriggerConeCreame::GridFruits))
                     .handler(DK_MEMBER(&TriggerConeCreame::CreamOnCone))
                     .handler(DK_MEMBER(&TriggerConeCreame::RemoveBowl))
                     .handler(DK_MEMBER(&TriggerConeCreame::BringMachine))
                     .build());
    registry.add(ClassBuilder<PateTriggerCutting>()
                     .field(DK_MEMBER(&PateTriggerCutting::Rack))
                     .field(DK_MEMBER(&PateTriggerCutting::TouchCol))
                     .handler(DK_MEMBER(&PateTriggerCutting::ShowRack))
                     .build());
    // CutterPlate is listed although no code reads it, because scenes set it.
    registry.add(ClassBuilder<TriggerFruits>()
                     .field(DK_MEMBER(&TriggerFruits::ShowCut))
                     .field(DK_MEMBER(&TriggerFruits::CutterPlate))
                     .handler(DK_MEMBER(&TriggerFruits::ShowCutFruit))
                     .build());
    // The class has no data members, and its one sequence is private and started from within, so
    // the chain has nothing to list.
    registry.add(ClassBuilder<TriggerGlassJuice>().build());
}
