// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/sound_effect.h"

#include "shell/sound_manager.h"

namespace dk {

// Looks up the live service at each call, so no stale pointer is kept.
void playSoundEffect(int32_t index) {
    if (SoundManager* s = SoundManager::live()) s->PlayEffect_Instance(index);
}

}  // namespace dk
