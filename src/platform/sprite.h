// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing part of an object: an SVG picture of a given world size, tinted.

#include <string>
#include <vector>

#include "platform/math.h"

namespace dk {

struct Sprite {
    std::string image;    ///< asset path under assets/sprites/, e.g. "shell/btn_play.svg"
    Vec2 size{1, 1};      ///< world units at scale 1
    Color tint{};         ///< alpha is kept unclamped; drawing clamps it to 0..1
    bool enabled = true;  ///< the renderer switch
    int sortOrder = 0;    ///< higher draws in front; ties go by depth (smaller z in front)
    bool flipX = false;
    /// The front end draws a soft shadow under it while it is held; off for objects whose scene
    /// gives them a shadow of their own.
    bool heldShadow = true;
};

/// A list of frames shown instead of the sprite's own image while switched on.
struct SpriteAnimation {
    std::vector<std::string> frames;
    float fps = 12;
    bool enabled = false;
    bool loop = true;
    float time = 0;  ///< seconds since it was switched on

    /// Frame to draw now, or nullptr when the sprite's own image shows.
    const std::string* currentFrame() const {
        if (!enabled || frames.empty()) return nullptr;
        auto n = static_cast<long>(frames.size());
        long i = static_cast<long>(time * fps);
        i = loop ? i % n : (i < n ? i : n - 1);
        return &frames[static_cast<size_t>(i)];
    }
};

}  // namespace dk
