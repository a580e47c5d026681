// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/open_scene.h"

#include <cstdio>

namespace dk {

// Tests the scene name before loading it, so a refused name leaves the current scene running.
void OpenScene::Open() {
    std::string error;
    if (sceneName.empty() || !engine().canLoadScene(sceneName, &error)) {
        // An empty name skips canLoadScene, so the reason printed is blank.
        std::fprintf(stderr, "OpenScene: cannot open '%s': %s\n", sceneName.c_str(), error.c_str());
        return;
    }
    engine().loadScene(sceneName);
}

}  // namespace dk
