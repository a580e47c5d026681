// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The juicer screen: cut fruit is shown, the player adds sugar and ice, the lid slides on, the
// switch starts the juicer, and over 501 frames the juice colour fades in inside the jug while
// fruit, sugar and ice fade out. Then the glass screen takes over.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class JuiceMaking : public Script {
public:
    ObjRef IceCubes;              ///< the ice cubes (the object named "IceCubes"); inactive until the ice step
    ObjRef SugerCubes;            ///< the sugar cubes (contains "SugerCusInJug"); inactive until the sugar step
    ObjRef CutsApple;             ///< cut apple pieces, fruit code 4
    ObjRef CutsWaterMelon;        ///< fruit code 1
    ObjRef CutsBanana;            ///< fruit code 3
    ObjRef CutsOrange;            ///< fruit code 2
    ObjRef SugerButttonObj;       ///< shown when the start sequence ends
    ObjRef IceButtonObj;          ///< shown 2 s after the sugar press
    ObjRef Glasses;               ///< the glass screen, shown when the juice is done
    bool TrunJuicerWork = false;  ///< the juicer runs; the fade works only while true
    float TempA = 0;              ///< juice opacity; rises by 0.004 a frame while running
    float TempB = 0;              ///< fruit, sugar and ice opacity; falls by 0.002 a frame
    AudioRef PoruingSound;        ///< "PoringSound" (bound at start, not played here)
    AudioRef BlenderSound;        ///< "Blender": the juicer's running sound
    AudioRef puringLiquadsound;   ///< "PourGlassDrink" (bound at start, not played here)

    void start() override { startSequence(StartSequence()); }
    /// The per-frame fade (fixed steps a frame, not scaled by frame time).
    void update() override;

    TimedSequence SugerButton();  ///< sugar button: cubes drop in, the ice button follows 2 s later
    TimedSequence IceButton();    ///< ice button: cubes drop in, the lid slides on
    void turnJuicerOn();          ///< lid tween done: the switch becomes pressable
    void JuicerButton();          ///< the switch "JugButton": the juicer runs

private:
    TimedSequence StartSequence();
    void tintJuice(int32_t fruitCode);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::JuiceMaking);
