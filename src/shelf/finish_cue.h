// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cue of what rides on a finish (the taster, the shelf's record): the first of the watched
// objects to show, or, with none to watch, the rider's own object showing.

#include <vector>

#include "platform/refs.h"

namespace dk {

/// Whether any of `watch` is active in the world now.
bool anyShows(const std::vector<ObjRef>& watch);
/// The first of `objects` active in the world, with its index; nullptr and -1 when none is.
SceneObject* firstShowing(const std::vector<ObjRef>& objects, int* index = nullptr);

}  // namespace dk
