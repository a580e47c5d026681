// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/effect_player.h"

#include "shell/sound_effect.h"

namespace dk {

void EffectPlayer::PlayEffect(int32_t index) { playSoundEffect(index); }

}  // namespace dk
