// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows and hides a panel with its animator: Show switches the panel on (its default clip
// pops it in), Hide plays the hide clip, whose end event `Hidden` either tells `onHidden`
// (by handler name) or switches the panel off. Lets a consent panel go away with a
// little animation that ends in the menu's PolicyTick.

#include <string>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class PanelAnimation : public Script {
public:
    ObjRef panel;                   ///< the object shown and hidden; none = this object
    std::string hideClip = "hide";  ///< clip of this object's animator; must end in `Hidden`
    ObjRef onHidden;                ///< told `onHiddenHandler` when the hide clip ends
    std::string onHiddenHandler;
    int32_t clickEffect = -1;  ///< sound service effect played by Show and Hide; -1 none

    void Show();
    void Hide();
    void Hidden();

private:
    SceneObject* target();
    void click();
};

}  // namespace dk

DK_SCRIPT_NAME(dk::PanelAnimation);
