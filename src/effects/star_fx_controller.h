// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A star effect: reveals `ea` of its stars one after another, one every `delay` seconds, then
// ends with the stars left showing. The down-arrow key starts it again.

#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class starFxController : public Script {
public:
    std::vector<ObjRef> starFX;  ///< the stars in the order they appear; at least three
    int32_t ea = 0;              ///< stars to reveal
    int32_t currentEa = 0;       ///< stars revealed so far in this run
    float delay = 0;             ///< seconds between two reveals
    float currentDelay = 0;      ///< seconds left until the next reveal
    bool isEnd = false;

    /// The star effect created last, or nullptr when it is gone.
    static starFxController* myStarFxController();

    void Reset();

    ~starFxController() override;
    void awake() override;
    void start() override { Reset(); }
    void update() override;

private:
    void revealStep();
    static starFxController* s_last;  // cleared when that controller goes
};

}  // namespace dk

DK_SCRIPT_NAME(dk::starFxController);
