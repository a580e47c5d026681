#include "game/register_scripts.h"
#include "platform/script_registry.h"
#include "shell/scene_button.h"

namespace dk {

void registerShellScripts(ScriptRegistry& registry) {
    registry.add(ClassBuilder<SceneButton>("SceneButton")
                     .field("targetObject", &SceneButton::targetObject)
                     .handlerNameField("ActionDown", &SceneButton::ActionDown, "targetObject")
                     .handlerNameField("ActionUp", &SceneButton::ActionUp, "targetObject")
                     .field("itemNumber", &SceneButton::itemNumber)
                     .field("pressScale", &SceneButton::pressScale)
                     .field("pressSound", &SceneButton::pressSound)
                     .build());
}

}  // namespace dk
