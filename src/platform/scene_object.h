#pragma once
// A named object of a loaded scene: transform, hierarchy, active flag and its parts.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/collider.h"
#include "platform/math.h"
#include "platform/object_id.h"
#include "platform/particle_emitter.h"
#include "platform/sprite.h"
#include "platform/ui.h"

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
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    float worldRotation() const;
    void setWorldRotation(float degrees);
    Vec3 worldScale() const;
    /// World point of a local point of this object.
    Vec2 localToWorld(Vec2 local) const;
    /// The object's own up direction in world space.
    Vec2 up() const { return rotate({0, 1}, worldRotation()); }

    // --- Parts. Absent parts are nullptr; add*() creates (or returns) the part.
    Sprite* sprite() { return m_sprite.get(); }
    Sprite& addSprite();
    SpriteAnimation* spriteAnimation() { return m_spriteAnim.get(); }
    SpriteAnimation& addSpriteAnimation();
    Animator* animator() { return m_animator.get(); }
    Animator& addAnimator();
    AudioSource* audio() { return m_audio.get(); }
    AudioSource& addAudio();
    ParticleEmitter* particles() { return m_particles.get(); }
    ParticleEmitter& addParticles();
    Body2D* body() { return m_body.get(); }
    /// Moves the object and, for a dynamic body, teleports the body there at the next step.
    void setBodyPosition(Vec2 p) {
        setWorldPosition({p.x, p.y, worldPosition().z});
        if (m_body) m_body->positionSet = true;
    }
    /// Gives a dynamic body an impulse at its centre at the next physics step.
    void addImpulse(Vec2 impulse) {
        if (m_body) m_body->pendingImpulse = m_body->pendingImpulse + impulse;
    }
    Body2D& addBody();
    UIRect* uiRect() { return m_uiRect.get(); }
    UIRect& addUIRect();
    UIImage* uiImage() { return m_uiImage.get(); }
    UIImage& addUIImage();
    UIButton* uiButton() { return m_uiButton.get(); }
    UIButton& addUIButton();
    UIText* uiText() { return m_uiText.get(); }
    UIText& addUIText();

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

    // Engine side.
    void adoptScript(std::unique_ptr<Script> script);
    void markDestroyed();
    void setParentRaw(SceneObject* parent);

private:
    // What every frame reads (look-ups, the transform) first: one cache line.
    Engine& m_engine;
    ObjectId m_id;
    bool m_activeSelf = true;
    bool m_destroyed = false;
    bool m_keep = false;
    SceneObject* m_parent = nullptr;
    Vec3 m_localPos{};
    float m_localRot = 0;
    Vec3 m_localScale{1, 1, 1};
    uint64_t m_creationOrder;
    std::string m_name;
    std::string m_tag;
    std::vector<SceneObject*> m_children;

    std::unique_ptr<Sprite> m_sprite;
    std::unique_ptr<SpriteAnimation> m_spriteAnim;
    std::unique_ptr<Animator> m_animator;
    std::unique_ptr<AudioSource> m_audio;
    std::unique_ptr<ParticleEmitter> m_particles;
    std::unique_ptr<Body2D> m_body;
    std::unique_ptr<UIRect> m_uiRect;
    std::unique_ptr<UIImage> m_uiImage;
    std::unique_ptr<UIButton> m_uiButton;
    std::unique_ptr<UIText> m_uiText;
    std::vector<Collider> m_colliders;
    std::vector<std::unique_ptr<Script>> m_scripts;
};

}  // namespace dk
