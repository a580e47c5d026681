// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Presses, drags and releases to the objects under the pointer: the hit test (UI before the
// world, the front-most of each), the pointer steps of the pressed object's scripts and the
// clicks of UI buttons.

#include "platform/math.h"
#include "platform/object_id.h"

namespace dk {

class Engine;
class SceneObject;

class PointerRouter {
public:
    explicit PointerRouter(Engine& engine) : m_engine(engine) {}
    /// Delivers this frame's pointer change (down, held, up) from the engine's input.
    void route();
    /// Forgets the press (a new scene starts with none).
    void reset();
    ObjectId pressed() const { return m_pressed; }

    /// Front-most object that takes presses at a screen point, or nullptr.
    SceneObject* hitTest(Vec2 screen) const;
    /// Whether a screen point lies on the object's collider or UI rectangle.
    bool contains(SceneObject& object, Vec2 screen) const;
    /// The on-screen point of an object: its first enabled collider's centre, or its position.
    Vec2 screenPointOf(SceneObject& object) const;

private:
    void sendUIClick(SceneObject& o);
    Engine& m_engine;
    ObjectId m_pressed;
    ObjectId m_pressedUI;
};

}  // namespace dk
