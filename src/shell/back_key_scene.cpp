#include "shell/back_key_scene.h"

#include "shell/sound_effect.h"

namespace dk {

void BackKeyScene::update() {
    if (!engine().input().backPressed() || sceneName.empty()) return;
    if (clickEffect >= 0) playSoundEffect(clickEffect);
    engine().loadScene(sceneName);
}

}  // namespace dk
