// SPDX-License-Identifier: GPL-3.0-or-later
#include "bubble_tea/bubble_tea_steps.h"

#include <algorithm>

#include "bubble_tea/pour_target.h"
#include "bubble_tea/tool_slide.h"
#include "gestures/lever_handle.h"
#include "gestures/scoop_handle.h"
#include "gestures/shake_handle.h"
#include "platform/scene_object.h"
#include "shell/scene_button.h"
#include "tools/drag_scissor.h"
#include "tools/object_ops.h"

namespace dk {
namespace {

// Carries the drink through its recipe as a set of handlers: each brings a tool in, waits out its
// slide and then enables the gesture script on it. The handlers do not call one another in turn;
// they rely on being called in recipe order from outside. start() has to run first, because it
// records the resting places that later steps send the ladle, lever and ice cubes back to. Waits
// are tuned to the tweens they follow, so a changed duration usually needs its wait changed too.
float slideIn(const ObjRef& o) {
    ToolSlide* s = toolSlideOf(o.get());
    return s ? s->slideIn() : 0;
}

float slideOut(const ObjRef& o, Vec2 by) {
    ToolSlide* s = toolSlideOf(o.get());
    return s ? s->slideOut(by) : 0;
}

float slideOut(const ObjRef& o) {
    ToolSlide* s = toolSlideOf(o.get());
    return s ? s->slideOut() : 0;
}

void play(const ParticleRef& p) {
    if (ParticleEmitter* e = p.get()) e->play();
}

/// A small hop of `o`'s scale: squashed, then springing back to 1.
void hop(Script& s, SceneObject* o, float squashX, float squashY) {
    if (!o) return;
    o->setLocalScale({squashX, squashY, 1});
    s.tween(TweenRequest::scale(*o).setX(1).setY(1).setTime(0.5f).setEase(Ease::Spring));
}

/// The pour of the first PourTarget on `o` whose jug is `jug`.
PourTarget* pourOf(SceneObject* o, SceneObject* jug) {
    if (!o) return nullptr;
    // An object may carry several PourTargets, so the jug tells them apart.
    for (auto& s : o->scripts())
        if (auto* p = dynamic_cast<PourTarget*>(s.get()); p && p->Jug.get() == jug) return p;
    return nullptr;
}

}  // namespace

void BubbleTeaSteps::start() {
    if (SceneObject* ladle = Ladle.get()) m_ladleHome = ladle->localPosition();
    if (SceneObject* lever = Lever.get()) m_leverHome = lever->localPosition();
    // One entry per cube, in child order; the list's size is also the number of throws AddIce
    // allows.
    if (SceneObject* ice = Ice.get())
        for (SceneObject* cube : ice->children()) m_iceRest.push_back(cube->localPosition());
}

void BubbleTeaSteps::sound(const std::string& clip) { engine().playSound(clip); }

// --- The pearls.

TimedSequence BubbleTeaSteps::Begin() {
    // Waiting for only 60% of the slide starts the sparkles and the pot before the cup has
    // settled.
    co_await wait(slideIn(Cup) * 0.6f);
    play(Sparkles);
    ops::play(PotSound);
    play(PotSteam);
    co_await wait(slideIn(Pot) + 0.1f);
    // Enabled only after the slide, so that a drag and the slide do not both move the ladle.
    ops::setScript<ScoopHandle>(Ladle.get(), true);
}

void BubbleTeaSteps::Scooped(int32_t) {
    if (SceneObject* pearls = LadlePearls.get()) {
        pearls->setActive(true);
        hop(*this, pearls, 0.4f, 0.4f);
    }
    play(PotBubbles);
    sound(ScoopSound);
}

void BubbleTeaSteps::PearlsIn(int32_t scoops) {
    ops::setActive(LadlePearls.get(), false);
    play(LadleDrops);
    sound(PearlSound);
    if (SceneObject* ladle = Ladle.get()) {
        tween(TweenRequest::rotate(*ladle).setZ(-40).setTime(0.2f).setEase(Ease::EaseInOutSine));
        // The tip takes 0.2 seconds and the return starts at 0.45, so the ladle stays tipped for
        // 0.25 and the two rotations never overlap.
        tween(TweenRequest::rotate(*ladle).setZ(0).setTime(0.3f).setDelay(0.45f).setEase(Ease::EaseInOutSine));
    }
    // The heap of this many ladles shows, the one before goes.
    SceneObject* heaps = CupPearls.get();
    // A count of 0 has to stop here: 0 - 1 cast to size_t is huge, and the clamp below would then
    // show the last heap.
    if (!heaps || heaps->children().empty() || scoops < 1) return;
    // With 3 heaps, scoops 1, 2 and 3 pick 0, 1 and 2, and a fourth stays at 2.
    const size_t now = std::min(static_cast<size_t>(scoops - 1), heaps->children().size() - 1);
    for (size_t i = 0; i < heaps->children().size(); ++i) heaps->child(i)->setActive(i == now);
    hop(*this, heaps->child(now), 1, 0.3f);
}

TimedSequence BubbleTeaSteps::PearlsDone() {
    // The ladle is let go of (the finger may still be down) and goes back to its stand.
    ops::setScript<ScoopHandle>(Ladle.get(), false);
    // If PearlsIn has just run, its tip ends at 0.45 + 0.3 = 0.75 seconds, so the ladle is
    // straight before it travels.
    co_await wait(0.8f);
    if (SceneObject* ladle = Ladle.get())
        tween(TweenRequest::move(*ladle).setX(m_ladleHome.x).setY(m_ladleHome.y).setZ(m_ladleHome.z).setTime(0.4f).localSpace());
    // Outlasts the 0.4-second move, so the ladle is home before the pot slides off with it.
    co_await wait(0.5f);
    slideOut(Pot, {-12, 0});
    ops::stop(PotSound);
    if (ParticleEmitter* steam = PotSteam.get()) steam->stop();
    co_await wait(0.3f);
    co_await wait(slideIn(Shaker) * 0.7f);
    co_await wait(slideIn(Teapot));
    ops::setScript<DragScissor>(Teapot.get(), true);
}

// --- Tea, milk and ice into the shaker.

TimedSequence BubbleTeaSteps::TeaPoured() {
    co_await wait(slideOut(Teapot) * 0.6f);
    co_await wait(slideIn(MilkJug));
    ops::setScript<DragScissor>(MilkJug.get(), true);
}

TimedSequence BubbleTeaSteps::MilkPoured() {
    co_await wait(slideOut(MilkJug) * 0.6f);
    co_await wait(slideIn(IceBucket));
    ops::setScript<SceneButton>(IceBucket.get(), true);
}

TimedSequence BubbleTeaSteps::AddIce() {
    SceneObject* ice = Ice.get();
    if (!ice || static_cast<size_t>(m_iceIn) >= m_iceRest.size()) co_return;
    // Counted before any wait, so two quick taps throw different cubes.
    const size_t n = static_cast<size_t>(m_iceIn++);
    // A sequence of its own, so several cubes can be in the air at once.
    startSequence(ThrowCube(ObjRef(ice->child(n)), m_iceRest[n]));
    if (static_cast<size_t>(m_iceIn) < m_iceRest.size()) co_return;

    // The last cube: the bucket goes, the cap drops on, the meter comes for the shaking.
    ops::setScript<SceneButton>(IceBucket.get(), false);
    // The cube flies for 0.3 + 0.25 = 0.55 seconds, so it has landed before the bucket leaves.
    co_await wait(0.9f);
    slideOut(IceBucket);
    co_await wait(slideIn(Cap));
    sound(CapSound);
    hop(*this, Shaker.get(), 1.08f, 0.92f);
    co_await wait(slideIn(Meter));
    ops::setScript<ShakeHandle>(Shaker.get(), true);
}

TimedSequence BubbleTeaSteps::ThrowCube(ObjRef cube, Vec3 rest) {
    SceneObject* c = cube.get();
    SceneObject* bucket = IceBucket.get();
    if (!c || !bucket) co_return;
    sound(IceSound);
    // Out of the bucket, up over the shaker's rim, and down into its place.
    Vec3 from = bucket->worldPosition();
    c->setActive(true);
    c->setWorldPosition({from.x, from.y + 0.6f, from.z});
    // The first leg is in world space, so the resting x is added to the parent's position, which
    // matches the final place only while the parent is neither scaled nor turned. The second leg
    // is local and uses rest directly.
    Vec3 above = c->parent() ? c->parent()->worldPosition() : Vec3{};
    tween(TweenRequest::move(*c).setX(above.x + rest.x).setY(above.y + 2.4f).setTime(0.3f).setEase(Ease::EaseInOutSine));
    c->setLocalRotation(0);
    // One full turn spread over both legs of the flight.
    tween(TweenRequest::rotate(*c).setZ(360).setTime(0.55f).linear().localSpace());
    co_await wait(0.3f);
    // Fetched again because the reference may have become empty during the wait.
    if (!(c = cube.get())) co_return;
    tween(TweenRequest::move(*c).setX(rest.x).setY(rest.y).setTime(0.25f).linear().localSpace());
    co_await wait(0.25f);
    // Turns 360 back into 0, since ShakeStroke picks the swing's side from the sign of this angle.
    if ((c = cube.get())) c->setLocalRotation(0);
    play(Splash);
}

// --- Shaking, and the drink poured into the cup.

void BubbleTeaSteps::ShakeStroke(int32_t) {
    sound(ShakeSound);
    play(Splash);
    // The meter follows the handle's own progress; the stroke count passed in is not used.
    const ShakeHandle* shake = ops::present(Shaker.get(), "ShakeStroke") ? Shaker.get()->script<ShakeHandle>() : nullptr;
    if (SceneObject* fill = MeterFill.get(); fill && shake)
        tween(TweenRequest::scale(*fill).setY(shake->progress()).setTime(0.15f).setEase(Ease::Spring));
    // The cubes rattle.
    if (SceneObject* ice = Ice.get())
        for (size_t i = 0; i < ice->children().size(); ++i) {
            SceneObject* cube = ice->child(i);
            // From 0 a cube swings to 18, on the next stroke to -18, then to 18 again.
            tween(TweenRequest::rotate(*cube).setZ(cube->localRotation() > 0 ? -18.0f : 18.0f).setTime(0.12f).localSpace());
        }
}

TimedSequence BubbleTeaSteps::Shaken() {
    ops::setScript<ShakeHandle>(Shaker.get(), false);
    hop(*this, Meter.get(), 1.2f, 1.2f);
    play(MeterStar);
    sound(FullSound);
    co_await wait(0.5f);
    // The player does not drag the shaker to the cup: PourNow starts the pour without a contact.
    if (PourTarget* pour = pourOf(Cup.get(), Shaker.get())) pour->PourNow();
}

TimedSequence BubbleTeaSteps::DrinkPoured() {
    if (SceneObject* ice = CupIce.get()) {
        ice->setActive(true);
        hop(*this, ice, 0.5f, 0.5f);
    }
    slideOut(Shaker);
    slideOut(Meter);
    co_await wait(0.4f);
    co_await wait(slideIn(Sealer));
    // Into the machine.
    if (SceneObject* cup = Cup.get(); cup && Chamber.get()) {
        Vec3 at = Chamber.get()->worldPosition();
        tween(TweenRequest::move(*cup).setX(at.x).setY(at.y).setTime(0.6f).setEase(Ease::EaseInOutSine));
    }
    // Longer than the 0.6-second move, so the lever cannot be pulled before the cup is in place.
    co_await wait(0.7f);
    ops::setScript<LeverHandle>(Lever.get(), true);
}

// --- The seal and the straw.

TimedSequence BubbleTeaSteps::Sealed() {
    ops::setScript<LeverHandle>(Lever.get(), false);
    SceneObject* press = Press.get();
    // Read before the press moves, because the way back up needs the original height.
    Vec3 up = press ? press->localPosition() : Vec3{};
    if (press) tween(TweenRequest::move(*press).setY(up.y - PressTravel).setTime(0.25f).setEase(Ease::EaseInOutSine).localSpace());
    sound(SealSound);
    // Matches the press's way down, so the lid appears at its lowest point.
    co_await wait(0.25f);
    play(Puff);
    if (SceneObject* lid = Lid.get()) {
        lid->setActive(true);
        hop(*this, lid, 1.15f, 0.6f);
    }
    co_await wait(0.6f);
    if ((press = Press.get())) tween(TweenRequest::move(*press).setY(up.y).setTime(0.3f).localSpace());
    if (SceneObject* lever = Lever.get())
        tween(TweenRequest::move(*lever).setX(m_leverHome.x).setY(m_leverHome.y).setZ(m_leverHome.z).setTime(0.3f).localSpace());
    co_await wait(0.5f);
    co_await wait(slideOut(Sealer) * 0.6f);
    co_await wait(slideIn(Straw));
    ops::setScript<LeverHandle>(Straw.get(), true);
}

TimedSequence BubbleTeaSteps::StrawIn() {
    SceneObject* straw = Straw.get();
    const LeverHandle* poke = straw ? straw->script<LeverHandle>() : nullptr;
    ops::setScript<LeverHandle>(straw, false);
    if (ToolSlide* slide = toolSlideOf(straw); slide && poke) {
        Vec3 end = slide->stagePlace();
        // Completes the poke wherever the finger left the straw: a stage y of 1 with a travel of
        // -0.5 ends at 0.5.
        tween(TweenRequest::move(*straw).setX(end.x + poke->travel.x).setY(end.y + poke->travel.y).setZ(end.z).setTime(0.12f).localSpace());
    }
    sound(StrawSound);
    play(Burst);
    co_await wait(0.15f);
    hop(*this, Cup.get(), 1.12f, 0.88f);
    ops::setActive(Finished.get(), true);
    // GoBack is found by this string, so renaming the method means changing it here too.
    invoke("GoBack", FinishDelay);
}

void BubbleTeaSteps::GoBack() { engine().loadScene(ReturnScene); }

}  // namespace dk
