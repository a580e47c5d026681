// SPDX-License-Identifier: GPL-3.0-or-later
#include "juice/juice_selections.h"

#include "platform/scene_object.h"
#include "shell/game_manager.h"

namespace dk {

// The juicer's start sequence reads the code only after its first 1 s wait, so activating the
// juicer before writing the code is safe.
void JuiceSelections::choose(int32_t fruitCode) {
    if (SceneObject* juicer = JuicerMaking.get()) juicer->setActive(true);
    GameManager::Instance().JuiceToMake = fruitCode;
    if (SceneObject* screen = SelectionScreen.get()) screen->setActive(false);
}

void JuiceSelections::SelectwaterMelon() { choose(1); }
void JuiceSelections::SelectOrange() { choose(2); }
void JuiceSelections::SelectBannana() { choose(3); }
void JuiceSelections::SelectApple() { choose(4); }

}  // namespace dk
