#pragma once
// Draws the overlay (house ads, grown-ups' gate) in window pixels over the game.

#include "platform/overlay.h"
#include "platform/sdl/scene_drawer.h"

namespace dk::sdl {

void drawOverlay(SceneDrawer& drawer, const OverlayState& state, int w, int h);

}  // namespace dk::sdl
