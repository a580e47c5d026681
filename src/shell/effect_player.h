// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays a sound-service effect from a UI binding. Scenes bind this rather than the
// SoundManager object itself, because a reloaded scene's copy of the service is gone and the
// one kept from before is reached through its instance.

#include <cstdint>

#include "platform/engine.h"
#include "platform/script.h"

namespace dk {

class EffectPlayer : public Script {
public:
    void PlayEffect(int32_t index);
};

}  // namespace dk

DK_SCRIPT_NAME(dk::EffectPlayer);
