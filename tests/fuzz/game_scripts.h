// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's whole script table, made once for a fuzz process (harnesses that read or load
// scenes need it; building it for every input would be most of the run).

#include "game/register_scripts.h"
#include "platform/script_registry.h"

namespace dk::fuzz {

inline const ScriptRegistry& gameScripts() {
    static ScriptRegistry registry = [] {
        ScriptRegistry r;
        registerAllScripts(r);
        return r;
    }();
    return registry;
}

}  // namespace dk::fuzz
