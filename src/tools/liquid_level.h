// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A liquid that rises and falls in its container (a pitcher, a glass, a shaker, a cup): the
// object sits on the container's floor and its pictures hang above it, so its y scale is the
// level (0 empty, 1 full). The level starts at `Level` and moves to a new one over a time,
// never by a jump: a step at a time (Rise, a squeeze), or poured (FillTo, pourTo).

#include <cstdint>

#include "platform/engine.h"
#include "platform/script.h"
#include "platform/tween.h"

namespace dk {

class LiquidLevel : public Script {
public:
    float Level = 0;         ///< where it is going, 0..1
    float StepUp = 0.05f;    ///< what one Rise adds
    float StepTime = 0.35f;  ///< seconds a Rise takes
    float FillTime = 2.0f;   ///< seconds a FillTo takes

    void awake() override { show(); }

    /// One step up (a squeeze), capped at full.
    void Rise();
    /// To `percent` of full over FillTime (a pour in or out).
    void FillTo(int32_t percent);
    /// To `level` (0..1) over `seconds`, eased by `ease`: a pour of a given length.
    void pourTo(float level, float seconds, Ease ease = Ease::EaseInOutSine);

private:
    void show();
};

}  // namespace dk

DK_SCRIPT_NAME(dk::LiquidLevel);
