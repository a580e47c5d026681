// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fills the registry with every script class of the game.

namespace dk {
class ScriptRegistry;

void registerAllScripts(ScriptRegistry& registry);

// One function per subsystem folder, each in that folder's register_*.cpp.
void registerShellScripts(ScriptRegistry& registry);
void registerLevelScripts(ScriptRegistry& registry);
void registerMilkshakeScripts(ScriptRegistry& registry);
void registerToolScripts(ScriptRegistry& registry);
void registerJuiceScripts(ScriptRegistry& registry);
void registerSideScripts(ScriptRegistry& registry);
void registerEffectScripts(ScriptRegistry& registry);
void registerShelfScripts(ScriptRegistry& registry);
void registerGestureScripts(ScriptRegistry& registry);
}  // namespace dk
