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

template <class P> P* PartRef<P>::get() const {
    auto* o = m_object.get();
    return o ? o->part<P>() : nullptr;
}
// The parts a reference field may name (refs.h); a collider is not one of the object's parts.
template class PartRef<AudioSource>;
template class PartRef<UIImage>;
template class PartRef<UIButton>;
template class PartRef<UIText>;
template class PartRef<ParticleEmitter>;
template class PartRef<Body2D>;

template <> Collider* PartRef<Collider>::get() const {
    auto* o = m_object.get();
    return o ? o->circleCollider() : nullptr;
}

}  // namespace dk
