// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A variant group: an object whose children are the looks of the choices, in choice order (the
// lemon's, the lime's, the strawberry-lemon's). The choice shows one child and hides the others.

#include <cstdint>

#include "platform/scene_object.h"
#include "tools/object_ops.h"

namespace dk::variants {

/// Shows child `choice` (counted from 1) of `group` and hides the others.
inline void show(SceneObject* group, int32_t choice) {
    if (!ops::present(group, "variants::show")) return;
    for (size_t i = 0; i < group->children().size(); ++i) group->child(i)->setActive(static_cast<int32_t>(i) + 1 == choice);
}

/// The look `group` shows: its first active child (none before the choice is made).
inline SceneObject* chosen(SceneObject* group) {
    if (!ops::present(group, "variants::chosen")) return nullptr;
    for (SceneObject* c : group->children())
        if (c->activeSelf()) return c;
    return nullptr;
}

}  // namespace dk::variants
