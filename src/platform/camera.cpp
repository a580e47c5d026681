// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/camera.h"

#include <algorithm>

namespace dk {

// Converts between window pixels and world units through the viewport that fitWindow sets: at the
// default 1280 x 720 one unit is 72 px, so screen (640, 0) is world (0, 5).
Vec3 Camera::screenToWorld(Vec3 screen) const {
    float ppu = pixelsPerUnit();
    float x = (screen.x - viewport.x - viewport.width / 2) / ppu + center.x;
    float y = (viewport.y + viewport.height / 2 - screen.y) / ppu + center.y;
    return {x, y, screen.z};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    float ppu = pixelsPerUnit();
    return {viewport.x + viewport.width / 2 + (world.x - center.x) * ppu, viewport.y + viewport.height / 2 - (world.y - center.y) * ppu};
}

void Camera::fitWindow(float windowWidth, float windowHeight) {
    float top = std::max(reserved.top, 0.0f), bottom = std::max(reserved.bottom, 0.0f);
    float room = std::max(windowHeight - top - bottom, 1.0f);  // strips taller than the window: a sliver
    // The tighter side decides: a 1000 x 1000 window without strips gives 1000 x 562.5, placed at
    // y 218.75.
    float w = std::min(windowWidth, room * kAspect);
    float h = w / kAspect;
    viewport = {(windowWidth - w) / 2, top + (room - h) / 2, w, h};
}

}  // namespace dk
