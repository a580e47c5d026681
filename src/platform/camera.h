#pragma once
// The main camera: orthographic, y up, 10 world units tall, 16:9, drawn into a letterboxed
// viewport of the window. Screen points are pixels of the window, y down.

#include "platform/math.h"

namespace dk {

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

    float pixelsPerUnit() const { return viewport.height / kHeight; }
    /// Screen point (x, y in window pixels, z the depth, unused by this 2D view) to world.
    Vec3 screenToWorld(Vec3 screen) const;
    Vec2 worldToScreen(Vec2 world) const;
    /// Fits the 16:9 area into a window of the given pixel size, centred.
    void fitWindow(float windowWidth, float windowHeight);
};

}  // namespace dk
