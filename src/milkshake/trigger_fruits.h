// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole fruit: the knife ("Knifes") dragged onto it makes a short stroke, the fruit is
// replaced by its cut pieces and the knife jumps to its resting place.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class TriggerFruits : public Script {
public:
    ObjRef ShowCut;      ///< the knife that made the cut
    ObjRef CutterPlate;  ///< set by the scene, read by nothing

    void onContactBegin(const Contact& c) override;
    void ShowCutFruit();
};

}  // namespace dk

DK_SCRIPT_NAME(dk::TriggerFruits);
