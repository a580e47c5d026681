// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A packet's closed top strip ("FlourSide", "SugerSide"). Scissors dragged onto it run along
// the cut by themselves, vanish, the strip is removed and the packet becomes draggable.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class TriggerSissorCut : public Script {
public:
    void onContactBegin(const Contact& c) override;

private:
    TimedSequence Cut(ObjRef tool);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::TriggerSissorCut);
