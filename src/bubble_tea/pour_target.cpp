// SPDX-License-Identifier: GPL-3.0-or-later
#include "bubble_tea/pour_target.h"

#include "platform/scene_object.h"
#include "tools/drag_scissor.h"
#include "tools/object_ops.h"

namespace dk {

// Tips a jug over this object when the jug touches it while its drag is enabled, or when PourNow
// is called directly. Both ways lead to one timed sequence that takes the jug from the finger,
// runs the stream, level and fade together, rights the jug and then sends OnPoured. Each
// PourTarget pours once, as nothing here clears its taken flag.
void PourTarget::onContactBegin(const Contact& c) {
    if (&c.other != Jug.get()) return;
    const DragScissor* drag = c.other.script<DragScissor>();
    if (drag && drag->enabled()) PourNow();
}

void PourTarget::PourNow() {
    if (m_taken || !Jug.get()) return;
    m_taken = true;
    startSequence(Pour());
}

TimedSequence PourTarget::Pour() {
    SceneObject* jug = Jug.get();
    // Taken: the finger lets go of it and it touches nothing more.
    ops::setScript<DragScissor>(jug, false);
    ops::setBoxCollider(jug, false);
    Vec3 here = object().worldPosition();
    const float move = 0.5f;
    tween(TweenRequest::move(*jug).setX(here.x + PourAt.x).setY(here.y + PourAt.y).setZ(0).setTime(move));
    tween(TweenRequest::rotate(*jug).setZ(Tilt).setTime(move).setDelay(0.2f).setEase(Ease::EaseInOutSine));
    // The tilt starts 0.2 seconds late and lasts 0.5, so the stream waits 0.7 for both tweens.
    co_await wait(move + 0.2f);

    if (SceneObject* s = Stream.get()) s->setActive(true);
    ops::play(Sound);
    if (SceneObject* level = Level.get()) tween(TweenRequest::scale(*level).setY(LevelTo).setTime(PourTime).linear());
    if (SceneObject* fade = Fade.get()) tween(TweenRequest::alpha(*fade).setAlpha(1).setTime(PourTime).linear());
    co_await wait(PourTime);

    if (SceneObject* s = Stream.get()) s->setActive(false);
    ops::stop(Sound);
    if ((jug = Jug.get())) tween(TweenRequest::rotate(*jug).setZ(0).setTime(0.4f).setEase(Ease::EaseInOutSine));
    co_await wait(0.4f);
    if (!OnPoured.empty()) {
        // With no target set, this object's own scripts get the message.
        SceneObject* to = targetObject.get() ? targetObject.get() : &object();
        engine().sendToScripts(*to, OnPoured);
    }
}

}  // namespace dk
