// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/back_key_scene.h"

#include "shell/sound_effect.h"

namespace dk {

// Polls the back key on each update and, unless a tagged object holds it, loads the scene target()
// picks.
bool backKeyGoesUp(Engine& engine) { return engine.input().backPressed() && engine.findAllWithTag(kHoldsBackKeyTag).empty(); }

const std::string& BackKeyScene::target() {
    const std::string& from = engine().previousSceneName();
    for (const std::string& s : backTo)
        if (!s.empty() && s == from) return s;
    return sceneName;
}

void BackKeyScene::update() {
    // An empty sceneName switches the key off here, even when backTo would match.
    if (sceneName.empty() || !backKeyGoesUp(engine())) return;
    if (clickEffect >= 0) playSoundEffect(clickEffect);
    engine().loadScene(target());
}

}  // namespace dk
