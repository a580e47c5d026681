// SPDX-License-Identifier: GPL-3.0-or-later
#include "lemonade/lemonade_making.h"

#include <algorithm>

#include "gestures/twist_handle.h"
#include "lemonade/liquid_level.h"
#include "lemonade/moves.h"
#include "lemonade/variants.h"
#include "platform/scene_object.h"
#include "shell/scene_button.h"
#include "tools/drag.h"
#include "tools/object_ops.h"

namespace dk {
namespace {

using moves::kOff;
using moves::kSlide;
using moves::popTo;
// Where things go, from the art (world units).
constexpr float kSpoonTilt = 35;     // the sugar spoon tipping out
constexpr float kCarafeTilt = 60;    // the carafe pouring to the left
constexpr float kPitcherTilt = -55;  // the pitcher pouring to the right
constexpr float kFinishX = -1.2f;    // where the glass stands for the garnish
constexpr float kShowY = -0.6f;      // where the finished drink stands for its celebration (x 0)
constexpr float kShowScale = 1.15f;  // and how much bigger
constexpr float kCubeHop = 1.6f;     // an ice cube's hop above the higher of its two ends

/// Where `o`'s centre must be, turned to `tilt`, for its part `tip` to be at `at`.
Vec3 poseFor(const SceneObject& o, const SceneObject* tip, float tilt, Vec3 at) {
    // The offset from centre to tip is measured as the object stands now, so it is turned only by
    // the rotation still to come. For an upright carafe with its tip 1 unit to the left, a tilt of
    // 60 moves the offset to about (-0.5, -0.87), and the centre goes that much right of and above
    // the target. Without a tip the centre itself lands on it.
    Vec2 off = tip ? rotate((tip->worldPosition() - o.worldPosition()).xy(), tilt - o.worldRotation()) : Vec2{};
    return {at.x - off.x, at.y - off.y, 0};
}

// Without localSpace() this works in world units, so pass it world positions such as those from
// poseFor.
TweenRequest moveTo(SceneObject& o, Vec3 p, float time, float delay = 0) {
    return TweenRequest::move(o).setX(p.x).setY(p.y).setZ(p.z).setTime(time).setDelay(delay).setEase(Ease::EaseInOutSine);
}
// The angle is local, whereas poseFor reckons in world rotation; the two agree as long as the
// object's parents are not turned.
TweenRequest turnTo(SceneObject& o, float degrees, float time, float delay = 0) {
    return TweenRequest::rotate(o).setZ(degrees).setTime(time).setDelay(delay).setEase(Ease::EaseInOutSine).localSpace();
}

/// Where things go into a container: its child "Mouth", else its centre.
Vec3 mouthOf(const SceneObject& o) {
    const SceneObject* m = o.findChild("Mouth", false);
    return (m ? m : &o)->worldPosition();
}

/// A dropped thing stops looking held (the drag left it lifted at z -1).
void setDown(SceneObject& o) {
    Vec3 p = o.worldPosition();
    o.setWorldPosition({p.x, p.y, 0});
}

/// A plate that is not wanted any more drops off the bottom of the view.
TweenRequest dropAway(SceneObject& plate) {
    // The end height is worked out when the request is built, 9 units below where the plate is at
    // that moment.
    return TweenRequest::move(plate).setY(plate.localPosition().y - 9).setTime(0.6f).setEase(Ease::EaseInOutSine).localSpace();
}

// Does nothing if the reference is empty or the object has no LiquidLevel.
void fill(const ObjRef& level, int32_t percent) {
    if (SceneObject* o = level.get())
        if (LiquidLevel* l = o->script<LiquidLevel>()) l->FillTo(percent);
}

}  // namespace

// Choices count from 1, so 2 reads kNames[1], "lime". The empty string for other numbers is also
// how Pick recognises a choice it must refuse.
const char* LemonadeMaking::choiceName(int32_t c) {
    static const char* const kNames[] = {"lemon", "lime", "strawberry"};
    return c >= 1 && c <= 3 ? kNames[c - 1] : "";
}

// The array has to keep the order of the Tool enum, because the enum value is the index. The
// result refers to the member itself, not to the local array, so it stays valid after the return.
ObjRef& LemonadeMaking::tool(Tool t) {
    ObjRef* refs[kTools] = {&Pitcher, &SugarBowl, &Carafe, &StirSpoon, &IceBowl, &Glass, &Board};
    return *refs[t];
}

void LemonadeMaking::start() {
    for (int i = 0; i < kTools; ++i) {
        auto t = static_cast<Tool>(i);
        SceneObject* o = tool(t).get();
        if (!o) continue;
        // The scene position is saved before the tool is moved, since bringIn slides it back to
        // exactly this place.
        m_place[t] = o->localPosition();
        Vec3 away = m_place[t];
        // These sides match the directions used later in sendOff: the pitcher comes and goes on
        // the left, the stirring spoon from above, and the other tools wait on the right.
        if (t == kPitcher) away.x -= kOff;
        else if (t == kStirSpoon) away.y += kOff;
        else away.x += kOff;
        o->setLocalPosition(away);
        o->setActive(false);  // nothing to draw, touch or step until its turn, whatever the scene says
    }
}

void LemonadeMaking::bringIn(Tool t, float delay) {
    if (SceneObject* o = tool(t).get()) {
        o->setActive(true);
        tween(moves::slideIn(*o, m_place[t], delay));
    }
}

// The shift is relative to where the tool is now, and the tool stays active after it has slid
// away.
void LemonadeMaking::sendOff(Tool t, float dx, float dy) {
    if (SceneObject* o = tool(t).get()) tween(moves::slideBy(*o, dx, dy));
}

void LemonadeMaking::sparkleAt(Vec3 where) {
    if (SceneObject* s = Sparkles.get()) {
        // Only x and y follow the event; the emitter keeps its own z and with it its depth in the
        // scene.
        s->setWorldPosition({where.x, where.y, s->worldPosition().z});
        ops::playParticles(s);
    }
}

// ---------------------------------------------------------------- the pick and the squeezer's end

TimedSequence LemonadeMaking::Pick(int32_t choice) {
    // A choice is taken once. m_choice is set before the first wait, so a second tap during the
    // animation ends here, as does a number outside 1 to 3.
    if (m_choice != 0 || choiceName(choice)[0] == 0) co_return;
    m_choice = choice;
    for (ObjRef& group : Variants) variants::show(group.get(), choice);
    SceneObject* plates = Plates.get();
    if (plates) {
        for (size_t i = 0; i < plates->children().size(); ++i) {
            SceneObject* plate = plates->child(i);
            // All the plates lose their button, including the picked one, before anything is
            // awaited.
            ops::setScript<SceneButton>(plate, false);
            if (static_cast<int32_t>(i) + 1 == choice) {
                tween(popTo(*plate, 1.25f, 0.5f));
                sparkleAt(plate->worldPosition());
            } else {
                tween(dropAway(*plate));
            }
        }
    }
    co_await wait(0.7f);
    // References are read again after a wait, because the object may have gone in the meantime.
    // The other sequences here do the same.
    if ((plates = Plates.get()))
        if (SceneObject* plate = plates->child(static_cast<size_t>(choice - 1))) tween(dropAway(*plate));
    bringIn(kPitcher, 0.2f);  // the squeezer on it brings its halves
}

TimedSequence LemonadeMaking::Squeezed() {
    // The squeezer lifts away; the sugar comes.
    if (SceneObject* squeezer = Squeezer.get()) tween(moves::slideBy(*squeezer, 0, 7));
    bringIn(kSugarBowl, 0.5f);
    // Covers the delay, the slide and a small margin: 0.5 + 0.7 + 0.1 = 1.3 s. Dragging is enabled
    // only after that, otherwise the slide and the child's hand would both move the tool. Keep the
    // delay here equal to the one given to bringIn; later steps follow the same pattern.
    co_await wait(0.5f + kSlide + 0.1f);
    ops::setActive(Squeezer.get(), false);
    ops::setScript<Drag>(SugarSpoon.get(), true);
}

// ---------------------------------------------------------------- sugar and water

void LemonadeMaking::IntoPitcher(int32_t what) {
    // The numbers are places in the drop target's Accepts list, counted from 1, so reordering that
    // list in the scene changes what happens here.
    if (what == 1) startSequence(Sugar());
    if (what == 2) startSequence(Water());
}

TimedSequence LemonadeMaking::Sugar() {
    SceneObject* spoon = SugarSpoon.get();
    SceneObject* pitcher = Pitcher.get();
    // Ending early also ends the recipe, since the carafe is brought in only at the end of this
    // sequence.
    if (!spoon || !pitcher) co_return;
    Vec3 home = spoon->worldPosition();
    // The way back leads to the position kept by Drag; the drop point serves only when there is no
    // Drag.
    if (Drag* d = spoon->script<Drag>()) home = d->pos;
    setDown(*spoon);
    Vec3 mouth = mouthOf(*pitcher);
    tween(moveTo(*spoon, poseFor(*spoon, SugarFall.get(), kSpoonTilt, mouth), 0.4f));
    tween(turnTo(*spoon, kSpoonTilt, 0.35f, 0.25f));
    // The move ends at 0.4 s and the tilt at 0.25 + 0.35 = 0.6 s, so the sugar starts to fall when
    // the spoon is fully tipped.
    co_await wait(0.6f);
    engine().playSound("spoon");
    ops::playParticles(SugarFall.get());
    if (SceneObject* grains = Grains.get()) tween(TweenRequest::alpha(*grains).setAlpha(1).setTime(0.8f).setDelay(0.2f));
    if (SceneObject* heap = SugarHeap.get()) tween(TweenRequest::alpha(*heap).setAlpha(0).setTime(0.9f));
    co_await wait(1.1f);
    ops::stopParticles(SugarFall.get());
    if (!(spoon = SugarSpoon.get())) co_return;
    tween(turnTo(*spoon, 0, 0.3f));
    tween(moveTo(*spoon, home, 0.5f, 0.1f));
    // The spoon is home after 0.1 + 0.5 = 0.6 s, shortly before the bowl is sent off.
    co_await wait(0.7f);
    sendOff(kSugarBowl, kOff, 0);
    bringIn(kCarafe, 0.5f);
    co_await wait(0.5f + kSlide + 0.1f);
    ops::setScript<Drag>(Carafe.get(), true);
}

TimedSequence LemonadeMaking::Water() {
    SceneObject* carafe = Carafe.get();
    SceneObject* stream = WaterStream.get();
    if (!carafe || !stream) co_return;
    Vec3 home = carafe->worldPosition();
    if (Drag* d = carafe->script<Drag>()) home = d->pos;
    setDown(*carafe);
    SceneObject* spout = carafe->findChild("Spout", false);
    // The stream's own position is the target, so the spout ends up where the water will appear.
    tween(moveTo(*carafe, poseFor(*carafe, spout, kCarafeTilt, stream->worldPosition()), 0.5f));
    tween(turnTo(*carafe, kCarafeTilt, 0.5f, 0.1f));
    co_await wait(0.6f);
    ops::setActive(WaterStream.get(), true);
    ops::playParticles(Bubbles.get());
    fill(Juice, 85);
    // Matches LiquidLevel's default FillTime of 2 s; if that is changed in the scene, the water
    // stops before or after the level does.
    co_await wait(2.0f);
    ops::setActive(WaterStream.get(), false);
    ops::stopParticles(Bubbles.get());
    if (!(carafe = Carafe.get())) co_return;
    tween(turnTo(*carafe, 0, 0.4f));
    tween(moveTo(*carafe, home, 0.5f, 0.1f));
    co_await wait(0.7f);
    sendOff(kCarafe, kOff, 0);
    bringIn(kStirSpoon, 0.4f);
    co_await wait(0.4f + kSlide + 0.1f);
    ops::setActive(StirArrows.get(), true);
    ops::setScript<TwistHandle>(StirSpoon.get(), true);
}

// ---------------------------------------------------------------- stirring and ice

void LemonadeMaking::Stirred(int32_t) {
    engine().playSound("stir");
    SceneObject* spoon = StirSpoon.get();
    const TwistHandle* twist = spoon ? spoon->script<TwistHandle>() : nullptr;
    // The grains fade by the handle's overall progress, not by the step count passed in: at
    // progress 0.25 their alpha is 0.75. Without a handle they vanish and the swirl is hidden.
    float left = twist ? 1.0f - twist->progress() : 0.0f;
    ops::tintAlpha(Grains.get(), left);
    ops::setActive(Swirl.get(), left > 0);
}

TimedSequence LemonadeMaking::StirDone() {
    SceneObject* spoon = StirSpoon.get();
    if (!spoon) co_return;
    ops::setScript<TwistHandle>(spoon, false);
    ops::setActive(StirArrows.get(), false);
    ops::setActive(Grains.get(), false);
    ops::setActive(Swirl.get(), false);
    if (SceneObject* pitcher = Pitcher.get()) sparkleAt(mouthOf(*pitcher));
    engine().playSound("sparkle");
    co_await wait(0.4f);
    sendOff(kStirSpoon, 0, kOff);
    bringIn(kIceBowl, 0.5f);
    co_await wait(0.5f + kSlide + 0.1f);
    ops::setScript<SceneButton>(IceBowl.get(), true);
}

void LemonadeMaking::AddIce() {
    if (m_cubes >= IceCubes.size()) return;
    // m_cubes counts taps, not landings, so quick taps can have several cubes in the air, each
    // with its own sequence. With three cubes the third tap is the last, and it switches the bowl
    // off at once.
    bool last = ++m_cubes == IceCubes.size();
    if (last) ops::setScript<SceneButton>(IceBowl.get(), false);
    startSequence(DropCube(IceCubes[m_cubes - 1], last));
}

// cubeRef is taken by value so that the sequence holds its own reference across its waits.
TimedSequence LemonadeMaking::DropCube(ObjRef cubeRef, bool last) {
    SceneObject* cube = cubeRef.get();
    SceneObject* bowl = IceBowl.get();
    if (!cube || !bowl) co_return;
    // From the bowl up over the pitcher's rim and down to where it floats.
    Vec3 spot = cube->localPosition();
    Vec3 land = cube->worldPosition();
    Vec3 from = bowl->worldPosition() + Vec3{0, 0.4f, 0};
    cube->setActive(true);
    cube->setWorldPosition({from.x, from.y, land.z});
    // With the bowl point at y 1 and the landing point at y 0, the top of the hop is at 2.6.
    float top = std::max(from.y, land.y) + kCubeHop;
    // Sideways travel is steady for 0.6 s while the height goes up for 0.3 s and down for 0.3 s,
    // which together make the arc.
    tween(TweenRequest::move(*cube).setX(land.x).setTime(0.6f).linear());
    tween(TweenRequest::move(*cube).setY(top).setTime(0.3f).setEase(Ease::EaseOutExpo));
    co_await wait(0.3f);
    if (!(cube = cubeRef.get())) co_return;
    tween(TweenRequest::move(*cube).setY(land.y).setTime(0.3f).setEase(Ease::EaseInOutSine));
    co_await wait(0.3f);
    if (!(cube = cubeRef.get())) co_return;
    // The hop ran in world units; this puts the cube exactly on its place in its parent's space.
    cube->setLocalPosition(spot);
    engine().playSound("splash");
    if (SceneObject* splash = Splash.get()) {
        splash->setWorldPosition({land.x, land.y, splash->worldPosition().z});
        ops::playParticles(splash);
    }
    if (!last) co_return;
    co_await wait(0.6f);
    sendOff(kIceBowl, kOff, 0);
    bringIn(kGlass, 0.4f);
    co_await wait(0.4f + kSlide + 0.1f);
    ops::setScript<Drag>(Pitcher.get(), true);
}

// ---------------------------------------------------------------- pouring and the finish

void LemonadeMaking::OntoGlass(int32_t what) {
    if (what == 1) {
        startSequence(Pour());
        return;
    }
    // Past this point a value other than 2 is treated as the straw.
    SceneObject* from = (what == 2 ? Slice : Straw).get();
    SceneObject* onto = (what == 2 ? RimSlice : GlassStraw).get();
    if (!from || !onto) return;
    (what == 2 ? m_slice : m_straw) = true;
    from->setActive(false);
    onto->setActive(true);
    Vec3 s = onto->localScale();
    // Starts at 0.4 of the scene size and springs back to it; popTo sets x and y alike, so the
    // object's x and y scales should be equal.
    onto->setLocalScale(s * 0.4f);
    tween(popTo(*onto, s.x, 0.45f));
    engine().playSound("pop");
    sparkleAt(onto->worldPosition());
    // The two pieces may come in either order; whichever is second starts the finish.
    if (m_slice && m_straw) startSequence(Finish());
}

TimedSequence LemonadeMaking::Pour() {
    SceneObject* pitcher = Pitcher.get();
    SceneObject* stream = PourStream.get();
    if (!pitcher || !stream) co_return;
    setDown(*pitcher);
    SceneObject* spout = pitcher->findChild("Spout", false);
    tween(moveTo(*pitcher, poseFor(*pitcher, spout, kPitcherTilt, stream->worldPosition()), 0.5f));
    tween(turnTo(*pitcher, kPitcherTilt, 0.5f, 0.1f));
    co_await wait(0.6f);
    ops::setActive(PourStream.get(), true);
    fill(GlassJuice, 80);
    // The pitcher falls to 6 percent as the glass rises to 80, both during the two 1 s waits below
    // at the default FillTime.
    fill(Juice, 6);
    // The pitcher's cubes slide out with the lemonade (each cube's picture is its child).
    for (ObjRef& cube : IceCubes)
        if (SceneObject* face = ops::childOf(cube.get(), 0)) tween(TweenRequest::alpha(*face).setAlpha(0).setTime(0.5f).setDelay(0.4f));
    co_await wait(1.0f);
    for (ObjRef& cube : GlassCubes)
        if (SceneObject* c = cube.get()) {
            c->setActive(true);
            Vec3 s = c->localScale();
            c->setLocalScale(s * 0.3f);
            tween(popTo(*c, s.x, 0.5f));
        }
    co_await wait(1.0f);
    ops::setActive(PourStream.get(), false);
    engine().playSound("complete");
    // By now the cube pictures have faded out, so hiding the cubes is not visible.
    for (ObjRef& cube : IceCubes) ops::setActive(cube.get(), false);
    if (!(pitcher = Pitcher.get())) co_return;
    tween(turnTo(*pitcher, 0, 0.4f));
    co_await wait(0.4f);
    sendOff(kPitcher, -kOff, 0);
    co_await wait(0.5f);
    if (SceneObject* glass = Glass.get())
        tween(TweenRequest::move(*glass).setX(kFinishX).setTime(kSlide).setEase(Ease::EaseInOutSine).localSpace());
    bringIn(kBoard, 0.5f);
    co_await wait(0.5f + kSlide + 0.1f);
    ops::setScript<Drag>(Slice.get(), true);
    ops::setScript<Drag>(Straw.get(), true);
}

TimedSequence LemonadeMaking::Finish() {
    co_await wait(0.4f);
    sendOff(kBoard, kOff, 0);
    // The drink steps forward for its celebration.
    if (SceneObject* glass = Glass.get()) {
        tween(TweenRequest::move(*glass).setX(0).setY(kShowY).setTime(0.6f).setEase(Ease::EaseInOutSine).localSpace());
        tween(popTo(*glass, glass->localScale().x * kShowScale, 0.6f));
    }
    co_await wait(0.6f);
    ops::setActive(Finished.get(), true);
    // This wait starts after the two above, so with the default 6.5 s the next scene loads about
    // 7.5 s after the finish begins.
    co_await wait(NextDelay);
    engine().loadScene(NextScene);
}

}  // namespace dk
