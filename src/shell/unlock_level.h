// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A level button: usable once the stored progress "level" has reached its requirement. The
// button's parent carries the lock cover, hidden when the level is open.

#include <cstdint>

#include "game/register_scripts.h"
#include "platform/engine.h"
#include "platform/script.h"

namespace dk {

class UnlockLEvel : public Script {
public:
    void start() override;

    int32_t requirement() const { return levelRequirement; }

private:
    DK_REGISTERED_IN(shell);       // sets it from the scene
    int32_t levelRequirement = 0;  ///< the least stored "level" at which the button works
};

}  // namespace dk

DK_SCRIPT_NAME(dk::UnlockLEvel);
