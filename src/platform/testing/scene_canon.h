// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A read scene as a list of its objects, each in one canonical line: every value the scene
// file gave it, references written as the path of the object they name. Two scenes whose
// objects have equal lines build the same objects, however their files were written (pieces
// included, ids renamed, keys reordered).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene_def.h"

namespace dk {

struct CanonObject {
    std::string path;  ///< "Celebration/ConfettiPink"; a template's under "@<its name>"
    std::string text;  ///< the object alone (its children are entries of their own), compact JSON
};

/// The scene's own entry ("$scene": name and background) first, then its objects in file
/// order (parents before children), then its templates by name.
std::vector<CanonObject> canonicalObjects(const SceneDef& scene);

/// FNV-1a of `text`, as 16 hex digits.
std::string digestOf(const std::string& text);

}  // namespace dk
