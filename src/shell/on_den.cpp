// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/on_den.h"

namespace dk {

void OnDen::awake() {
    if (IsSoundCreated) return;
    engine().log("created");
    SceneObject& bg = engine().createObject("SoundBG");
    AudioSource& src = bg.addAudio();
    src.playOnAwake = true;
    src.loop = true;
    src.priority = 245;
    src.volume = 0.2f;
    src.clip = "Sounds/" + SoundName;
    // Background sound, not an effect: it follows the music switch, not the sound switch.
    src.category = SoundCategory::Music;
    src.play();
    bg.keepAcrossLoads();
    IsSoundCreated = true;
}

}  // namespace dk
