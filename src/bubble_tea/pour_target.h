// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A container that something is poured into: the shaker takes the teapot and the milk jug
// dropped on it, the cup takes the shaker when the station pours it. The jug is taken when it
// arrives dragged (its drag handle on) or when told (PourNow): it goes to its pouring place
// (`PourAt` from this object), tilts, its `Stream` shows while `Sound` plays and the `Level`
// (a pivot at the bottom of the fill) rises to `LevelTo`; `Fade`, if set, fades in with it.
// Then the jug stands up again and OnPoured goes to `targetObject`. One pour a target.

#include <string>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class PourTarget : public Script {
public:
    ObjRef Jug;               ///< what is poured in
    ObjRef Stream;            ///< shown while pouring (the jug's stream)
    ObjRef Level;             ///< scaled up on y as the level rises
    float LevelTo = 1;        ///< the level's y scale when full
    ObjRef Fade;              ///< faded in while pouring (the milk's swirl), if any
    AudioRef Sound;           ///< the pouring sound
    Vec2 PourAt{1.2f, 1.6f};  ///< the jug's place while pouring, from this object
    float Tilt = 60;          ///< degrees the jug leans while pouring
    float PourTime = 1.6f;    ///< seconds of pouring
    ObjRef targetObject;      ///< who hears OnPoured
    std::string OnPoured;

    void onContactBegin(const Contact& c) override;
    /// Pours the jug now, wherever it is, unless this target has had its pour.
    void PourNow();
    bool poured() const { return m_taken; }

private:
    TimedSequence Pour();
    bool m_taken = false;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::PourTarget);
