// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How deep a parsed JSON text nests, found without recursion: every walk over a scene's JSON
// after it (copies, the pieces' expansion, the reader) recurses, so a text nested past what any
// scene needs is stopped here, before any of them runs out of stack on it.

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace dk {

/// Arrays and objects within each other, the outermost counted: far more than any scene needs
/// (an object 64 deep, the most the reader takes, lies at level 129, its parts a few further).
inline constexpr size_t kMaxJsonLevels = 160;

/// The JSON path ("$.objects[0].children[0]...") of the first array or object nested past
/// `maxLevels`, or "" when `j` nests no deeper.
std::string tooDeepAt(const nlohmann::json& j, size_t maxLevels = kMaxJsonLevels);

}  // namespace dk
