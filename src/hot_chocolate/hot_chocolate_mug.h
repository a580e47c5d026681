// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chosen mug and its drink. The pan dropped on it tips over it and pours (a stream of the
// flavour's colour, the mug filling, sparkles) and goes back on the stove. Then the toppings:
// the piping bag's path leaves cream (a squirt every `CreamEvery` percent) that settles into a
// neat swirl at the end, each tap on the marshmallow bowl drops the next marshmallow onto the
// cream, each shake of the shaker sprinkles and shows more sprinkles on the cream. It tells `targetObject` when the drink is
// poured (OnPoured), the cream is on (OnCream), the marshmallows are in (OnMarshmallows) and
// the sprinkles are done (OnSprinkles).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class HotChocolateMug : public Script {
public:
    ObjRef Pan;            ///< taken when dropped on the mug
    Vec2 PanPour;          ///< where the pan pours from (world)
    float PanTurn = -50;   ///< its tilt there, degrees
    ObjRef Stream;         ///< shown while the pan pours (its children: one stream a flavour)
    ObjRef Fill;           ///< grows as the drink comes in (its children: one drink a flavour)
    ParticleRef Sparkles;  ///< when the mug is full
    std::string PourClip = "pour_liquid";
    std::string FullClip = "complete";
    std::string CreamClip = "cream";
    int32_t CreamEvery = 12;           ///< percent of the cream's path between squirts
    ParticleRef CreamPuff;             ///< when the cream is done
    ObjRef CreamTop;                   ///< the swirl the piped cream settles into
    std::vector<ObjRef> Marshmallows;  ///< dropped in this order, one a tap
    float DropHeight = 1.6f;           ///< how far above its place a marshmallow starts (the mug's units)
    ObjRef Puff;                       ///< its particles play where a marshmallow lands
    std::string DropClip = "pop";
    ObjRef Shaker;                    ///< whose strokes show the sprinkles
    ObjRef Sprinkles;                 ///< the sprinkles lying on the cream
    std::vector<ParticleRef> Shower;  ///< sprinkles falling, each stroke
    std::string ShakeClip = "shake";
    ObjRef targetObject;  ///< told when each part is done; none = this object
    std::string OnPoured;
    std::string OnCream;
    std::string OnMarshmallows;
    std::string OnSprinkles;

    void onContactBegin(const Contact& c) override;

    // The piping bag's path.
    void CreamProgress(int32_t percent);
    void CreamDone();
    // The marshmallow bowl's button.
    TimedSequence DropMarshmallow();
    // The shaker's gesture.
    void SprinkleStroke(int32_t strokes);
    void SprinklesDone();

private:
    TimedSequence PourIn(ObjRef pan);
    int32_t m_squirts = 0;
    size_t m_dropped = 0;
    bool m_poured = false;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::HotChocolateMug);
