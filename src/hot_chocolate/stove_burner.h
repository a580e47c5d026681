// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stove's heat as the child sees it: the glow under the pan and the panel's lamp brighten
// with each detent of the knob; lit, the glow pulses softly and a few warm sparks rise; off,
// both fade out.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class StoveBurner : public Script {
public:
    ObjRef Glow;         ///< the burner's glow (its animator pulses it while lit)
    ObjRef Lamp;         ///< the panel's lamp
    ParticleRef Sparks;  ///< played when the stove is fully on

    /// `fraction` of full heat, 0..1: the glow and the lamp fade to it.
    void setHeat(float fraction);
    /// Full heat reached.
    void light();
    /// Switched off.
    void off();

private:
    void fadeTo(const ObjRef& o, float alpha);
    void pulse(bool on);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::StoveBurner);
