// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UI widgets on the reference canvas. Widgets are placed like any object (centre at the
// object's world position); the canvas is 1280x720 over the 17.78x10 world (72 px a unit).

#include <string>
#include <vector>

#include "platform/handler_arg.h"
#include "platform/math.h"
#include "platform/object_id.h"

namespace dk {

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;
inline constexpr float kPixelsPerUnit = 72.0f;

struct UIRect {
    Vec2 size{1, 1};  ///< world units at scale 1
    int sortOrder = 1000;
};

struct UIImage {
    std::string sprite;   ///< asset path under assets/sprites/
    bool enabled = true;  ///< off: not drawn and takes no presses
    Color color{};
    bool raycast = true;
};

struct UIBinding {
    ObjectId target;
    std::string handler;
    HandlerArg arg;
};

struct UIButton {
    bool interactable = true;
    std::vector<UIBinding> onClick;  ///< run in order at a click
    bool pressed = false;            ///< look only
};

struct UIText {
    std::string text;
    float fontSize = 40;  ///< canvas pixels
    Color color{0.357f, 0.227f, 0.161f, 1};
    bool bold = true;
};

}  // namespace dk
