// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/loading_animation_operations.h"

namespace dk {

// Queues two delayed calls, both timed from start, so the button does not wait for the overlay. An
// unset reference makes its step do nothing.
void LoadingAnimationOperations::start() {
    invoke("BreakTime", 1.5f);
    invoke("EndAnim", 3.0f);
}

void LoadingAnimationOperations::BreakTime() {
    if (SceneObject* o = AdsBreak.get()) o->setActive(true);
}

void LoadingAnimationOperations::EndAnim() {
    if (SceneObject* o = NextButton.get()) o->setActive(true);
}

void LoadingAnimationOperations::SceneLoad() {
    // Both branches are views because the conditional needs one common type.
    engine().loadScene(LevelToLoad.empty() ? std::string_view(kFallbackScene) : std::string_view(LevelToLoad));
}

void LoadingAnimationOperations::SceneLoadByName(std::string_view sceneName) { engine().loadScene(sceneName); }

}  // namespace dk
