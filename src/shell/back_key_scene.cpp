#include "shell/back_key_scene.h"

#include "shell/sound_manager.h"

namespace dk {

void BackKeyScene::update() {
    if (!engine().input().backPressed() || sceneName.empty()) return;
    if (clickEffect >= 0)
        if (SoundManager* s = SoundManager::live()) s->PlayEffect_Instance(clickEffect);
    engine().loadScene(sceneName);
}

}  // namespace dk
