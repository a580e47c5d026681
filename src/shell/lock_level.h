// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stores the player's level progress ("level"), which unlocks the level buttons.

#include <cstdint>

#include "platform/engine.h"
#include "platform/script.h"

namespace dk {

class LockLevel : public Script {
public:
    /// Stores the larger of the stored progress and `level`: replaying an early level never
    /// locks the later ones again.
    void SaveLevel(int32_t level);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::LockLevel);
