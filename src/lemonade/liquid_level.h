// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A liquid that rises and falls in its container: the object sits on the container's floor and
// its pictures hang above it, so its y scale is the level (0 empty, 1 full). The level starts
// at `Level` and moves to a new one over a short time, never by a jump.

#include <cstdint>

#include "platform/engine.h"
#include "platform/script.h"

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

private:
    void moveTo(float level, float seconds);
    void show();
};

}  // namespace dk

DK_SCRIPT_NAME(dk::LiquidLevel);
