// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds the object a play's NAME means in the running game, at the moment the line runs.

#include <string>

#include "app/play/play_script.h"
#include "platform/engine.h"

namespace dk {

struct Resolved {
    SceneObject* object = nullptr;  ///< may be inactive when the last step is a child index
    std::string why;                ///< when object is null: what was not there
};

/// `Flour`: the first active object of that name; `A/B`: A's active child B; `A/#2`: A's
/// child at index 2, active or not; `@Handler`: the first active object whose scene button
/// (ActionDown or ActionUp) or UI button calls that handler; `%Class`: the first active object
/// with a script of that class. When the first step has several candidates, the first one on
/// which the whole path exists wins.
Resolved resolveName(Engine& engine, const PlayName& name);

/// The first object `name` means when switched-off objects count too (every step of the path
/// may be inactive), or null when the scene holds none: what `expect inactive` needs to tell a
/// switched-off object from a misspelt name, and `expect absent` to see that none is made yet.
SceneObject* findInScene(Engine& engine, const PlayName& name);

}  // namespace dk
