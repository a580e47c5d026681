// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every picture a scene may show, read from its definition: the sprites, sprite-animation
// frames, UI images and particle images of its objects and templates, and every picture a
// script of it is given in its fields (a button's other face, say). A front end that fetches
// pictures over a network loads these before the scene's first frame, and a new scene needs no
// list of its own anywhere else.

#include <string>
#include <vector>

#include "platform/scene_def.h"

namespace dk {

/// Whether a text names a picture (a path under the sprites folder ending in ".svg").
bool isPicturePath(const std::string& text);

/// The pictures `scene` names, each once, sorted.
std::vector<std::string> scenePictures(const SceneDef& scene);

}  // namespace dk
