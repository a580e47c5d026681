// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scene stepping by build index, bound to the buttons of a level's end panel.

#include "platform/engine.h"
#include "platform/script.h"

namespace dk {

class nextlevel : public Script {
public:
    void next();      ///< hides the banner, then the next scene of the build
    void previous();  ///< the scene before this one in the build
    void reset();     ///< this scene again
    void home();      ///< build index 0, the main menu

private:
    void step(int delta);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::nextlevel);
