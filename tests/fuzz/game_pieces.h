// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's pieces (assets/scenes/pieces/*.json), compiled into the harnesses that read
// scenes (cmake/embed_files.cmake writes addGamePieces at build time), so that a fuzzed scene
// includes them as the game's own scenes do, with no file read per input.

#include "platform/asset_source.h"

namespace dk {

/// Adds every piece, as "scenes/pieces/<name>.json", to `assets`.
void addGamePieces(MemoryAssets& assets);

namespace fuzz {

inline const MemoryAssets& gamePieces() {
    static const MemoryAssets pieces = [] {
        MemoryAssets a;
        addGamePieces(a);
        return a;
    }();
    return pieces;
}

}  // namespace fuzz
}  // namespace dk
