// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shadow of a draggable object, on a child of it: shown only while the player holds the
// object, its drag handle is on and the object itself is drawn, so a lifted object reads as held.

#include "platform/engine.h"
#include "platform/script.h"

namespace dk {

class HeldShadow : public Script {
public:
    void awake() override;
    void start() override { update(); }
    void update() override;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::HeldShadow);
