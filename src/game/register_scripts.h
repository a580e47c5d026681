// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fills the registry with every script class of the game. Each folder of scripts registers its
// own classes in its register_<folder>.cpp:
//
//     DK_REGISTER_SCRIPTS(juice) {
//         registry.add(ClassBuilder<JuiceMaking>().field(DK_MEMBER(&JuiceMaking::IceCubes)).build());
//     }
//
// and the build finds the folder by itself: src/game/script_folders.cmake lists, at configure
// time, every folder of src/ holding a register_<folder>.cpp and writes the table below, so a
// folder's classes are linked because the table calls them, and a register file without its
// DK_REGISTER_SCRIPTS fails to link instead of being left out.

#include <vector>

#include "platform/script_registry.h"

namespace dk {

void registerAllScripts(ScriptRegistry& registry);

/// One folder of scripts and the function its register file defines.
struct ScriptFolder {
    const char* name;  ///< the folder under src/ ("juice")
    void (*add)(ScriptRegistry& registry);
};
/// Every folder of scripts, by name (the order registerAllScripts follows).
const std::vector<ScriptFolder>& scriptFolders();

}  // namespace dk

/// The name of a folder's registration function (for DK_REGISTERED_IN).
#define DK_SCRIPT_FOLDER_FUNCTION(folder) registerScripts_##folder

/// Opens the body of a folder's registration, at global scope in its register_<folder>.cpp; the
/// body sees namespace dk and the registry as `registry`.
#define DK_REGISTER_SCRIPTS(folder)                                    \
    namespace dk {                                                     \
    void DK_SCRIPT_FOLDER_FUNCTION(folder)(ScriptRegistry & registry); \
    }                                                                  \
    void dk::DK_SCRIPT_FOLDER_FUNCTION(folder)(ScriptRegistry & registry)

/// Inside a script class whose registration sets a private field: lets the folder's
/// registration name it.
#define DK_REGISTERED_IN(folder) friend void DK_SCRIPT_FOLDER_FUNCTION(folder)(ScriptRegistry & registry)
