// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pan on the stove and what happens in it. The milk jug dropped on it tips over the pan and
// pours; then the milk warms by itself (steam rises, the milk turns from cold white to warm
// cream). The spoon dropped on it tips its powder in, `Spoonfuls` times, each turning the pan a
// step nearer the chocolate's colour and going back to its jar. The whisk's strokes grow the
// foam. It tells `targetObject` when the milk is warm (OnWarm), the cocoa is in (OnCocoa) and
// the foam is done (OnFoam).

#include <cstdint>
#include <string>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class CookingPan : public Script {
public:
    ObjRef MilkJug;      ///< taken when dropped on the pan
    Vec2 JugPour;        ///< where the jug pours from (world)
    float JugTurn = 70;  ///< its tilt there, degrees
    ObjRef MilkStream;   ///< shown while the jug pours
    ObjRef ColdMilk;     ///< grows as the milk comes in, then fades
    ObjRef WarmMilk;     ///< shows as the milk warms
    float WarmTime = 2.5f;
    ParticleRef Steam;    ///< rises from the warm milk on
    AudioRef SteamSound;  ///< looping simmer, from the warm milk on
    ObjRef Spoon;         ///< taken when dropped on the pan
    ObjRef SpoonHeap;     ///< the powder on the spoon, hidden as it tips
    Vec2 SpoonPour;       ///< where the spoon tips (world)
    float SpoonTurn = 35;
    ObjRef Powder;  ///< one emitter a flavour: the falling powder
    ObjRef Cocoa;   ///< one layer a flavour: the chocolate, shown a spoonful at a time
    int32_t Spoonfuls = 3;
    ObjRef Whisk;  ///< whose strokes grow the foam
    ObjRef Foam;
    ParticleRef Bubbles;  ///< a few bubbles each stroke
    std::string PourClip = "pour_liquid";
    std::string SpoonClip = "spoon";
    std::string WhiskClip = "whisk";
    ObjRef targetObject;  ///< told when each part is done; none = this object
    std::string OnWarm;
    std::string OnCocoa;
    std::string OnFoam;

    void onContactBegin(const Contact& c) override;
    /// The drink runs out of the pan over `seconds` (it is being poured).
    void pourOut(float seconds);
    /// Stops the steam (the stove is off, the drink poured).
    void coolDown();

    // The whisk's gesture.
    void WhiskStroke(int32_t strokes);
    void WhiskDone();
    // Tween completion.
    void Warmed();

private:
    TimedSequence PourMilk(ObjRef jug);
    TimedSequence Spoonful(ObjRef spoon);
    int32_t m_spoonfuls = 0;
    bool m_milk = false;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::CookingPan);
