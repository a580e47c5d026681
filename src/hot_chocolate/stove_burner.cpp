// SPDX-License-Identifier: GPL-3.0-or-later
#include "hot_chocolate/stove_burner.h"

#include "platform/scene_object.h"

namespace dk {

namespace {
// Turns a heat fraction into fades of the glow and the lamp, and runs the glow's animator between
// light and off.
constexpr float kFadeTime = 0.25f;
}

void StoveBurner::fadeTo(const ObjRef& o, float alpha) {
    if (SceneObject* obj = o.get()) tween(TweenRequest::alpha(*obj).setAlpha(alpha).setTime(kFadeTime).linear());
}

void StoveBurner::pulse(bool on) {
    SceneObject* glow = Glow.get();
    Animator* a = glow ? glow->animator() : nullptr;
    if (!a) return;
    a->enabled = on;
    if (on && !a->defaultClip.empty()) a->play(a->defaultClip);
}

void StoveBurner::setHeat(float fraction) {
    fadeTo(Glow, fraction);
    // The lamp has two states: a fraction of 0.25 sets the glow to 0.25 but the lamp to 1.
    fadeTo(Lamp, fraction > 0 ? 1.0f : 0.0f);
}

void StoveBurner::light() {
    setHeat(1);
    pulse(true);
    if (ParticleEmitter* p = Sparks.get()) p->play();
}

void StoveBurner::off() {
    pulse(false);
    setHeat(0);
}

}  // namespace dk
