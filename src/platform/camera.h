// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main camera: orthographic, y up, 10 world units tall, 16:9, drawn into a letterboxed
// viewport of the window. Screen points are pixels of the window, y down.

#include "platform/math.h"

namespace dk {

/// Window pixels along the top and bottom edges that the front end keeps for strips of its
/// own (the house-ad banner); the game's view fits into what is left between them.
struct ScreenInsets {
    float top = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

struct Viewport {
    float x = 0, y = 0, width = 1280, height = 720;  ///< the letterboxed area, window pixels
};

class Camera {
public:
    static constexpr float kHeight = 10.0f;
    static constexpr float kAspect = 16.0f / 9.0f;
    static constexpr float kWidth = kHeight * kAspect;

    Vec2 center{0, 0};
    Viewport viewport{};
    ScreenInsets reserved{};  ///< kept clear of the view by fitWindow

    float pixelsPerUnit() const { return viewport.height / kHeight; }
    /// Screen point (x, y in window pixels, z the depth, unused by this 2D view) to world.
    Vec3 screenToWorld(Vec3 screen) const;
    Vec2 worldToScreen(Vec2 world) const;
    /// Fits the 16:9 area into a window of the given pixel size less the reserved strips,
    /// centred in what is left; screen points and hit tests follow the viewport.
    void fitWindow(float windowWidth, float windowHeight);
};

}  // namespace dk
