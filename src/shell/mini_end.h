// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of a level: shows its end panel.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class MiniEnd : public Script {
public:
    ObjRef panel;

    void gameover();
};

}  // namespace dk

DK_SCRIPT_NAME(dk::MiniEnd);
