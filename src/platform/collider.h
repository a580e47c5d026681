// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 2D collider shapes and the 2D body. Physics mirrors them each step.

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace dk {

class SceneObject;

enum class ColliderShape : uint8_t { Box, Circle, Edge };

struct Collider {
    ColliderShape shape = ColliderShape::Box;
    bool enabled = true;
    bool trigger = false;
    Vec2 offset{};
    Vec2 size{1, 1};           ///< box
    float radius = 0.5f;       ///< circle
    std::vector<Vec2> points;  ///< edge (a chain of segments)

    uint32_t id = 0;  ///< unique in the process, set by the engine
    SceneObject* owner = nullptr;
};

/// A 2D rigid body. Without `dynamic`, the body follows its object; with it, physics moves the
/// object (gravity, impulses).
struct Body2D {
    bool dynamic = false;
    float gravityScale = 1;
    Vec2 velocity{};
    float angularVelocity = 0;
    Vec2 pendingImpulse{};
    bool positionSet = false;
};

}  // namespace dk
