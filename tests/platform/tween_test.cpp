// SPDX-License-Identifier: GPL-3.0-or-later
// The tweening facility: eases, loops, speed-based durations, components, spaces, completions.
#include <gtest/gtest.h>

#include "platform/check.h"
#include "platform/sprite.h"
#include "platform/testing/test_world.h"
#include "platform/ui.h"

namespace dk {
namespace {

// Runs tweens inside a test world and checks what they leave on scene objects after set stretches
// of simulated time. The fixture tests start a TweenRequest, or in one case a delayed call,
// advance the world with seconds(), then read a transform, an alpha or the counter in Done. That
// counter goes up by one per call of the "Finished" handler, so a completion that comes twice or
// not at all shows as a number. Easing curves and loop names are checked as plain functions,
// without a world.
struct Done : Script {
    int calls = 0;
    void Finished() { ++calls; }
};
}  // namespace
}  // namespace dk
DK_SCRIPT_NAME(dk::Done);

namespace dk {
namespace {

class Tweens : public ::testing::Test {
protected:
    // Done is registered before the scene is loaded, because the scene text names that class.
    // Child stands at local (1, 1) under a parent at x 10 with scale 2, so its world position is
    // (12, 2) and a mix-up of the two spaces shows.
    void SetUp() override {
        world.registry.add(ClassBuilder<Done>("Done").handler("Finished", &Done::Finished).build());
        world.loadSceneText("t", R"({"objects": [
          {"name": "Parent", "position": [10, 0], "scale": 2, "children": [
            {"name": "Child", "position": [1, 1]}]},
          {"id": "d", "name": "Target", "scripts": [{"class": "Done"}]}]})");
    }
    SceneObject& child() { return world.obj("Child"); }
    TestWorld world;
};

TEST(Easing, EndpointsAndMiddleForEveryKind) {
    struct Case {
        Ease ease;
        float half;
        float tol;
    };
    // The middle of EaseOutExpo is 1 - 2^-5 = 0.96875, far from the 0.5 of the other two, so a
    // swapped curve can't pass.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 1e-6f},
        {Ease::EaseOutExpo, 1 - std::pow(2.0f, -5.0f), 1e-5f},
        {Ease::EaseInOutSine, 0.5f, 1e-5f},
    };
    for (auto& c : cases) {
        EaseFn f = easeFunction(c.ease);
        EXPECT_NEAR(f(0), 0, 1e-6f);
        EXPECT_NEAR(f(1), 1, 1e-6f);
        EXPECT_NEAR(f(0.5f), c.half, c.tol);
    }
    EaseFn spring = easeFunction(Ease::Spring);
    EXPECT_NEAR(spring(0), 0, 1e-6f);
    EXPECT_EQ(spring(1), 1);
    // The peak is searched over 101 samples, 0.01 apart, so the test doesn't depend on where the
    // curve overshoots.
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, spring(static_cast<float>(i) / 100.0f));
    EXPECT_GT(peak, 1.05f);  // it overshoots the goal before settling
}

// An unknown word such as "Once" and an empty text both read as None instead of failing.
TEST(LoopText, ReadWithoutRegardToCase) {
    EXPECT_EQ(loopKindFromText("PingPong"), LoopKind::PingPong);
    EXPECT_EQ(loopKindFromText("pingpong"), LoopKind::PingPong);
    EXPECT_EQ(loopKindFromText("LOOP"), LoopKind::Loop);
    EXPECT_EQ(loopKindFromText("None"), LoopKind::None);
    EXPECT_EQ(loopKindFromText("Once"), LoopKind::None);
    EXPECT_EQ(loopKindFromText(""), LoopKind::None);
}

TEST_F(Tweens, LocalMoveAnimatesOnlyTheGivenComponentsAndCompletesOnceByName) {
    SceneObject& target = world.obj("Target");
    world.engine().tweens().start(
        TweenRequest::move(child()).setX(3).setTime(0.5f).setDelay(0.1f).linear().localSpace().then("Finished", target));
    world.seconds(0.1);
    EXPECT_NEAR(child().localPosition().x, 1, 1e-4f);  // still in its delay
    // 0.35 s have passed, 0.25 s of them after the delay: half of the 0.5 s, so x is 1 + 2 * 0.5 =
    // 2.
    world.seconds(0.25);
    EXPECT_NEAR(child().localPosition().x, 2, 0.05f);  // half way, linear
    world.seconds(1);
    // Compared exactly: the end of a tween must set the goal itself, not a value one frame short
    // of it.
    EXPECT_EQ(child().localPosition().x, 3);
    EXPECT_EQ(child().localPosition().y, 1);  // y was not given
    EXPECT_EQ(target.script<Done>()->calls, 1);
}

TEST_F(Tweens, WorldMoveGoalsAreWorldCoordinates) {
    world.engine().tweens().start(TweenRequest::move(child()).setX(0).setY(0).setTime(0.2f).linear());
    world.seconds(0.5);
    EXPECT_NEAR(child().worldPosition().x, 0, 1e-4f);
    EXPECT_NEAR(child().localPosition().x, -5, 1e-4f);  // parent at x 10, scale 2
}

TEST_F(Tweens, SpeedGivesTheDurationFromTheDistance) {
    // From (1, 1) to (4, 5): distance 5 at speed 10 = 0.5 s.
    world.engine().tweens().start(TweenRequest::move(child()).setX(4).setY(5).setSpeed(10).linear().localSpace());
    // Half of the 0.5 s: x is 1 + 3 * 0.5 = 2.5. The next step goes to 0.55 s, past the end.
    world.seconds(0.25);
    EXPECT_NEAR(child().localPosition().x, 2.5f, 0.1f);
    world.seconds(0.3);
    EXPECT_EQ(child().localPosition().x, 4);
}

TEST_F(Tweens, LoopKinds) {
    SceneObject& o = child();
    world.engine().tweens().start(TweenRequest::scale(o).setX(2).setY(2).setTime(1).linear().setLoop(LoopKind::PingPong));
    // One leg lasts 1 s: up from 1 to 2, then back. At 1.5 s the way back is half done, and at 2 s
    // it is complete.
    world.seconds(1.5);
    EXPECT_NEAR(o.localScale().x, 1.5f, 0.05f);  // on its way back
    world.seconds(0.5);
    EXPECT_NEAR(o.localScale().x, 1, 0.05f);  // back at the start
    EXPECT_EQ(o.localScale().z, 1);           // z untouched
    // A looping tween doesn't end by itself. Left running, it would drive the same scale as the
    // next one, which also needs its start value reset to 1.
    world.engine().tweens().stopAllOn(o.id());
    o.setLocalScale({1, 1, 1});
    world.engine().tweens().start(TweenRequest::scale(o).setX(3).setTime(1).linear().setLoop(LoopKind::Loop));
    world.seconds(1.5);
    EXPECT_NEAR(o.localScale().x, 2, 0.05f);  // restarted from the start
}

TEST_F(Tweens, RotateTurnsAboutZ) {
    // The angle is kept as given: -90 must not come back as 270.
    world.engine().tweens().start(TweenRequest::rotate(child()).setZ(-90).setTime(0.5f).linear().localSpace());
    world.seconds(1);
    EXPECT_EQ(child().localRotation(), -90);
}

TEST_F(Tweens, DefaultEaseIsEaseOutExpo) {
    world.engine().tweens().start(TweenRequest::move(child()).setX(11).localSpace());  // time 1 s, default ease
    world.seconds(0.5);
    // The expected x is 1 + 10 * 0.96875 = 10.6875; a linear tween would stand at 6.
    EXPECT_NEAR(child().localPosition().x, 1 + 10 * (1 - std::pow(2.0f, -5.0f)), 0.3f);
}

TEST_F(Tweens, TweenOnADestroyedObjectIsDroppedSilently) {
    SceneObject& target = world.obj("Target");
    world.engine().tweens().start(TweenRequest::move(child()).setX(3).setTime(0.2f).then("Finished", target));
    // Child goes with its parent, while Target, which would receive the completion, lives on. Zero
    // calls therefore means the tween was dropped, not that its receiver was gone.
    world.engine().destroy(world.obj("Parent"));
    world.seconds(0.5);
    EXPECT_EQ(target.script<Done>()->calls, 0);
    EXPECT_EQ(world.engine().tweens().count(), 0u);
}

// Unlike a sequence, a tween is not its object's: switched off (itself or through its parent)
// half way, the object still arrives on time, and the completion still comes, once.
TEST_F(Tweens, ATweenOnAnObjectSwitchedOffKeepsRunningAndCompletes) {
    for (const char* switchedOff : {"Child", "Parent"}) {
        // Each pass needs its own world, since the one before leaves an object switched off and a
        // call counted.
        TestWorld w;
        w.registry.add(ClassBuilder<Done>("Done").handler("Finished", &Done::Finished).build());
        w.loadSceneText("t", R"({"objects": [
          {"name": "Parent", "children": [{"name": "Child", "position": [1, 1]}]},
          {"name": "Target", "scripts": [{"class": "Done"}]}]})");
        SceneObject& moved = w.obj("Child");
        SceneObject& off = w.obj(switchedOff);
        SceneObject& target = w.obj("Target");
        w.engine().tweens().start(TweenRequest::move(moved).setX(3).setTime(0.5f).linear().localSpace().then("Finished", target));
        w.seconds(0.25);
        off.setActive(false);
        w.seconds(0.15);
        // 0.4 s of 0.5 s gives 1 + 2 * 0.8 = 2.6. A tween frozen at the switch-off would still
        // stand at 2.
        EXPECT_NEAR(moved.localPosition().x, 2.6f, 0.05f) << switchedOff;  // moving on while off
        EXPECT_EQ(target.script<Done>()->calls, 0) << switchedOff;
        w.seconds(0.5);
        EXPECT_EQ(moved.localPosition().x, 3) << switchedOff;
        EXPECT_EQ(target.script<Done>()->calls, 1) << switchedOff;
        EXPECT_FALSE(moved.activeInWorld()) << switchedOff;
    }
}

TEST_F(Tweens, AMisspeltCompletionFailsACheckNamingItWhenTheTweenStarts) {
    SceneObject& target = world.obj("Target");
    struct Case {
        std::string handler;
        SceneObject* on;
        bool refused;
        std::string named;
    };
    Case cases[] = {
        {"Finished", &target, false, ""},
        {"Finishd", &target, true, "'Finishd': no script of object 'Target' (Done)"},
        {"Finished", &world.obj("Parent"), true, "object 'Parent' (no scripts)"},
    };
    setCheckQuiet(true);
    for (auto& c : cases) {
        int before = checkFailures();
        // A refused tween gets id 0 and is never started, so the calls counted at the end come
        // from the first case alone.
        uint32_t id = world.engine().tweens().start(TweenRequest::move(child()).setX(3).setTime(0.1f).then(c.handler, *c.on));
        EXPECT_EQ(checkFailures(), before + (c.refused ? 1 : 0)) << c.handler;
        EXPECT_EQ(id == 0, c.refused) << c.handler;
        if (c.refused) { EXPECT_NE(lastCheckFailure().find(c.named), std::string::npos) << lastCheckFailure(); }
    }
    setCheckQuiet(false);
    world.seconds(0.5);
    EXPECT_EQ(target.script<Done>()->calls, 1);  // only the well-named one ran
}

TEST_F(Tweens, AMisspeltDelayedCallFailsACheckNamingItWhenItIsScheduled) {
    Done& done = *world.obj("Target").script<Done>();
    setCheckQuiet(true);
    int before = checkFailures();
    done.invoke("Finishd", 0.1f);
    // The failure is counted before the world has advanced: it comes from invoke() itself, not
    // from the moment the call falls due.
    EXPECT_EQ(checkFailures(), before + 1);
    EXPECT_EQ(lastCheckFailure().find("delayed call 'Finishd': Done on object 'Target'") != std::string::npos, true) << lastCheckFailure();
    done.invoke("Finished", 0.1f);
    EXPECT_EQ(checkFailures(), before + 1);
    setCheckQuiet(false);
    world.seconds(0.5);
    EXPECT_EQ(done.calls, 1);
}

TEST_F(Tweens, AlphaFadesEverythingTheObjectDrawsFromWhereItIsThen) {
    SceneObject& o = world.obj("Target");
    o.addSprite().tint.a = 0.8f;
    o.addUIImage().color.a = 0.8f;
    o.addUIText().color.a = 0.8f;
    world.engine().tweens().start(TweenRequest::alpha(o).setAlpha(0).setTime(0.4f).setDelay(0.1f).linear());
    o.sprite()->tint.a = 1;  // changed during the delay: the fade starts from here
    // Half of the fade has run. From 1 that leaves 0.5; had the start value been taken at start(),
    // the alpha would be 0.4, outside the tolerance.
    world.seconds(0.1 + 0.2);
    EXPECT_NEAR(o.sprite()->tint.a, 0.5f, 0.05f);
    world.seconds(0.5);
    EXPECT_EQ(o.sprite()->tint.a, 0);
    EXPECT_EQ(o.uiImage()->color.a, 0);
    EXPECT_EQ(o.uiText()->color.a, 0);
    EXPECT_EQ(o.localPosition().x, 0);  // a fade moves nothing
}

}  // namespace
}  // namespace dk
