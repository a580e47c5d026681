#pragma once
// Drawing without a window: the engine's current frame into a software surface, saved as PNG.
// (No SDL types here, so the rest of the program can call it.)

#include <string>

#include "platform/overlay.h"

namespace dk {
class Engine;
}

namespace dk::sdl {

/// Draws the current state at width x height and writes a PNG; false (and `error`) on failure.
/// The drawing context is kept between calls with the same assets and size, so a run of
/// screenshots rasterises each sprite once.
/// With `overlay`, the house ads and the gate are drawn over the frame as in the window.
bool renderPng(Engine& engine, const std::string& assetsDir, int width, int height, const std::string& pngPath,
               std::string* error, const OverlayState* overlay = nullptr);

/// Draws the current state offscreen and keeps it there (for measuring the drawing alone).
bool drawOffscreen(Engine& engine, const std::string& assetsDir, int width, int height, std::string* error);

/// RGBA pixels of the current state at width x height (row-major, 4 bytes a pixel).
bool renderPixels(Engine& engine, const std::string& assetsDir, int width, int height, std::string& rgba, std::string* error,
                  const OverlayState* overlay = nullptr);

}  // namespace dk::sdl
