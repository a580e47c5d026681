// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns a scene file's JSON into a checked SceneDef. The first problem stops the read with one
// message naming the file, the JSON path and what was expected.

#include <string>

#include "platform/scene_def.h"

namespace dk {

class ScriptRegistry;

/// Returns "" on success, else the message.
std::string readSceneDef(const std::string& fileName, const std::string& text, const ScriptRegistry& registry, SceneDef& out);

}  // namespace dk
