#include "game/register_scripts.h"
#include "platform/script_registry.h"

namespace dk {

void registerToolScripts(ScriptRegistry& registry) {
    (void)registry;
}

}  // namespace dk
