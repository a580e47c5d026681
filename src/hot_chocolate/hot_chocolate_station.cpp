// SPDX-License-Identifier: GPL-3.0-or-later
#include "hot_chocolate/hot_chocolate_station.h"

#include <algorithm>

#include "gestures/knob_handle.h"
#include "hot_chocolate/cooking_pan.h"
#include "hot_chocolate/flavour.h"
#include "hot_chocolate/slide_in.h"
#include "hot_chocolate/stove_burner.h"
#include "platform/scene_object.h"
#include "shell/game_manager.h"
#include "shell/scene_button.h"
#include "tools/drag_scissor.h"
#include "tools/object_ops.h"

namespace dk {

namespace {
// Drives the recipe as a chain of handlers, each preparing the next step. ChooseMug fixes the
// flavour and swaps the pressed mug for the drink's mug; after that, tween completions and
// messages from the knob, pan and mug call the rest by name. The After handlers mostly send one
// tool out and bring the next in. Apart from ChooseMug they don't guard against a repeated or
// early call, so the callers must keep the order.
constexpr float kMoveTime = 0.6f;
constexpr float kShrinkTime = 0.3f;

StoveBurner* burnerOf(const ObjRef& stove) {
    SceneObject* s = stove.get();
    return s ? s->script<StoveBurner>() : nullptr;
}
}  // namespace

void HotChocolateStation::bringIn(const ObjRef& tool) {
    SceneObject* t = tool.get();
    if (SlideIn* s = t ? t->script<SlideIn>() : nullptr) s->bringIn();
}

void HotChocolateStation::sendOut(const ObjRef& tool) {
    SceneObject* t = tool.get();
    if (SlideIn* s = t ? t->script<SlideIn>() : nullptr) s->sendOut();
}

void HotChocolateStation::ChooseMug() {
    // A flavour other than 0 means the choice is made, so a second press is ignored.
    if (m_flavour != 0) return;
    SceneObject* pressed = GameManager::Instance().gm.get();
    auto chosen = std::find_if(ChoiceMugs.begin(), ChoiceMugs.end(), [pressed](const ObjRef& m) { return m.get() == pressed; });
    // The null test matters even after a match: a null pressed object would equal an empty entry
    // in ChoiceMugs.
    if (!pressed || chosen == ChoiceMugs.end()) return;
    // Flavours count from 1, so the first mug gives 1 and the third gives 3, leaving 0 for no
    // choice.
    m_flavour = static_cast<int32_t>(chosen - ChoiceMugs.begin()) + 1;
    for (ObjRef& set : FlavourSets)
        if (SceneObject* s = set.get()) hot_chocolate::showFlavour(*s, m_flavour);
    // The chosen mug becomes the drink's mug where it stands, hops and goes to its place; the
    // others shrink away.
    for (ObjRef& m : ChoiceMugs) {
        SceneObject* o = m.get();
        if (!o) continue;
        ops::setScript<SceneButton>(o, false);
        // Compares the list entries themselves; the chosen mug doesn't shrink because it is hidden
        // at once below.
        if (&m == &*chosen) continue;
        tween(TweenRequest::scale(*o).setX(0.01f).setY(0.01f).setTime(kShrinkTime).then("ChoicesGone", object()));
    }
    SceneObject* mug = Mug.get();
    if (!mug) return;
    // The drink's mug appears exactly where the pressed one is hidden, so the two read as a single
    // mug.
    const Vec3 at = pressed->worldPosition();
    pressed->setActive(false);
    mug->setWorldPosition(at);
    mug->setLocalScale({1.2f, 1.2f, 1});
    mug->setActive(true);
    tween(TweenRequest::scale(*mug).setX(1).setY(1).setTime(0.5f).setEase(Ease::Spring));
    tween(TweenRequest::move(*mug).setX(MugPlace.x).setY(MugPlace.y).setTime(kMoveTime).setDelay(0.2f).then("MugPlaced", object()));
    if (ParticleEmitter* p = Sparkles.get()) p->play();
}

void HotChocolateStation::ChoicesGone() {
    // Called once for each mug that shrank, so it may run several times; each call hides the whole
    // list again with the same result.
    for (ObjRef& m : ChoiceMugs) ops::setActive(m.get(), false);
}

void HotChocolateStation::MugPlaced() { ops::setScript<KnobHandle>(Knob.get(), true); }

void HotChocolateStation::StoveStep(int32_t detent) {
    const SceneObject* knob = Knob.get();
    const KnobHandle* handle = knob ? knob->script<KnobHandle>() : nullptr;
    // At least 1, to keep the division below defined. Detent 2 of 4 steps gives a heat of 0.5.
    const int32_t steps = handle ? std::max<int32_t>(1, handle->steps) : 1;
    if (StoveBurner* b = burnerOf(Stove)) b->setHeat(static_cast<float>(detent) / static_cast<float>(steps));
}

void HotChocolateStation::StoveOn() {
    // Full heat: the knob is done with (and settles on its last detent).
    if (SceneObject* knob = Knob.get())
        if (KnobHandle* handle = knob->script<KnobHandle>()) {
            // The handle goes off first, so that it can't turn the knob against the tween.
            handle->setEnabled(false);
            tween(TweenRequest::rotate(*knob).setZ(handle->maxAngle).setTime(0.15f).localSpace());
        }
    if (StoveBurner* b = burnerOf(Stove)) b->light();
    bringIn(MilkJug);
}

void HotChocolateStation::AfterMilk() {
    bringIn(CocoaJar);
    bringIn(Spoon);
}

void HotChocolateStation::AfterCocoa() {
    sendOut(CocoaJar);
    sendOut(Spoon);
    bringIn(Whisk);
}

void HotChocolateStation::AfterWhisk() {
    sendOut(Whisk);
    // From here the pan can be dragged to the mug, whose pour switches this script off again.
    ops::setScript<DragScissor>(Pan.get(), true);
}

void HotChocolateStation::AfterPour() {
    // The cooking is done: the stove goes off, the knob back to its start; the mug takes the
    // middle of the counter for its toppings.
    if (StoveBurner* b = burnerOf(Stove)) b->off();
    if (SceneObject* knob = Knob.get()) tween(TweenRequest::rotate(*knob).setZ(0).setTime(0.5f));
    if (SceneObject* pan = Pan.get())
        if (CookingPan* cooking = pan->script<CookingPan>()) cooking->coolDown();
    SceneObject* mug = Mug.get();
    if (!mug) return;
    tween(TweenRequest::scale(*mug).setX(MugStageScale).setY(MugStageScale).setTime(kMoveTime));
    // The cream bag waits for this move to end, so piping starts on a mug that stands still.
    tween(TweenRequest::move(*mug).setX(MugStage.x).setY(MugStage.y).setTime(kMoveTime).then("MugStaged", object()));
}

void HotChocolateStation::MugStaged() { bringIn(CreamBag); }

void HotChocolateStation::AfterCream() {
    sendOut(CreamBag);
    bringIn(MarshmallowBowl);
}

void HotChocolateStation::AfterMarshmallows() {
    sendOut(MarshmallowBowl);
    bringIn(Shaker);
}

void HotChocolateStation::AfterSprinkles() {
    sendOut(Shaker);
    ops::setActive(Finished.get(), true);
    if (ParticleEmitter* steam = MugSteam.get()) steam->play();
    // Called by name after the delay, which leaves time for the finish to be seen; renaming the
    // handler means changing this string too.
    invoke("BackToSelection", ReturnDelay);
}

void HotChocolateStation::BackToSelection() { engine().loadScene("02Selection"); }

}  // namespace dk
