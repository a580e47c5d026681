// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/level_selection.h"

#include "shell/sound_effect.h"

namespace dk {

void Level_Selection::SelectLevel(int32_t index) {
    const auto& pages = object().children();
    int32_t count = static_cast<int32_t>(pages.size());
    if (UIButton* b = PreviousButton.get()) b->interactable = index != 0;
    if (UIButton* b = NextButton.get()) b->interactable = index != count - 1;
    playSoundEffect(1);
    // Copy: showing a page runs its scripts, which may change the children.
    std::vector<ObjRef> list(pages.begin(), pages.end());
    for (int32_t i = 0; i < count; ++i)
        if (SceneObject* p = list[static_cast<size_t>(i)].get()) p->setActive(i == index);
}

void Level_Selection::ChangeLevel(int32_t step) {
    currentScene += step;
    SelectLevel(currentScene);
    playSoundEffect(0);
}

}  // namespace dk
