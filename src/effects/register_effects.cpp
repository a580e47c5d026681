#include "game/register_scripts.h"
#include "platform/script_registry.h"

namespace dk {

void registerEffectScripts(ScriptRegistry& registry) {
    (void)registry;
}

}  // namespace dk
