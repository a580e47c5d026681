// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drag handle every script of the game switches on and off. Besides the shared mechanics it
// shows hint figures while certain objects are held: the bowl's hand "Hand2" for the flour and
// sugar packets, the milk pack and the gel, and the glass's hand for the jug.

#include "tools/drag_handle.h"

namespace dk {

class DragScissor : public DragHandle {
protected:
    bool switchedOn() const override {
        const DragScissor* first = object().script<DragScissor>();
        return first && first->enabled();
    }
    void pressRules() override;
    void releaseRules() override;

private:
    bool isIngredient() const;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::DragScissor);
