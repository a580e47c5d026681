// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain drag handle: follow the pointer while held, home on release. No script refers to
// it; scenes attach it to things a child may push around (the cut fruit pieces, say).

#include "tools/drag_handle.h"

namespace dk {

class Drag : public DragHandle {
protected:
    bool switchedOn() const override {
        const Drag* first = object().script<Drag>();
        return first && first->enabled();
    }
};

}  // namespace dk

DK_SCRIPT_NAME(dk::Drag);
