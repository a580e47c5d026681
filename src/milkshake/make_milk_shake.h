// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The milkshake station's controller: opens the station, runs the two per-frame colour fades
// (the bowl being mixed, the jug being blended) and holds the station's button handlers and the
// tween completions that chain the recipe. It keeps no step counter: what comes next follows
// from which objects, drag handles and scene buttons are switched on.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class MakeMilkShake : public Script {
public:
    ParticleRef part;         ///< played when mixing starts and when the jug is handed over
    ObjRef Rack;              ///< the tool rack, hidden when a tool is taken from it
    bool BetterWork = false;  ///< the mixing fade runs
    float TempA = 0;          ///< alpha of the mixed layer
    float TempB = 1;          ///< alpha of the flour, sugar and water layers
    ObjRef Oranges;
    ObjRef Strawberry;
    ObjRef PineAple;
    AudioRef PoruingSound;
    AudioRef BlenderSound;
    AudioRef puringLiquadsound;
    bool JucierWork = false;   ///< the blending fade runs
    float TempJuice1 = 1;      ///< alpha of the fruit pieces and the milk in the jug
    float TempReadyJuice = 0;  ///< alpha of the blended milkshake

    void start() override;
    void update() override;

    // Button handlers.
    void ScissorOn();
    void KnifeOn();
    TimedSequence BetterOn();
    void OrangeJuiceMake();
    void StrawBerryJuiceMake();
    void PineAppleJuiceMake();
    void JucieOn();
    void RemoveBowl();

    // Tween completions.
    void BringSpoon();
    void DragSpoon();
    void onJugMachine();
    void JugDrag();

private:
    void takeTool(const char* name);
    void chooseFlavour(int32_t juiceno, const ObjRef& fruit);
    /// The nine fruit-piece sprites in the jug, in fade order.
    template <class F> void forEachPiece(F f);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::MakeMilkShake);
