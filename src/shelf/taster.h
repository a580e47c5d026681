// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The taster: at a finish a friendly bear comes in beside the drink, leans in and drinks (the
// drink's level goes down), then sits up happy, with hearts and a "mmm". It rides on the finish
// like the celebration: it starts `Delay` seconds after its cue (the first of `Watch` to show,
// or its own object showing) and waits on nothing, so the scene change keeps its frame; a visit
// cut short by the scene change simply ends with it.
//
// The level: each of `Levels` is the emptied part of one glass, drawn over its drink with its
// renderer off. The first one that shows appears while the bear sips: with a sprite animation,
// its frames (the emptied part ever deeper) play over the sips; without, the sprite (placed as it
// looks once the bear has drunk) grows down from the top of the drink.

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class Taster : public Script {
public:
    std::vector<ObjRef> Watch;
    float Delay = 1.0f;     ///< seconds from the cue to coming in
    ObjRef Bear;            ///< the character, inactive until it comes in
    ObjRef SipFace;         ///< shown while drinking
    ObjRef HappyFace;       ///< shown after
    ParticleRef Hearts;     ///< played with the happy face
    Vec3 Stand;             ///< world position the bear walks to (z kept)
    float WalkTime = 0.6f;  ///< seconds to come in
    float Lean = 12;        ///< degrees the bear leans towards the drink while sipping
    float SipTime = 1.2f;   ///< seconds of drinking
    std::vector<ObjRef> Levels;
    std::string SipSound = "sip";
    std::string HappySound = "mmm";

    void start() override;
    void update() override;
    /// Whether the visit has begun (or is over).
    bool cued() const { return m_cued; }

private:
    void Visit();
    TimedSequence Run();
    void lowerLevel();
    bool m_cued = false;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::Taster);
