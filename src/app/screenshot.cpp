// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screenshot.h"

#include "platform/sdl/offscreen.h"

namespace dk {

// The size is fixed, so callers choose only the file; the renderer's result and `error` pass
// through unchanged.
bool writeScreenshot(dk::Engine& engine, const std::string& assetsDir, const std::string& pngPath, std::string* error) {
    return sdl::renderPng(engine, assetsDir, kScreenshotWidth, kScreenshotHeight, pngPath, error);
}

}  // namespace dk
