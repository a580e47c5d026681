// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing without a window: a draw list (or the engine's current frame) into a software
// surface, saved as PNG or handed back as pixels. (No SDL types here, so the rest of the
// program can call it.)

#include <string>

#include "platform/draw_list.h"

namespace dk {
class Engine;
}

namespace dk::sdl {

/// Draws `list` at its output size and writes a PNG; false (and `error`) on failure. The
/// drawing context is kept between calls with the same assets and size, so a run of
/// screenshots rasterises each sprite once.
bool renderPng(const DrawList& list, const std::string& assetsDir, const std::string& pngPath, std::string* error);
/// RGBA pixels of `list` at its output size (row-major, 4 bytes a pixel).
bool renderPixels(const DrawList& list, const std::string& assetsDir, std::string& rgba, std::string* error);
/// Draws `list` offscreen and keeps it there (for measuring the drawing alone).
bool drawOffscreen(const DrawList& list, const std::string& assetsDir, std::string* error);

/// The next frame is drawn whole, as if none had been drawn before (pictures stay rasterised).
/// Between frames only what changed is drawn again; this gives the plain redraw to compare with.
void forgetOffscreenFrame();

/// The same for the engine's current frame (the scene alone, no overlay) at width x height.
bool renderPng(Engine& engine, const std::string& assetsDir, int width, int height, const std::string& pngPath, std::string* error);
bool renderPixels(Engine& engine, const std::string& assetsDir, int width, int height, std::string& rgba, std::string* error);
bool drawOffscreen(Engine& engine, const std::string& assetsDir, int width, int height, std::string* error);

}  // namespace dk::sdl
