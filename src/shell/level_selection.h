// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level carousel: the children of its object are the pages, one shown at a time, with a
// previous and a next button that step through them.

#include <cstdint>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class Level_Selection : public Script {
public:
    UIButtonRef PreviousButton;
    UIButtonRef NextButton;

    /// Shows page `index` (every page hidden when it is outside the pages); does not move the
    /// page counter that ChangeLevel steps from.
    void SelectLevel(int32_t index);
    /// Steps the page counter by `step` (-1, +1) and shows that page.
    void ChangeLevel(int32_t step);

    int32_t currentPage() const { return currentScene; }

    void awake() override { SelectLevel(0); }

private:
    int32_t currentScene = 0;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::Level_Selection);
