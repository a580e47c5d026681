// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/finish_cue.h"

#include "platform/scene_object.h"

namespace dk {

// Walks a list of object references in order; anyShows shares firstShowing's scan, so both skip
// references that find nothing.
bool anyShows(const std::vector<ObjRef>& watch) { return firstShowing(watch) != nullptr; }

SceneObject* firstShowing(const std::vector<ObjRef>& objects, int* index) {
    for (size_t i = 0; i < objects.size(); ++i) {
        SceneObject* o = objects[i].get();
        if (o && o->activeInWorld()) {
            if (index) *index = static_cast<int>(i);
            return o;
        }
    }
    // An empty list ends here too, with -1 in the index.
    if (index) *index = -1;
    return nullptr;
}

}  // namespace dk
