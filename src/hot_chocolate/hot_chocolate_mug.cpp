// SPDX-License-Identifier: GPL-3.0-or-later
#include "hot_chocolate/hot_chocolate_mug.h"

#include "gestures/gesture_handle.h"
#include "hot_chocolate/cooking_pan.h"
#include "hot_chocolate/tell.h"
#include "platform/scene_object.h"
#include "tools/drag_handle.h"
#include "tools/drag_scissor.h"
#include "tools/object_ops.h"

namespace dk {

namespace {
// Runs the mug's share of the recipe as handlers that answer a contact or a tool's gesture.
// Contact with the pan starts the PourIn coroutine, which tips the pan, runs the stream and the
// fill together and sends the pan home; the topping handlers play their own effects. Each part
// finishes by sending its handler name through tell. No part checks that an earlier one has run,
// so the order depends on when the tools become usable.
constexpr float kTipTime = 0.45f;   ///< the pan going over the mug, and back
constexpr float kPourTime = 1.6f;   ///< the drink running in
constexpr float kDropTime = 0.55f;  ///< a marshmallow falling onto the cream
}  // namespace

void HotChocolateMug::onContactBegin(const Contact& c) {
    // m_poured is set before the sequence starts and is not cleared, so further contacts during or
    // after the pour do nothing.
    if (m_poured || &c.other != Pan.get() || !draggable(c.other)) return;
    m_poured = true;
    startSequence(PourIn(Pan));
}

// The coroutine holds an ObjRef and resolves it again after each wait, because the pan may be gone
// by then.
TimedSequence HotChocolateMug::PourIn(ObjRef panRef) {
    SceneObject* pan = panRef.get();
    if (!pan) co_return;
    const DragScissor* handle = pan->script<DragScissor>();
    const Vec3 home = handle ? handle->pos : pan->worldPosition();
    // Dragging goes off before the tweens start, so that the two don't both move the pan.
    ops::setScript<DragScissor>(pan, false);
    tween(TweenRequest::move(*pan).setX(PanPour.x).setY(PanPour.y).setTime(kTipTime));
    tween(TweenRequest::rotate(*pan).setZ(PanTurn).setTime(kTipTime));
    co_await wait(kTipTime);
    ops::setActive(Stream.get(), true);
    engine().playSound(PourClip);
    if ((pan = panRef.get()) != nullptr)
        if (CookingPan* cooking = pan->script<CookingPan>()) cooking->pourOut(kPourTime);
    if (SceneObject* fill = Fill.get()) {
        fill->setActive(true);
        tween(TweenRequest::scale(*fill).setX(1).setY(1).setTime(kPourTime).linear());
    }
    co_await wait(kPourTime);
    ops::setActive(Stream.get(), false);
    if (ParticleEmitter* p = Sparkles.get()) p->play();
    engine().playSound(FullClip);
    if ((pan = panRef.get()) != nullptr) {
        tween(TweenRequest::move(*pan).setX(home.x).setY(home.y).setZ(home.z).setTime(kTipTime));
        tween(TweenRequest::rotate(*pan).setZ(0).setTime(kTipTime));
    }
    co_await wait(kTipTime);
    hot_chocolate::tell(object(), targetObject, OnPoured);
}

void HotChocolateMug::CreamProgress(int32_t percent) {
    if (CreamEvery <= 0) return;
    // Integer division gives the squirts due so far: with CreamEvery at 12, 11 percent gives 0, 12
    // gives 1 and 100 gives 8. A jump from 10 to 40 plays one sound and sets the count to 3.
    const int32_t squirts = percent / CreamEvery;
    if (squirts <= m_squirts) return;
    m_squirts = squirts;
    engine().playSound(CreamClip);
}

void HotChocolateMug::CreamDone() {
    ops::setActive(CreamTop.get(), true);
    if (ParticleEmitter* p = CreamPuff.get()) p->play();
    engine().playSound(DropClip);
    hot_chocolate::tell(object(), targetObject, OnCream);
}

TimedSequence HotChocolateMug::DropMarshmallow() {
    if (m_dropped >= Marshmallows.size()) co_return;
    ObjRef piece = Marshmallows[m_dropped++];
    // Decided before the waits, because a quick next tap advances m_dropped meanwhile; tested
    // later, two taps could both count as the last and tell twice.
    const bool last = m_dropped == Marshmallows.size();
    if (SceneObject* m = piece.get()) {
        const Vec3 place = m->localPosition();
        m->setLocalPosition({place.x, place.y + DropHeight, place.z});
        m->setActive(true);
        tween(TweenRequest::move(*m).setY(place.y).setTime(kDropTime).setEase(Ease::Spring).localSpace());
    }
    co_await wait(kDropTime * 0.5f);
    if (SceneObject* m = piece.get()) {
        if (SceneObject* puff = Puff.get()) {
            puff->setWorldPosition(m->worldPosition());
            ops::playParticles(puff);
        }
    }
    engine().playSound(DropClip);
    if (!last) co_return;
    co_await wait(kDropTime);
    hot_chocolate::tell(object(), targetObject, OnMarshmallows);
}

void HotChocolateMug::SprinkleStroke(int32_t) {
    for (ParticleRef& p : Shower)
        if (ParticleEmitter* e = p.get()) e->play();
    engine().playSound(ShakeClip);
    const SceneObject* shaker = Shaker.get();
    const GestureHandle* handle = shaker ? shaker->script<GestureHandle>() : nullptr;
    if (SceneObject* s = Sprinkles.get()) {
        s->setActive(true);
        // Opacity follows the gesture's progress; without a GestureHandle the sprinkles go
        // straight to full.
        tween(TweenRequest::alpha(*s).setAlpha(handle ? handle->progress() : 1.0f).setTime(0.3f).linear());
    }
}

void HotChocolateMug::SprinklesDone() { hot_chocolate::tell(object(), targetObject, OnSprinkles); }

}  // namespace dk
