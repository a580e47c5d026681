// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the station's objects say that their part is done: like the scene button, by handler name
// to a target object's scripts (none: the object itself), nothing for an empty name.

#include <string>

#include "platform/engine.h"
#include "platform/refs.h"
#include "platform/scene_object.h"

namespace dk::hot_chocolate {

inline void tell(SceneObject& self, const ObjRef& target, const std::string& handler) {
    if (handler.empty()) return;
    SceneObject* to = target.get();
    self.engine().sendToScripts(to ? *to : self, handler);
}

}  // namespace dk::hot_chocolate
