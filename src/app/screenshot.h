// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Screenshots of the game: the current frame drawn offscreen at 1280x720 and saved as PNG.
// Works headless (no window, no display needed).

#include <string>

namespace dk {

class Engine;

inline constexpr int kScreenshotWidth = 1280;
inline constexpr int kScreenshotHeight = 720;

/// Draws the engine's current state (sprites, particles, UI) and writes `pngPath`; false with
/// `error` set when it cannot (unwritable path, no renderer).
bool writeScreenshot(dk::Engine& engine, const std::string& assetsDir, const std::string& pngPath, std::string* error);

}  // namespace dk
