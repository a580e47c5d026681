// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fruit screen of the juice station: four buttons record the fruit to juice and hand over
// to the juicer screen. There is no way back to this screen during a visit.

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class JuiceSelections : public Script {
public:
    ObjRef JuicerMaking;     ///< the juicer screen (carries JuiceMaking), inactive while this shows
    ObjRef SelectionScreen;  ///< this fruit screen

    // Button handlers: activate the juicer, record the fruit code, hide this screen.
    void SelectwaterMelon();  ///< code 1
    void SelectOrange();      ///< code 2
    void SelectBannana();     ///< code 3
    void SelectApple();       ///< code 4

private:
    void choose(int32_t fruitCode);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::JuiceSelections);
