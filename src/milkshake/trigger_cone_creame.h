// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cone's trigger: the spoon brought to it is laid on the cone, the cream appears, the
// spoon, the bowl and the cone go away, the juicer machine comes in and the fruit grid shows.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class TriggerConeCreame : public Script {
public:
    ObjRef GridFruits;  ///< the flavour buttons, shown at the end of the chain

    void onContactBegin(const Contact& c) override;

    // Tween completions.
    TimedSequence CreamOnCone();
    void RemoveBowl();
    TimedSequence BringMachine();
};

}  // namespace dk

DK_SCRIPT_NAME(dk::TriggerConeCreame);
