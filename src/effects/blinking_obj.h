// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Standing animation: the object's own renderer blinks, visible and hidden for BlinkingSpeed
// seconds each, while IsBlinking holds at the start of a cycle.

#include "platform/engine.h"
#include "platform/script.h"

namespace dk {

class BlinkingObj : public Script {
public:
    float BlinkingSpeed = 0;  ///< seconds of the visible phase and of the hidden phase
    bool IsBlinking = false;  ///< read at the start of every cycle

    /// One blink cycle; at its end it starts the next one.
    TimedSequence Blinker();

    void start() override { startSequence(Blinker()); }
    void onEnable() override { startSequence(Blinker()); }

private:
    void setRenderer(bool on);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::BlinkingObj);
