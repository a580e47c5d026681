#pragma once
// The back key on a screen without an exit panel: a click, then back to `sceneName` (the
// selection screen goes home to the main menu this way).

#include <cstdint>
#include <string>

#include "platform/engine.h"
#include "platform/script.h"

namespace dk {

class BackKeyScene : public Script {
public:
    std::string sceneName;
    int32_t clickEffect = 0;  ///< sound service effect; -1 none

    void update() override;
};

}  // namespace dk

DK_SCRIPT_NAME(dk::BackKeyScene);
