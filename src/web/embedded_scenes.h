// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's scene files (assets/scenes/*.json) and the pieces they include
// (assets/scenes/pieces/*.json), compiled into the browser module at build time: its first
// frame needs no request for them and no file system.

#include "platform/asset_source.h"

namespace dk {

/// Adds every scene file, as "scenes/<name>.json", and every piece, as
/// "scenes/pieces/<name>.json", to `assets`.
void addEmbeddedScenes(MemoryAssets& assets);

}  // namespace dk
