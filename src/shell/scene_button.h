// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sprite toolkit's button as the game uses it: a press sends `ActionDown` (after writing
// the button's object into GameManager::gm), a release over the button sends `ActionUp` with
// `itemNumber` (no argument when it is 0). A switched-off button takes no presses.

#include <cstdint>
#include <string>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/script.h"

namespace dk {

class SceneButton : public Script {
public:
    ObjRef targetObject;
    std::string ActionDown;
    std::string ActionUp;
    int32_t itemNumber = 0;
    float pressScale = 0.9f;  ///< look: the button shrinks while held
    std::string pressSound;   ///< look: clip played at a press (it outlives the button)

    void onPointerDown() override;
    void onPointerUp() override;
    bool wantsPointer() const override { return enabled(); }

private:
    bool m_held = false;
    Vec3 m_scale{1, 1, 1};
};

}  // namespace dk

DK_SCRIPT_NAME(dk::SceneButton);
