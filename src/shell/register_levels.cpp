#include "game/register_scripts.h"
#include "platform/script_registry.h"

namespace dk {

// Level progression and the end-of-activity panel.
void registerLevelScripts(ScriptRegistry& registry) {
    (void)registry;
}

}  // namespace dk
