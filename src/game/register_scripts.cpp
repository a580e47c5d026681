// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/register_scripts.h"

namespace dk {

// Hands the same registry to nine registration functions in turn, so the classes of all nine
// groups end up in one table.
void registerAllScripts(ScriptRegistry& registry) {
    registerShellScripts(registry);
    registerLevelScripts(registry);
    registerToolScripts(registry);
    registerMilkshakeScripts(registry);
    registerJuiceScripts(registry);
    registerSideScripts(registry);
    registerEffectScripts(registry);
    registerShelfScripts(registry);
    registerGestureScripts(registry);
}

}  // namespace dk
