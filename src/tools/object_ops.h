#pragma once
// Small null-safe operations on scene objects that the station scripts repeat. A missing
// object or part is skipped: the scene decides what exists, and a step with nothing to act on
// does nothing instead of crashing.

#include "platform/refs.h"
#include "platform/scene_object.h"
#include "platform/script.h"

namespace dk::ops {

/// Tints the object's sprite white with alpha `a` (kept unclamped; drawing clamps).
inline void tintAlpha(SceneObject* o, float a) {
    if (o && o->sprite()) o->sprite()->tint = Color{1, 1, 1, a};
}
inline void setRenderer(SceneObject* o, bool on) {
    if (o && o->sprite()) o->sprite()->enabled = on;
}
inline void setBoxCollider(SceneObject* o, bool on) {
    if (!o) return;
    if (Collider* c = o->boxCollider()) c->enabled = on;
}
inline void setEdgeCollider(SceneObject* o, bool on) {
    if (!o) return;
    if (Collider* c = o->edgeCollider()) c->enabled = on;
}
inline void setActive(SceneObject* o, bool on) {
    if (o) o->setActive(on);
}
inline void setSpriteAnimation(SceneObject* o, bool on) {
    if (o && o->spriteAnimation()) o->spriteAnimation()->enabled = on;
}
inline void setAnimator(SceneObject* o, bool on) {
    if (o && o->animator()) o->animator()->enabled = on;
}
inline SceneObject* childOf(SceneObject* o, size_t index) { return o ? o->child(index) : nullptr; }

/// The audio source of `o` as a reference that stays safe to hold; none without an object.
inline AudioRef audioOf(SceneObject* o) { return o ? AudioRef(ObjRef(o)) : AudioRef(); }
inline void play(const AudioRef& a) {
    if (AudioSource* s = a.get()) s->play();
}
inline void stop(const AudioRef& a) {
    if (AudioSource* s = a.get()) s->stop();
}
inline void playParticles(SceneObject* o) {
    if (o && o->particles()) o->particles()->play();
}
inline void stopParticles(SceneObject* o) {
    if (o && o->particles()) o->particles()->stop();
}

/// Switches the first script of class T on the object on or off.
template <class T> void setScript(SceneObject* o, bool on) {
    if (!o) return;
    if (T* s = o->template script<T>()) s->setEnabled(on);
}

}  // namespace dk::ops
