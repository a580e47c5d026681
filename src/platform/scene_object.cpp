// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scene_object.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/script.h"

namespace dk {

// Keeps an object's place in the tree, its parts, colliders and scripts, and tells the engine
// about changes it has to follow. Position, rotation and scale are stored relative to the parent,
// and world values are worked out through the chain of parents, so moving a parent moves what
// hangs under it. Names, tags, parents and the active flag change first and are reported
// afterwards, so the engine's handlers see the new state. Bodies and colliders are handed to
// physics for tracking when they are added.
SceneObject::SceneObject(Engine& engine, ObjectId id, std::string name, uint64_t creationOrder)
    : m_engine(engine), m_id(id), m_creationOrder(creationOrder), m_name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setName(std::string name) {
    if (name == m_name) return;
    std::string old = std::move(m_name);
    m_name = std::move(name);
    m_engine.onNameChanged(*this, old);
}

void SceneObject::setTag(std::string tag) {
    if (tag == m_tag) return;
    std::string old = std::move(m_tag);
    m_tag = std::move(tag);
    m_engine.onTagChanged(*this, old);
}

bool SceneObject::activeInWorld() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (!o->m_activeSelf || o->m_destroyed) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active == m_activeSelf || m_destroyed) return;
    // A change is reported when the chain above is active. Under an inactive parent the flag is
    // stored without a report, as the object stays inactive in the world either way.
    bool parentActive = !m_parent || m_parent->activeInWorld();
    m_activeSelf = active;
    if (parentActive) m_engine.onActiveChanged(*this, active);
}

void SceneObject::keepAcrossLoads() {
    if (m_parent) detach();
    m_keep = true;
}

SceneObject* SceneObject::findChild(std::string_view name, bool activeOnly) const {
    for (auto* c : m_children)
        if (c->m_name == name && (!activeOnly || c->activeInWorld())) return c;
    return nullptr;
}

// Relinks without touching the local values, so the world placement can change; setParent() wraps
// it to keep the placement. A destroyed object is moved without a report to the engine.
void SceneObject::setParentRaw(SceneObject* parent) {
    if (m_parent) {
        auto& sib = m_parent->m_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (!m_destroyed) m_engine.onParentChanged(*this);
}

void SceneObject::setParent(SceneObject* parent) {
    if (parent == m_parent) return;
    for (auto* p = parent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    // Read before relinking, because the same calls afterwards would go through the new parent.
    bool wasActive = activeInWorld();
    Vec3 wp = worldPosition();
    float wr = worldRotation();
    Vec3 ws = worldScale();
    setParentRaw(parent);
    setWorldPosition(wp);
    setWorldRotation(wr);
    Vec3 ps = parent ? parent->worldScale() : Vec3{1, 1, 1};
    // A world scale of 2 under a parent of scale 0.5 needs a local 4. Where the parent's scale is
    // 0 no local value can restore it, so the world value is stored as it is.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    m_localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    bool nowActive = activeInWorld();
    if (wasActive != nowActive) m_engine.onActiveChanged(*this, nowActive);
}

Vec3 SceneObject::parentedWorldPosition() const {
    Vec3 pp = m_parent->worldPosition();
    Vec3 ps = m_parent->worldScale();
    Vec2 v = rotate({m_localPos.x * ps.x, m_localPos.y * ps.y}, m_parent->worldRotation());
    return {pp.x + v.x, pp.y + v.y, pp.z + m_localPos.z * ps.z};
}

// The inverse of parentedWorldPosition(), undoing its steps in reverse: move, turn, then scale.
// With the parent at x 3, unturned and scaled by 2, x 5 becomes local 1. An axis with parent scale
// 0 gets 0. Needs a parent.
void SceneObject::setParentedWorldPosition(Vec3 p) {
    Vec3 pp = m_parent->worldPosition();
    Vec3 ps = m_parent->worldScale();
    Vec2 v = rotate({p.x - pp.x, p.y - pp.y}, -m_parent->worldRotation());
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    m_localPos = {div(v.x, ps.x), div(v.y, ps.y), div(p.z - pp.z, ps.z)};
}

float SceneObject::worldRotation() const {
    float r = 0;
    for (const SceneObject* o = this; o; o = o->m_parent) r += o->m_localRot;
    return r;
}

void SceneObject::setWorldRotation(float degrees) { m_localRot = degrees - (m_parent ? m_parent->worldRotation() : 0.0f); }

Vec3 SceneObject::worldScale() const {
    Vec3 s{1, 1, 1};
    for (const SceneObject* o = this; o; o = o->m_parent) s = {s.x * o->m_localScale.x, s.y * o->m_localScale.y, s.z * o->m_localScale.z};
    return s;
}

Vec2 SceneObject::localToWorld(Vec2 local) const {
    Vec3 wp = worldPosition();
    Vec3 ws = worldScale();
    Vec2 v = rotate({local.x * ws.x, local.y * ws.y}, worldRotation());
    return {wp.x + v.x, wp.y + v.y};
}

// Calling an adder again returns the part already there, so partAdded() runs just when the part is
// made; its overload is picked by the part's type.
#define DK_PART_ADDER(Type, getter, adder)         \
    Type& SceneObject::adder() {                   \
        if (!m_##getter) {                         \
            m_##getter = std::make_unique<Type>(); \
            partAdded(*m_##getter);                \
        }                                          \
        return *m_##getter;                        \
    }
DK_OBJECT_PARTS(DK_PART_ADDER)
#undef DK_PART_ADDER

void SceneObject::partAdded(AudioSource& a) {
    a.attach(this, m_engine.nextAudioId());
    startTicking();
}

void SceneObject::startTicking() {
    if (m_ticks) return;
    m_ticks = true;
    m_engine.onStartedTicking(*this);
}
void SceneObject::partAdded(Body2D&) { m_engine.physics().track(*this); }

Collider& SceneObject::addCollider(ColliderShape shape) {
    Collider c;
    c.shape = shape;
    c.id = m_engine.nextColliderId();
    c.owner = this;
    m_colliders.push_back(c);
    m_engine.physics().track(*this);
    return m_colliders.back();
}

Collider* SceneObject::collider(ColliderShape shape) {
    for (auto& c : m_colliders)
        if (c.shape == shape) return &c;
    return nullptr;
}

Collider* SceneObject::firstEnabledCollider() {
    for (auto& c : m_colliders)
        if (c.enabled) return &c;
    return nullptr;
}

Script* SceneObject::scriptByClass(std::string_view className) const {
    for (auto& s : m_scripts)
        if (s->scriptClass().name == className) return s.get();
    return nullptr;
}

void SceneObject::adoptScript(std::unique_ptr<Script> script) {
    // Asked before the move, since `script` is empty afterwards.
    if (script->hearsContactStay()) ++m_stayScripts;
    m_scripts.push_back(std::move(script));
}

// Sets the flag alone: from here on activeInWorld() is false for this object and those below it,
// and setActive() does nothing on it.
void SceneObject::markDestroyed() { m_destroyed = true; }

}  // namespace dk
