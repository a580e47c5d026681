// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens a scene by name: the handler a level button's ActionUp names (a scene button passes
// only a number, and the activities are better named than counted).

#include <string>

#include "platform/engine.h"
#include "platform/script.h"

namespace dk {

class OpenScene : public Script {
public:
    std::string sceneName;

    void Open();
};

}  // namespace dk

DK_SCRIPT_NAME(dk::OpenScene);
