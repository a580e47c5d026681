// SPDX-License-Identifier: GPL-3.0-or-later
#include "hot_chocolate/cooking_pan.h"

#include <algorithm>

#include "gestures/gesture_handle.h"
#include "hot_chocolate/flavour.h"
#include "hot_chocolate/slide_in.h"
#include "hot_chocolate/tell.h"
#include "platform/scene_object.h"
#include "tools/drag_handle.h"
#include "tools/drag_scissor.h"
#include "tools/object_ops.h"

namespace dk {

namespace {
// Runs the cooking as timed sequences started by contact, with the whisk's gesture calling in
// separately. A draggable jug or spoon touching the pan is taken from the finger, tipped, and
// followed by waits that match the tweens' lengths. The milk sequence ends in a fade whose
// completion calls Warmed(); each spoonful deepens the cocoa and the last one reports it. Objects
// are looked up again after waits, since they may have gone meanwhile.
constexpr float kTipTime = 0.4f;     ///< a jug or a spoon going over the pan
constexpr float kPourTime = 1.5f;    ///< milk running in
constexpr float kPowderTime = 0.7f;  ///< powder falling, the colour changing
constexpr float kFoamStart = 0.2f;   ///< the foam's scale at the first stroke

/// The pan takes a dropped tool from the finger and tips it over itself.
void takeOver(Script& pan, SceneObject& tool, Vec2 at, float turn) {
    // Dragging goes off first, so that the finger and the tweens do not both move the tool.
    ops::setScript<DragScissor>(&tool, false);
    pan.tween(TweenRequest::move(tool).setX(at.x).setY(at.y).setTime(kTipTime));
    pan.tween(TweenRequest::rotate(tool).setZ(turn).setTime(kTipTime));
}
}  // namespace

void CookingPan::onContactBegin(const Contact& c) {
    if (!draggable(c.other)) return;
    if (&c.other == MilkJug.get() && !m_milk) {
        // Set before the sequence starts, so a second touch of the jug cannot pour again.
        m_milk = true;
        startSequence(PourMilk(MilkJug));
    } else if (&c.other == Spoon.get() && m_spoonfuls < Spoonfuls) {
        startSequence(Spoonful(Spoon));
    }
}

TimedSequence CookingPan::PourMilk(ObjRef jugRef) {
    if (SceneObject* jug = jugRef.get()) takeOver(*this, *jug, JugPour, JugTurn);
    co_await wait(kTipTime);
    ops::setActive(MilkStream.get(), true);
    engine().playSound(PourClip);
    // Linear and as long as the wait below, so the milk stops growing just as the stream is
    // hidden.
    if (SceneObject* milk = ColdMilk.get()) tween(TweenRequest::scale(*milk).setX(1).setY(1).setTime(kPourTime).linear());
    co_await wait(kPourTime);
    ops::setActive(MilkStream.get(), false);
    if (SceneObject* jug = jugRef.get()) {
        tween(TweenRequest::rotate(*jug).setZ(0).setTime(kTipTime));
        if (SlideIn* slide = jug->script<SlideIn>()) slide->sendOut();
    }
    // Warming: steam and a simmer from now on, the milk taking a warmer colour.
    if (ParticleEmitter* steam = Steam.get()) steam->play();
    ops::play(SteamSound);
    if (SceneObject* cold = ColdMilk.get()) tween(TweenRequest::alpha(*cold).setAlpha(0).setTime(WarmTime).linear());
    // The warm layer's fade carries the completion, found by name: "Warmed" must match the method.
    if (SceneObject* warm = WarmMilk.get())
        tween(TweenRequest::alpha(*warm).setAlpha(1).setTime(WarmTime).linear().then("Warmed", object()));
}

void CookingPan::Warmed() { hot_chocolate::tell(object(), targetObject, OnWarm); }

TimedSequence CookingPan::Spoonful(ObjRef spoonRef) {
    SceneObject* spoon = spoonRef.get();
    if (!spoon) co_return;
    const DragScissor* handle = spoon->script<DragScissor>();
    // The spoon has been dropped over the pan by now, so its jar place comes from the drag script;
    // its present place serves only without one.
    const Vec3 home = handle ? handle->pos : spoon->worldPosition();
    takeOver(*this, *spoon, SpoonPour, SpoonTurn);
    co_await wait(kTipTime);
    ops::setActive(SpoonHeap.get(), false);
    if (SceneObject* puff = hot_chocolate::shownFlavour(Powder.get())) ops::playParticles(puff);
    engine().playSound(SpoonClip);
    ++m_spoonfuls;
    // With 3 spoonfuls the cocoa's alpha goes 0.33, 0.67, 1; the floor of 1 avoids dividing by
    // zero.
    const float shown = static_cast<float>(m_spoonfuls) / static_cast<float>(std::max<int32_t>(1, Spoonfuls));
    if (SceneObject* cocoa = hot_chocolate::shownFlavour(Cocoa.get()))
        tween(TweenRequest::alpha(*cocoa).setAlpha(shown).setTime(kPowderTime).linear());
    co_await wait(kPowderTime);
    if ((spoon = spoonRef.get()) == nullptr) co_return;
    tween(TweenRequest::move(*spoon).setX(home.x).setY(home.y).setZ(home.z).setTime(kTipTime));
    tween(TweenRequest::rotate(*spoon).setZ(0).setTime(kTipTime));
    co_await wait(kTipTime);
    ops::setActive(SpoonHeap.get(), true);
    // The spoon can be dragged again only while more is needed; after the last spoonful its
    // dragging stays off and OnCocoa goes out instead.
    if (m_spoonfuls < Spoonfuls) ops::setScript<DragScissor>(spoonRef.get(), true);
    else hot_chocolate::tell(object(), targetObject, OnCocoa);
}

void CookingPan::WhiskStroke(int32_t) {
    const SceneObject* whisk = Whisk.get();
    const GestureHandle* handle = whisk ? whisk->script<GestureHandle>() : nullptr;
    // Maps progress 0..1 onto scale 0.2..1, so half done gives 0.6; without a gesture to ask, the
    // foam goes to full size.
    const float grown = kFoamStart + (1 - kFoamStart) * (handle ? handle->progress() : 1.0f);
    if (SceneObject* foam = Foam.get()) {
        foam->setActive(true);
        tween(TweenRequest::scale(*foam).setX(grown).setY(grown).setTime(0.3f).setEase(Ease::Spring));
    }
    if (ParticleEmitter* b = Bubbles.get()) b->play();
    engine().playSound(WhiskClip);
}

void CookingPan::WhiskDone() { hot_chocolate::tell(object(), targetObject, OnFoam); }

void CookingPan::pourOut(float seconds) {
    // The cold layer is left out because warming has already faded it.
    for (SceneObject* layer : {WarmMilk.get(), hot_chocolate::shownFlavour(Cocoa.get())})
        if (layer) tween(TweenRequest::alpha(*layer).setAlpha(0).setTime(seconds).linear());
    if (SceneObject* foam = Foam.get()) tween(TweenRequest::scale(*foam).setX(0.01f).setY(0.01f).setTime(seconds).linear());
}

// Separate from pourOut(), which leaves the steam and the simmer going, so the caller chooses when
// they stop.
void CookingPan::coolDown() {
    if (ParticleEmitter* steam = Steam.get()) steam->stop();
    ops::stop(SteamSound);
}

}  // namespace dk
