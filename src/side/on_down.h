// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One thing to find in the item hunt: a UI image. A press marks it (two markers placed on it),
// hides it for 2 s and counts it; at sixteen finds the two completion objects appear.

#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class on_down : public Script {
public:
    std::vector<ObjRef> items;  ///< markers; 0 and 1 are placed and shown at a find
    UITextRef count;            ///< shows the number of finds
    ObjRef nextbtn;             ///< shown by `next`
    ObjRef comp;                ///< shown at the completion
    ObjRef mazy;                ///< shown at the completion

    /// Finds in this scene, one count for all elements.
    static int32_t value;
    static constexpr int32_t kFindsToComplete = 16;
    static constexpr float kHiddenSeconds = 2;

    void active();  ///< the element can be found again
    void next();    ///< shows the next button

    void start() override;
    void update() override;
    void onPointerDown() override;
    bool wantsPointer() const override { return true; }

private:
    static bool s_completed;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::on_down);
