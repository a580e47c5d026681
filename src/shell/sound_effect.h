// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays one of the sound service's effects by index (0 click, 1 select or found, 2 completion)
// on the live SoundManager. Without one (a scene started on its own, a test fixture) nothing
// plays: the sound is a nicety, never a reason to stop.

#include <cstdint>

namespace dk {

void playSoundEffect(int32_t index);

}  // namespace dk
