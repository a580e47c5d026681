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
    registry.add(ClassBuilder<Level_Selection>("Level_Selection")
                     .field("PreviousButton", &Level_Selection::PreviousButton)
                     .field("NextButton", &Level_Selection::NextButton)
                     .handler("SelectLevel", &Level_Selection::SelectLevel)
                     .handler("ChangeLevel", &Level_Selection::ChangeLevel)
                     .build());
    registry.add(ClassBuilder<UnlockLEvel>("UnlockLEvel").field("levelRequirement", &UnlockLEvel::levelRequirement).build());
    registry.add(ClassBuilder<LockLevel>("LockLevel").handler("SaveLevel", &LockLevel::SaveLevel).build());
    registry.add(ClassBuilder<nextlevel>("nextlevel")
                     .handler("next", &nextlevel::next)
                     .handler("previous", &nextlevel::previous)
                     .handler("reset", &nextlevel::reset)
                     .handler("home", &nextlevel::home)
                     .build());
    registry.add(ClassBuilder<MiniEnd>("MiniEnd").field("panel", &MiniEnd::panel).handler("gameover", &MiniEnd::gameover).build());
    registry.add(ClassBuilder<OpenScene>("OpenScene").field("sceneName", &OpenScene::sceneName).handler("Open", &OpenScene::Open).build());
}

}  // namespace dk
