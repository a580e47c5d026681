// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns a scene file's JSON into a checked SceneDef, with the pieces it includes
// (scene_pieces.h). The first problem stops the read with one message naming the file, the
// JSON path (inside a piece: the includes down to it) and what was expected.

#include <string>

#include "platform/scene_def.h"

namespace dk {

class AssetSource;
class ScriptRegistry;

/// Returns "" on success, else the message. Pieces are read from `assets`.
std::string readSceneDef(const std::string& fileName, const std::string& text, const ScriptRegistry& registry, const AssetSource& assets,
                         SceneDef& out);

}  // namespace dk
