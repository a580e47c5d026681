// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's choices, carried from the script that records them to the scripts that act on
// them, across scenes. One for the whole run; created on first use and never reset.

#include <cstdint>

#include "platform/refs.h"

namespace dk {

class GameManager {
public:
    static GameManager& Instance();

    ObjRef gm;                ///< object of the scene button pressed last
    int32_t Juiceno = 0;      ///< milkshake flavour: 1 orange, 2 strawberry, 3 pineapple
    int32_t JuiceToMake = 0;  ///< juice fruit: 1 watermelon, 2 orange, 3 banana, 4 apple
    int32_t GlassNo = 0;      ///< glass chosen, 1-4

    /// Tests only: a fresh state, as at the start of a run.
    static void resetForTests();
};

}  // namespace dk
