// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 2D physics over Box2D: one world per loaded scene, stepped at a fixed 50 Hz. Every collider
// is mirrored as a sensor fixture on a body that follows its object (or, for a dynamic Body2D,
// that moves its object); contacts are recorded and delivered after each step.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/object_id.h"

namespace dk {

class Engine;
class SceneObject;
struct Collider;

class Physics {
public:
    static constexpr double kStep = 1.0 / 50.0;

    explicit Physics(Engine& engine);
    ~Physics();
    /// Fresh world: called at every scene load.
    void reset();
    void track(SceneObject& object);
    /// Runs as many fixed steps as `dt` covers (carrying the remainder).
    void advance(double dt);
    void step();
    size_t bodyCount() const;
    Vec2 gravity{0, -9.81f};

private:
    enum class Phase { Begin, Stay, End };
    // The phases of a step, in order.
    void mirrorObjects();
    void simulate();
    void moveSimulatedObjects();
    void deliverContacts();
    void deliver(uint32_t colliderA, uint32_t colliderB, ObjectId objA, ObjectId objB, Phase phase);
    void sendContact(SceneObject& self, SceneObject& other, Collider& otherCollider, Phase phase);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    Engine& m_engine;
    double m_carry = 0;
};

}  // namespace dk
