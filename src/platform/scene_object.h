// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A named object of a loaded scene: transform, hierarchy, active flag and its parts.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math.h"
#include "platform/object_id.h"
#include "platform/object_parts.h"

namespace dk {

class Engine;
class Script;

class SceneObject {
public:
    SceneObject(Engine& engine, ObjectId id, std::string name, uint64_t creationOrder = 0);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return m_engine; }
    ObjectId id() const { return m_id; }
    /// Rises with every object made: file order within a scene, later copies after.
    uint64_t creationOrder() const { return m_creationOrder; }

    const std::string& name() const { return m_name; }
    void setName(std::string name);
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag);

    // --- Active flag. Switching takes effect at once: sequences stop, look-ups skip it.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInWorld() const;
    void setActive(bool active);
    bool destroyed() const { return m_destroyed; }
    /// Carries a part the frame advances (sound, sprite animation, particles, animator).
    bool ticks() const { return m_ticks; }
    bool keptAcrossLoads() const { return m_keep; }
    /// Marks the object (it must be a root) to survive scene loads; detaches it when it is not.
    void keepAcrossLoads();

    // --- Hierarchy.
    SceneObject* parent() const { return m_parent; }
    const std::vector<SceneObject*>& children() const { return m_children; }
    /// Child at `index` whether active or not, or nullptr.
    SceneObject* child(size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
    SceneObject* findChild(std::string_view name, bool activeOnly) const;
    /// Re-parents keeping the world position, rotation and scale; nullptr makes it a root.
    void setParent(SceneObject* parent);
    void detach() { setParent(nullptr); }

    // --- Transform. Rotation is about z, in degrees, counter-clockwise.
    Vec3 localPosition() const { return m_localPos; }
    void setLocalPosition(Vec3 p) { m_localPos = p; }
    float localRotation() const { return m_localRot; }
    void setLocalRotation(float degrees) { m_localRot = degrees; }
    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 s) { m_localScale = s; }
    Vec3 worldPosition() const { return m_parent ? parentedWorldPosition() : m_localPos; }
    void setWorldPosition(Vec3 p) {
        if (m_parent) setParentedWorldPosition(p);
        else m_localPos = p;
    }
    float worldRotation() const;
    void setWorldRotation(float degrees);
    Vec3 worldScale() const;
    /// World point of a local point of this object.
    Vec2 localToWorld(Vec2 local) const;
    /// The object's own up direction in world space.
    Vec2 up() const { return rotate({0, 1}, worldRotation()); }

    // --- Parts. Absent parts are nullptr; add*() creates (or returns) the part.
    // Part accessors, written by DK_PART_ACCESS for every line of DK_OBJECT_PARTS
    // (object_parts.h): sprite(), spriteAnimation(), animator(), audio(), particles(), body(),
    // uiRect(), uiImage(), uiButton(), uiText(), each also const, and addSprite(),
    // addSpriteAnimation(), addAnimator(), addAudio(), addParticles(), addBody(), addUIRect(),
    // addUIImage(), addUIButton(), addUIText().
// NOLINTBEGIN(bugprone-macro-parentheses): Type names a type, which cannot be parenthesised
#define DK_PART_ACCESS(Type, getter, adder)                 \
    Type* getter() { return m_##getter.get(); }             \
    const Type* getter() const { return m_##getter.get(); } \
    Type& adder();
    // NOLINTEND(bugprone-macro-parentheses)
    DK_OBJECT_PARTS(DK_PART_ACCESS)
#undef DK_PART_ACCESS
    /// The part of type P, or nullptr: part<Sprite>() is sprite().
    template <class P> P* part();
    template <class P> const P* part() const;
    /// Adds (or returns) the part of type P: addPart<Sprite>() is addSprite().
    template <class P> P& addPart();
    /// Moves the object and, for a dynamic body, teleports the body there at the next step.
    void setBodyPosition(Vec2 p) {
        setWorldPosition({p.x, p.y, worldPosition().z});
        if (m_body) m_body->positionSet = true;
    }
    /// Gives a dynamic body an impulse at its centre at the next physics step.
    void addImpulse(Vec2 impulse) {
        if (m_body) m_body->pendingImpulse = m_body->pendingImpulse + impulse;
    }

    std::vector<Collider>& colliders() { return m_colliders; }
    Collider& addCollider(ColliderShape shape);
    /// First collider of that shape, or nullptr.
    Collider* collider(ColliderShape shape);
    Collider* boxCollider() { return collider(ColliderShape::Box); }
    Collider* circleCollider() { return collider(ColliderShape::Circle); }
    Collider* edgeCollider() { return collider(ColliderShape::Edge); }
    Collider* firstEnabledCollider();

    // --- Scripts.
    const std::vector<std::unique_ptr<Script>>& scripts() const { return m_scripts; }
    /// First script of class T, switched on or off, or nullptr.
    template <class T> T* script() const {
        for (auto& s : m_scripts)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    Script* scriptByClass(std::string_view className) const;
    /// Whether any of its scripts has a stay handler (Script::hearsContactStay).
    bool hearsContactStay() const { return m_stayScripts > 0; }

    // Engine side.
    void adoptScript(std::unique_ptr<Script> script);
    void markDestroyed();
    void setParentRaw(SceneObject* parent);

private:
    Vec3 parentedWorldPosition() const;
    void setParentedWorldPosition(Vec3 p);
    // What a new part needs from its object (most need nothing).
    template <class P> void partAdded(P&) {}
    void partAdded(AudioSource& a);
    void partAdded(Body2D& b);
    void partAdded(SpriteAnimation&) { startTicking(); }
    void partAdded(Animator&) { startTicking(); }
    void partAdded(ParticleEmitter&) { startTicking(); }
    void startTicking();

    // What every frame reads (look-ups, the transform) first: one cache line.
    Engine& m_engine;
    ObjectId m_id;
    bool m_activeSelf = true;
    bool m_destroyed = false;
    bool m_keep = false;
    bool m_ticks = false;
    SceneObject* m_parent = nullptr;
    Vec3 m_localPos{};
    float m_localRot = 0;
    Vec3 m_localScale{1, 1, 1};
    uint64_t m_creationOrder;
    std::string m_name;
    std::string m_tag;
    std::vector<SceneObject*> m_children;

#define DK_PART_STORE(Type, getter, adder) std::unique_ptr<Type> m_##getter;
    DK_OBJECT_PARTS(DK_PART_STORE)
#undef DK_PART_STORE
    std::vector<Collider> m_colliders;
    std::vector<std::unique_ptr<Script>> m_scripts;
    uint32_t m_stayScripts = 0;  ///< scripts with a stay handler (they are never taken off)
};

template <class> inline constexpr bool kNotAPart = false;

template <class P> P* SceneObject::part() {
#define DK_PART_GET(Type, getter, adder)                    \
    if constexpr (std::is_same_v<P, Type>) return getter(); \
    else
    DK_OBJECT_PARTS(DK_PART_GET)
#undef DK_PART_GET
    static_assert(kNotAPart<P>, "not an object part");
}

template <class P> const P* SceneObject::part() const {
#define DK_PART_GET(Type, getter, adder)                    \
    if constexpr (std::is_same_v<P, Type>) return getter(); \
    else
    DK_OBJECT_PARTS(DK_PART_GET)
#undef DK_PART_GET
    static_assert(kNotAPart<P>, "not an object part");
}

template <class P> P& SceneObject::addPart() {
#define DK_PART_ADD(Type, getter, adder)                   \
    if constexpr (std::is_same_v<P, Type>) return adder(); \
    else
    DK_OBJECT_PARTS(DK_PART_ADD)
#undef DK_PART_ADD
    static_assert(kNotAPart<P>, "not an object part");
}

}  // namespace dk
