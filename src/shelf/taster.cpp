// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/taster.h"

#include "platform/tween.h"
#include "shelf/finish_cue.h"

namespace dk {

namespace {
constexpr float kLeanTime = 0.3f;
constexpr float kSipEvery = 0.4f;
// The emptied part starts as a sliver at the top of the drink.
constexpr float kLevelStart = 0.02f;

void show(const ObjRef& r, bool on) {
    if (SceneObject* o = r.get()) o->setActive(on);
}
}  // namespace

void Taster::start() {
    if (Watch.empty()) Visit();
}

void Taster::update() {
    if (!m_cued && anyShows(Watch)) Visit();
}

void Taster::Visit() {
    if (m_cued) return;
    m_cued = true;
    startSequence(Run());
}

TimedSequence Taster::Run() {
    if (Delay > 0) co_await wait(Delay);
    SceneObject* bear = Bear.get();
    if (!bear) co_return;
    bear->setActive(true);
    show(SipFace, false);
    show(HappyFace, false);
    tween(TweenRequest::move(*bear).setX(Stand.x).setY(Stand.y).setTime(WalkTime).setEase(Ease::Spring));
    co_await wait(WalkTime);

    if (SceneObject* b = Bear.get()) tween(TweenRequest::rotate(*b).setZ(-Lean).setTime(kLeanTime));
    show(SipFace, true);
    lowerLevel();
    for (float left = SipTime; left > 0; left -= kSipEvery) {
        if (!SipSound.empty()) engine().playSound(SipSound);
        co_await wait(left < kSipEvery ? left : kSipEvery);
    }

    if (SceneObject* b = Bear.get()) tween(TweenRequest::rotate(*b).setZ(0).setTime(kLeanTime));
    show(SipFace, false);
    show(HappyFace, true);
    if (ParticleEmitter* hearts = Hearts.get()) hearts->play();
    if (!HappySound.empty()) engine().playSound(HappySound);
}

void Taster::lowerLevel() {
    SceneObject* level = firstShowing(Levels);
    if (!level || !level->sprite()) return;
    level->sprite()->enabled = true;
    // Drawn frame by frame (the emptied part of a glass of any shape): played over the sips.
    if (SpriteAnimation* frames = level->spriteAnimation(); frames && !frames->frames.empty()) {
        frames->loop = false;
        frames->fps = SipTime > 0 ? static_cast<float>(frames->frames.size()) / SipTime : 60;
        frames->time = 0;
        frames->enabled = true;
        return;
    }
    // Placed as it looks at the end: keep its top edge where it is and grow it downwards.
    const Vec3 full = level->localPosition();
    const Vec3 scale = level->localScale();
    const float height = level->sprite()->size.y * scale.y;
    level->setLocalScale({scale.x, scale.y * kLevelStart, scale.z});
    level->setLocalPosition({full.x, full.y + height * (1 - kLevelStart) / 2, full.z});
    tween(TweenRequest::scale(*level).setY(scale.y).setTime(SipTime).linear());
    tween(TweenRequest::move(*level).setY(full.y).setTime(SipTime).linear().localSpace());
}

}  // namespace dk
