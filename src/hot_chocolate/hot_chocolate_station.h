// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hot chocolate station's controller: the choice of mug (and so of flavour), each tool
// brought in when the step before it is answered, and the finish. The pan and the mug do the
// cooking and tell it when their part is done; it keeps no step counter beyond the flavour.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class HotChocolateStation : public Script {
public:
    std::vector<ObjRef> ChoiceMugs;   ///< the mugs to choose from, in flavour order
    std::vector<ObjRef> FlavourSets;  ///< objects with one child a flavour: the chosen one shows
    ObjRef Mug;                       ///< the drink's mug, shown in the chosen mug's place
    Vec2 MugPlace;                    ///< where it waits for the drink
    Vec2 MugStage;                    ///< where it stands for the toppings
    float MugStageScale = 1.5f;
    ObjRef Stove;  ///< its StoveBurner shows the heat
    ObjRef Knob;   ///< switched on once the mug is chosen; its detents are the heat
    ObjRef Pan;
    ParticleRef Sparkles;  ///< when the mug is chosen
    // The tools, each a SlideIn brought in at its step and sent out after it.
    ObjRef MilkJug;
    ObjRef CocoaJar;
    ObjRef Spoon;
    ObjRef Whisk;
    ObjRef CreamBag;
    ObjRef MarshmallowBowl;
    ObjRef Shaker;
    ObjRef Finished;           ///< shown at the finish: the celebration's cue
    ParticleRef MugSteam;      ///< rises from the finished drink
    float ReturnDelay = 6.5f;  ///< seconds from the finish to the selection screen

    /// The chosen flavour, 1..3; 0 before the choice.
    int32_t flavour() const { return m_flavour; }

    // The choice mugs' buttons.
    void ChooseMug();
    // The knob.
    void StoveStep(int32_t detent);
    void StoveOn();
    // What the pan and the mug say.
    void AfterMilk();
    void AfterCocoa();
    void AfterWhisk();
    void AfterPour();
    void AfterCream();
    void AfterMarshmallows();
    void AfterSprinkles();
    // Tween completions and delayed calls.
    void ChoicesGone();
    void MugPlaced();
    void MugStaged();
    void BackToSelection();

private:
    void bringIn(const ObjRef& tool);
    void sendOut(const ObjRef& tool);
    int32_t m_flavour = 0;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::HotChocolateStation);
