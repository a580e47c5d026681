// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/register_scripts.h"
#include "platform/script_registry.h"
#include "shell/level_selection.h"
#include "shell/lock_level.h"
#include "shell/mini_end.h"
#include "shell/nextlevel.h"
#include "shell/open_scene.h"
#include "shell/unlock_level.h"

namespace dk {

// Level progression and the end-of-activity panel.
void registerLevelScripts(ScriptRegistry& registry) {
    // PreviousButton and NextButton are fields, set from scene data, while SelectLevel and
    // ChangeLevel are handlers, called by name. A new member that a scene must set or call needs
    // its own line of the right kind here.
    registry.add(ClassBuilder<Level_Selection>("Level_Selection")
                     .field(DK_MEMBER(&Level_Selection::PreviousButton))
                     .field(DK_MEMBER(&Level_Selection::NextButton))
                     .handler(DK_MEMBER(&Level_Selection::SelectLevel))
                     .handler(DK_MEMBER(&Level_Selection::ChangeLevel))
                     .build());
    // levelRequirement is private, and UnlockLEvel names this very function as its friend, so the
    // line compiles only inside registerLevelScripts. Moving it to a helper would need a new
    // friend declaration. Left at its default of 0, the button opens at a stored level of 0.
    registry.add(ClassBuilder<UnlockLEvel>("UnlockLEvel").field(DK_MEMBER(&UnlockLEvel::levelRequirement)).build());
    registry.add(ClassBuilder<LockLevel>("LockLevel").handler(DK_MEMBER(&LockLevel::SaveLevel)).build());
    // The class name is all lower case, and the string has to match what scenes use letter for
    // letter.
    registry.add(ClassBuilder<nextlevel>("nextlevel")
                     .handler(DK_MEMBER(&nextlevel::next))
                     .handler(DK_MEMBER(&nextlevel::previous))
                     .handler(DK_MEMBER(&nextlevel::reset))
                     .handler(DK_MEMBER(&nextlevel::home))
                     .build());
    registry.add(ClassBuilder<MiniEnd>("MiniEnd").field(DK_MEMBER(&MiniEnd::panel)).handler(DK_MEMBER(&MiniEnd::gameover)).build());
    registry.add(ClassBuilder<OpenScene>("OpenScene").field(DK_MEMBER(&OpenScene::sceneName)).handler(DK_MEMBER(&OpenScene::Open)).build());
}

}  // namespace dk
