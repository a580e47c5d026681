// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/back_key_scene.h"

#include "shell/sound_effect.h"

namespace dk {

// Turns a back press into a scene load unless a tagged object is found; the tag search runs only
// when the key was pressed.
bool backKeyGoesUp(Engine& engine) { return engine.input().backPressed() && engine.findAllWithTag(kHoldsBackKeyTag).empty(); }

void BackKeyScene::update() {
    if (sceneName.empty() || !backKeyGoesUp(engine())) return;
    if (clickEffect >= 0) playSoundEffect(clickEffect);
    engine().loadScene(sceneName);
}

}  // namespace dk
