// SPDX-License-Identifier: GPL-3.0-or-later
#include "juice/glass_selection.h"

#include "platform/scene_object.h"
#include "shell/game_manager.h"

namespace dk {

// The code is written first: the decoration screen reads it when it starts.
void GlassSelection::choose(int32_t glassCode) {
    GameManager::Instance().GlassNo = glassCode;
    if (SceneObject* deco = GlassDecoration.get()) deco->setActive(true);
    if (SceneObject* screen = SelectGlass.get()) screen->setActive(false);
}

void GlassSelection::Glass1() { choose(1); }
void GlassSelection::Glass2() { choose(2); }
void GlassSelection::Glass3() { choose(3); }
void GlassSelection::Glass4() { choose(4); }

}  // namespace dk
