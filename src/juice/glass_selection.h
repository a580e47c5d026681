// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The glass screen of the juice station, shown when the juicer is done: four buttons record
// the glass and hand over to the decoration screen.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class GlassSelection : public Script {
public:
    ObjRef GlassDecoration;  ///< the decoration screen (carries Decoration), inactive while this shows
    ObjRef SelectGlass;      ///< this glass screen

    // Button handlers: record the glass, show the decoration screen, hide this screen.
    void Glass1();
    void Glass2();
    void Glass3();
    void Glass4();

private:
    void choose(int32_t glassCode);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::GlassSelection);
