// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A place that takes what the child drags onto it: when one of `Accepts` touches it while the
// child is dragging it (its drag handle on), the drag handle is switched off, so the object stays
// where it touched and the station's tweens can take it over, and `OnDrop` goes to the target
// with the object's place in `Accepts`, counted from 1. Anything else passing over is left alone.

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class DropTarget : public Script {
public:
    std::vector<ObjRef> Accepts;
    ObjRef targetObject;  ///< whose scripts hear OnDrop; none = this object
    std::string OnDrop;   ///< arg: 1 for the first of Accepts, 2 for the second...

    void onContactBegin(const Contact& c) override;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::DropTarget);
