// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame of what the engine holds, as a draw list: the letterboxed 16:9 view of the camera
// fitted into an output of any pixel size, with the game's rules of drawing (order, depth, the
// held object's lift and shadow, particles, UI looks) applied here once for every front end.

#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/focus_driver.h"

namespace dk {

class Engine;

/// Builds the whole frame for an output of outW x outH pixels into `list` (its commands are
/// replaced, its string table kept): black over the whole output, the scene's background in
/// the game area, then, clipped to that area, sprites and particles by sort order and depth,
/// then the UI.
void buildSceneDrawList(Engine& engine, int outW, int outH, DrawList& list);

/// The focus ring (playing without a pointer) over what the list holds: a thick bright frame
/// between dark edges, pulsing gently; nothing when it is not shown.
void appendFocusRing(DrawList& list, const FocusRing& ring, float viewHeight);

/// Where the 16:9 game area lies in an output of that size less the reserved strips:
/// centred, on whole pixels. buildSceneDrawList takes the strips from the engine's camera.
Viewport viewportFor(int outW, int outH, ScreenInsets reserved = {});

/// Pixel size to rasterise at for a sprite of `basePixels` at scale 1 shown at `scale`: scales
/// snap up to quarter octaves so a tween does not ask for a new raster every frame.
int rasterSize(float basePixels, float scale);

}  // namespace dk
