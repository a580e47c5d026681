// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// References that scripts keep to objects and their parts. They hold a generation-checked id,
// so a reference to a destroyed object reads as null instead of dangling.

#include <memory>

#include "platform/object_id.h"

namespace dk {

class Engine;
class SceneObject;
class AudioSource;
struct UIImage;
struct UIButton;
struct UIText;
struct ParticleEmitter;
struct Body2D;
struct Collider;
struct ObjectDef;

class ObjRef {
public:
    ObjRef() = default;
    ObjRef(const SceneObject* object);  // NOLINT: implicit on purpose, refs are assigned from objects
    ObjRef(Engine* engine, ObjectId id) : m_engine(engine), m_id(id) {}
    SceneObject* get() const;
    SceneObject* operator->() const { return get(); }
    SceneObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return m_id; }
    bool operator==(const ObjRef& o) const { return m_id == o.m_id; }

private:
    Engine* m_engine = nullptr;
    ObjectId m_id;
};

/// A part of a referenced object (its audio source, its UI image, ...).
template <class P> class PartRef {
public:
    PartRef() = default;
    PartRef(ObjRef object) : m_object(object) {}  // NOLINT
    P* get() const;
    P* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    SceneObject* object() const { return m_object.get(); }

private:
    ObjRef m_object;
};

// get() is SceneObject::part<P>() on the object (refs.cpp makes one for each alias below),
// except for a collider, which is the object's first circle collider.
extern template class PartRef<AudioSource>;
extern template class PartRef<UIImage>;
extern template class PartRef<UIButton>;
extern template class PartRef<UIText>;
extern template class PartRef<ParticleEmitter>;
extern template class PartRef<Body2D>;
template <> Collider* PartRef<Collider>::get() const;

using AudioRef = PartRef<AudioSource>;
using UIImageRef = PartRef<UIImage>;
using UIButtonRef = PartRef<UIButton>;
using UITextRef = PartRef<UIText>;
using ParticleRef = PartRef<ParticleEmitter>;
using BodyRef = PartRef<Body2D>;
/// The first circle collider of the object.
using CircleColliderRef = PartRef<Collider>;

/// An object template of a scene file, copied at run time.
struct TemplateRef {
    std::shared_ptr<const ObjectDef> def;
    explicit operator bool() const { return def != nullptr; }
};

}  // namespace dk
