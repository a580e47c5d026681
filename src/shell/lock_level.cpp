// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/lock_level.h"

namespace dk {

// Reads before writing so progress never drops: stored 5, level 3 keeps 5.
void LockLevel::SaveLevel(int32_t level) {
    int32_t stored = engine().storedInt("level", 0);
    engine().storeInt("level", level > stored ? level : stored);
}

}  // namespace dk
