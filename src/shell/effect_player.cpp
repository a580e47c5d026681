#include "shell/effect_player.h"

#include "shell/sound_manager.h"

namespace dk {

void EffectPlayer::PlayEffect(int32_t index) {
    if (SoundManager* s = SoundManager::live()) s->PlayEffect_Instance(index);
}

}  // namespace dk
