// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A cutting spot for an item taken from a plate (an object two levels below "Plate"): the
// item is laid in place, then the tool rack shows with only its first tool usable. The spot
// takes one item.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class PateTriggerCutting : public Script {
public:
    ObjRef Rack;      ///< the tool rack; children 0 and 1 carry scene buttons
    ObjRef TouchCol;  ///< the item taken over

    void onContactBegin(const Contact& c) override;
    void ShowRack();
};

}  // namespace dk

DK_SCRIPT_NAME(dk::PateTriggerCutting);
