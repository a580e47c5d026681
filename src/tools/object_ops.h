// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small null-safe operations on scene objects that the station scripts repeat. A missing
// part is skipped: the scene decides what exists. A missing object is skipped too, but it is
// a broken scene or a misspelt name, so it fails an engine check naming the operation.

#include <string>

#include "platform/check.h"
#include "platform/refs.h"
#include "platform/scene_object.h"
#include "platform/script.h"

namespace dk::ops {

/// Whether there is an object to act on; reports the operation that had none.
inline bool present(const SceneObject* o, const char* operation) {
    if (!o) reportCheckFailure(__FILE__, __LINE__, std::string("ops::") + operation + " on a missing object");
    return o != nullptr;
}

/// Tints the object's sprite white with alpha `a` (kept unclamped; drawing clamps).
inline void tintAlpha(SceneObject* o, float a) {
    if (present(o, "tintAlpha") && o->sprite()) o->sprite()->tint = Color{1, 1, 1, a};
}
inline void setRenderer(SceneObject* o, bool on) {
    if (present(o, "setRenderer") && o->sprite()) o->sprite()->enabled = on;
}
inline void setBoxCollider(SceneObject* o, bool on) {
    if (!present(o, "setBoxCollider")) return;
    if (Collider* c = o->boxCollider()) c->enabled = on;
}
inline void setEdgeCollider(SceneObject* o, bool on) {
    if (!present(o, "setEdgeCollider")) return;
    if (Collider* c = o->edgeCollider()) c->enabled = on;
}
inline void setActive(SceneObject* o, bool on) {
    if (present(o, "setActive")) o->setActive(on);
}
inline void setSpriteAnimation(SceneObject* o, bool on) {
    if (present(o, "setSpriteAnimation") && o->spriteAnimation()) o->spriteAnimation()->enabled = on;
}
inline void setAnimator(SceneObject* o, bool on) {
    if (present(o, "setAnimator") && o->animator()) o->animator()->enabled = on;
}
inline SceneObject* childOf(SceneObject* o, size_t index) { return present(o, "childOf") ? o->child(index) : nullptr; }

/// The audio source of `o` as a reference that stays safe to hold; none without an object.
inline AudioRef audioOf(SceneObject* o) { return present(o, "audioOf") ? AudioRef(ObjRef(o)) : AudioRef(); }
inline void play(const AudioRef& a) {
    if (AudioSource* s = a.get()) s->play();
}
inline void stop(const AudioRef& a) {
    if (AudioSource* s = a.get()) s->stop();
}
inline void playParticles(SceneObject* o) {
    if (present(o, "playParticles") && o->particles()) o->particles()->play();
}
inline void stopParticles(SceneObject* o) {
    if (present(o, "stopParticles") && o->particles()) o->particles()->stop();
}

/// Switches the first script of class T on the object on or off.
template <class T> void setScript(SceneObject* o, bool on) {
    if (!present(o, "setScript")) return;
    if (T* s = o->template script<T>()) s->setEnabled(on);
}

}  // namespace dk::ops
