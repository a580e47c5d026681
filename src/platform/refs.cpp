// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/refs.h"

#include "platform/engine.h"

namespace dk {

// Resolves references by looking the object up again on each use. An ObjRef takes the engine and
// the id from the object, and get() asks the engine for that id. The PartRef specialisations then
// fetch their part from the object found, so a null from the lookup comes out as a null part.
ObjRef::ObjRef(const SceneObject* object) {
    if (object) {
        m_engine = &object->engine();
        m_id = object->id();
    }
}

// A default-made reference has no engine and reads as null without a lookup.
SceneObject* ObjRef::get() const { return m_engine ? m_engine->get(m_id) : nullptr; }

template <> AudioSource* PartRef<AudioSource>::get() const {
    auto* o = m_object.get();
    return o ? o->audio() : nullptr;
}
template <> UIImage* PartRef<UIImage>::get() const {
    auto* o = m_object.get();
    return o ? o->uiImage() : nullptr;
}
template <> UIButton* PartRef<UIButton>::get() const {
    auto* o = m_object.get();
    return o ? o->uiButton() : nullptr;
}
template <> UIText* PartRef<UIText>::get() const {
    auto* o = m_object.get();
    return o ? o->uiText() : nullptr;
}
template <> ParticleEmitter* PartRef<ParticleEmitter>::get() const {
    auto* o = m_object.get();
    return o ? o->particles() : nullptr;
}
template <> Body2D* PartRef<Body2D>::get() const {
    auto* o = m_object.get();
    return o ? o->body() : nullptr;
}
template <> Collider* PartRef<Collider>::get() const {
    auto* o = m_object.get();
    return o ? o->circleCollider() : nullptr;
}

}  // namespace dk
