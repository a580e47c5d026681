// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/unlock_level.h"

#include "shell/scene_button.h"

namespace dk {

void UnlockLEvel::start() {
    int32_t level = engine().storedInt("level", 0);
    bool open = level >= levelRequirement;
    if (SceneButton* b = object().script<SceneButton>()) b->setEnabled(open);
    if (!open) return;  // locked: both renderers stay as the scene has them
    if (SceneObject* cover = object().parent())
        if (Sprite* s = cover->sprite()) s->enabled = false;
    if (Sprite* s = object().sprite()) s->enabled = true;
}

}  // namespace dk
