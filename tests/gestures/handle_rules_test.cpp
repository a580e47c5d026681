// SPDX-License-Identifier: GPL-3.0-or-later
// What every gesture shares: switched off it does nothing, switched off during a press it lets
// go where it is, stray events do nothing, a handler nobody declares fails a check naming it,
// settings that cannot work fail a check at start, and a step without a finger counts as one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "gesture_world.h"
#include "gestures/gesture_handle.h"
#include "gestures/knob_handle.h"
#include "gestures/lever_handle.h"
#include "gestures/path_handle.h"
#include "gestures/shake_handle.h"
#include "gestures/twist_handle.h"
#include "platform/check.h"
#include "platform/sprite.h"
#include "tools/held_shadow.h"

namespace dk {
namespace {

// One object "it" named "Thing" at the origin for every gesture; `fields` completes the
// script's fields after the shared ones.
std::string thing(const std::string& cls, const std::string& fields, const std::string& extra = "") {
    // The shared target comes first and a comma follows only if there are more fields, so "steps":
    // 0 gives {"targetObject": {"ref": "rec"}, "steps": 0}. `extra` lands after the object's
    // closing brace and has to bring its own leading comma. The id must stay "it", which the
    // recorder's handle refers to.
    return R"({"id": "it", "name": "Thing", "position": [0, 0, 0.5], "colliders": [{"type": "circle", "radius": 1}],
      "scripts": [{"class": ")" +
           cls + R"(", "fields": {"targetObject": {"ref": "rec"})" + (fields.empty() ? "" : ", ") + fields + "}}]}" + extra;
}

// One row of the table that the shared rules loop over: a scene, a way to play it by hand, and
// what it should do when stepped without a finger.
struct Gesture {
    const char* name;
    std::string scene;
    // Leaves the pointer down, so that a test can go on to switch the gesture off during the press
    // or release it itself.
    std::function<void(GestureWorld&)> play;  ///< a press and a movement that does something
    int stepsToDone;                          ///< steps without a finger until done
    // Left empty, the calls are not compared, only the progress.
    std::vector<std::string> steppedCalls;    ///< what those steps send, in order
};

// Builds the table anew on each call. Each row sets its gesture up to be finished by exactly
// `stepsToDone` steps.
std::vector<Gesture> gestures() {
    // Presses inside the collider of radius 1, then goes 400 degrees clockwise in 40 moves of 10
    // degrees, a little over one full turn.
    auto turn = [](GestureWorld& g) {
        g.press({0.8f, 0});
        g.circle({}, 0.8f, 0, -400, 40);
    };
    // Five sweeps along the diagonal, to (1, 1) and (-1, -1) in turn, ending at (1, 1). Turning
    // back gives the shake its strokes, while the same diagonal follows the path's points and the
    // lever's travel.
    auto pull = [](GestureWorld& g) {
        g.press({0, 0});
        for (int i = 0; i < 5; ++i) g.moveTo({i % 2 ? -1.0f : 1.0f, i % 2 ? -1.0f : 1.0f}, 10);
    };
    return {
        {"twist",
         thing("TwistHandle", R"("turnsNeeded": 1, "OnStep": "OnStep", "OnDone": "OnDone")"),
         turn,
         4,
         {"OnStep 1", "OnStep 2", "OnStep 3", "OnStep 4", "OnDone"}},
        {"knob", thing("KnobHandle", R"("steps": 2, "OnStep": "OnStep", "OnDone": "OnDone")"), turn, 2, {"OnStep 1", "OnStep 2", "OnDone"}},
        {"shake",
         thing("ShakeHandle", R"("strokesNeeded": 2, "OnStroke": "OnStroke", "OnDone": "OnDone")"),
         pull,
         2,
         {"OnStroke 1", "OnStroke 2", "OnDone"}},
        {"path",
         thing("PathHandle",
               R"("points": [[0, 0], [2, 2]], "dropTemplate": {"template": "blob"}, "OnProgress": "OnProgress", "OnDone": "OnDone")"),
         pull,
         10,
         {}},
        {"lever", thing("LeverHandle", R"("travel": [1, 1], "OnDone": "OnDone")"), pull, 1, {"OnDone"}},
    };
}
// Only the path row refers to this template, but the loops give it to every world so that no row
// needs its own case.
const char* kBlob = R"({"id": "blob", "name": "Blob"})";

// Compared exactly, with no tolerance: an object that should stay put may not drift even slightly.
struct Pose {
    Vec3 at;
    float rotation;
    friend bool operator==(const Pose&, const Pose&) = default;
};
Pose poseOf(SceneObject& o) { return {o.worldPosition(), o.localRotation()}; }
// Fetches the script by its base type, which lets one test body serve every gesture. The object
// must still exist, as the result is dereferenced.
GestureHandle& handleOf(GestureWorld& g) { return *g.w.obj("Thing").script<GestureHandle>(); }

// Plays the same movement in two fresh worlds, one with the gesture on and one with it off. The
// first shows that the movement does have an effect, without which the stillness of the second
// would prove nothing.
TEST(GestureRules, EachGestureDoesSomethingSwitchedOnAndNothingSwitchedOff) {
    for (auto& c : gestures()) {
        GestureWorld on(c.scene, kBlob);
        // Also the pose expected in the switched-off world below, which is built from the same
        // scene.
        Pose before = poseOf(on.w.obj("Thing"));
        c.play(on);
        EXPECT_NE(poseOf(on.w.obj("Thing")), before) << c.name;
        EXPECT_FALSE(on.calls().empty()) << c.name;
        EXPECT_GT(handleOf(on).progress(), 0) << c.name;

        GestureWorld off(c.scene, kBlob);
        handleOf(off).setEnabled(false);
        EXPECT_FALSE(handleOf(off).wantsPointer()) << c.name << ": a switched-off gesture lets presses through";
        c.play(off);
        off.release();
        // Gives any delayed movement, such as a spring home, time to show.
        off.w.seconds(0.5);
        EXPECT_EQ(poseOf(off.w.obj("Thing")), before) << c.name;
        EXPECT_TRUE(off.calls().empty()) << c.name;
        EXPECT_EQ(handleOf(off).progress(), 0) << c.name;
        handleOf(off).stepOnce();
        EXPECT_TRUE(off.calls().empty()) << c.name << ": no step without a finger either";
    }
}

// Switches the gesture off with the pointer still down, then goes on moving and releasing it.
// Neither may have any effect on the object or the recorder.
TEST(GestureRules, SwitchedOffDuringAPressItLetsGoWhereItIsNotLifted) {
    for (auto& c : gestures()) {
        GestureWorld g(c.scene, kBlob);
        SceneObject& o = g.w.obj("Thing");
        c.play(g);  // still held
        handleOf(g).setEnabled(false);
        // Counted after switching off, so the comparison at the end covers only what the later
        // moves, release and frames send.
        size_t heard = g.calls().size();
        Pose left = poseOf(o);
        // Position across the screen and rotation are kept from the moment of switching off, but
        // the depth expected is the 0.5 that the scene gives the object at rest.
        left.at.z = 0.5f;  // put down where it was, no longer lifted
        g.moveTo({-0.5f, 0.7f}, 10);
        g.release();
        g.w.seconds(0.5);
        EXPECT_EQ(poseOf(o), left) << c.name << ": neither followed nor sent home";
        EXPECT_EQ(g.calls().size(), heard) << c.name;
        EXPECT_FALSE(handleOf(g).held()) << c.name;
    }
}

// Covers events that reach the script with no press of its own, first called directly and then
// through the pointer.
TEST(GestureRules, StrayPointerEventsDoNothing) {
    for (auto& c : gestures()) {
        GestureWorld g(c.scene, kBlob);
        SceneObject& o = g.w.obj("Thing");
        Pose before = poseOf(o);
        // A drag and a release with no press before them, straight to the script.
        o.script<GestureHandle>()->onPointerDrag();
        o.script<GestureHandle>()->onPointerUp();
        // A press elsewhere dragged over the object and let go on it.
        g.press({5, 3});
        // The press at (5, 3) is nearly 6 units from the centre and misses the collider of radius
        // 1. This move ends inside it, at 0.5.
        g.moveTo({0.5f, 0}, 5);
        g.release();
        g.w.seconds(0.5);
        EXPECT_EQ(poseOf(o), before) << c.name;
        EXPECT_TRUE(g.calls().empty()) << c.name;
    }
}

// Steps each gesture to its end. Progress has to rise at every step and reach 1 on the last one,
// not before: the twist takes four steps, the lever a single one.
TEST(GestureRules, AStepWithoutAFingerCountsLikeOneByHand) {
    for (auto& c : gestures()) {
        GestureWorld g(c.scene, kBlob);
        GestureHandle& h = handleOf(g);
        // Starting from 0 means that the first step must already show progress.
        float last = 0;
        for (int i = 0; i < c.stepsToDone; ++i) {
            EXPECT_FALSE(h.done()) << c.name << " step " << i;
            h.stepOnce();
            EXPECT_GT(h.progress(), last) << c.name << " step " << i;
            last = h.progress();
        }
        EXPECT_TRUE(h.done()) << c.name;
        EXPECT_FLOAT_EQ(h.progress(), 1) << c.name;
        if (!c.steppedCalls.empty()) { EXPECT_EQ(g.calls(), c.steppedCalls) << c.name; }
    }
}

// The scene is written out here because thing() would name the recorder as the target, and the
// recorder does declare OnStep.
TEST(GestureRules, AHandlerNoScriptOfTheTargetDeclaresFailsACheckNamingIt) {
    // No target: the gesture's own object, which has no script that answers.
    GestureWorld g(R"({"id": "it", "name": "Lid", "colliders": [{"type": "circle", "radius": 1}],
      "scripts": [{"class": "TwistHandle", "fields": {"OnStep": "OnStep"}}]})");
    // Quiet only around the failure that is expected, then switched back for whatever runs next.
    setCheckQuiet(true);
    int before = checkFailures();
    g.press({0.8f, 0});
    // Four steps make a turn in the table above, so 100 degrees passes one step mark and the check
    // is expected to fail once.
    g.circle({}, 0.8f, 0, 100, 10);
    setCheckQuiet(false);
    EXPECT_EQ(checkFailures(), before + 1);
    EXPECT_NE(lastCheckFailure().find("TwistHandle on object 'Lid' sends 'OnStep': no script of object 'Lid' (TwistHandle) declares it"),
              std::string::npos)
        << lastCheckFailure();
}

// Each case spoils the settings of one gesture and expects exactly one failed check naming the
// fault, then a handle that ignores both the pointer and steps without a finger.
TEST(GestureRules, SettingsThatCannotWorkFailACheckAtStartAndTheHandleTakesNoPresses) {
    struct Case {
        std::string scene;
        // Part of the expected message, searched for anywhere in it; some rows include the class
        // and the object to check that these are named too.
        const char* named;
    };
    const Case cases[] = {
        {thing("PathHandle", R"("points": [[0, 0]])"), "PathHandle on object 'Thing': its path has no length"},
        {thing("PathHandle", R"("points": [[1, 1], [1, 1]])"), "its path has no length"},
        {thing("PathHandle", R"("points": [[0, 0], [1, 0]], "maxStep": 0)"), "maxStep"},
        {thing("KnobHandle", R"("minAngle": 30, "maxAngle": 30)"), "KnobHandle on object 'Thing': minAngle and maxAngle"},
        {thing("ShakeHandle", R"("range": 0)"), "range"},
        {thing("ShakeHandle", R"("range": 0.2, "minStroke": 0.5)"), "minStroke"},
        {thing("LeverHandle", R"("travel": [0, 0])"), "travel has no length"},
        {thing("LeverHandle", R"("doneAt": 0)"), "doneAt"},
        {thing("TwistHandle", R"("stepDegrees": 0.01)"), "stepDegrees"},
        {thing("TwistHandle", R"("turnsNeeded": 0)"), "turnsNeeded"},
        {thing("ShakeHandle", R"("strokesNeeded": 0)"), "strokesNeeded"},
        {thing("KnobHandle", R"("steps": 0)"), "steps"},
        {thing("TwistHandle", R"("mode": "Orbit", "radius": 0)"), "radius"},
    };
    for (auto& c : cases) {
        setCheckQuiet(true);
        int before = checkFailures();
        // The failure comes while the world is being built, since its constructor loads the scene
        // and runs a step, so the quiet time has to enclose this line.
        GestureWorld g(c.scene);
        setCheckQuiet(false);
        EXPECT_EQ(checkFailures(), before + 1) << c.named;
        EXPECT_NE(lastCheckFailure().find(c.named), std::string::npos) << lastCheckFailure();
        SceneObject& o = g.w.obj("Thing");
        Pose rest = poseOf(o);
        EXPECT_FALSE(o.script<GestureHandle>()->wantsPointer());
        g.press({0.5f, 0});
        // A wide arc, 300 degrees clockwise in 20 moves, that would turn or drag a working handle
        // well away from its rest.
        g.circle({}, 0.5f, 0, -300, 20);
        g.release();
        o.script<GestureHandle>()->stepOnce();
        EXPECT_EQ(poseOf(o), rest) << c.named;
        EXPECT_EQ(o.script<GestureHandle>()->progress(), 0) << c.named;
        EXPECT_TRUE(g.calls().empty()) << c.named;
    }
}

// The recorder's Stop switches the gesture off from inside its own OnDone call, while the pointer
// is still down.
TEST(GestureRules, AStationThatTakesTheObjectOverOnDoneHasItLeftWhereItWas) {
    GestureWorld g(thing("ShakeHandle", R"("strokesNeeded": 2, "OnDone": "Stop")"));
    SceneObject& o = g.w.obj("Thing");
    g.press({0, 0});
    g.moveTo({1, 0}, 5);
    g.moveTo({-1, 0}, 5);
    // Each move covers 0.4, from -1 to -0.6 and then -0.2. The three moves after that and the
    // release must leave the object there.
    g.moveTo({1, 0}, 5);  // the second stroke ends on the way here, at x -0.2
    g.release();
    g.w.seconds(0.5);
    EXPECT_EQ(g.calls(), std::vector<std::string>{"Stop"});
    // The tolerance allows for rounding in the pointer's interpolated positions.
    EXPECT_NEAR(o.worldPosition().x, -0.2f, 1e-5f) << "not sprung home: the station has it";
    EXPECT_EQ(o.worldPosition().z, 0.5f) << "and put down";
}

// Destroys the object from inside a handler that its own gesture is calling, then keeps moving and
// releasing the pointer with the object gone.
TEST(GestureRules, AHandlerThatRemovesTheObjectEndsTheGestureSafely) {
    // With one stroke needed, the stroke that sends OnStroke also completes the gesture, so OnDone
    // would come next if the object were still there.
    GestureWorld g(thing("ShakeHandle", R"("strokesNeeded": 1, "OnStroke": "Remove", "OnDone": "OnDone")"));
    g.press({0, 0});
    g.moveTo({1, 0}, 3);
    g.moveTo({-1, 0}, 3);
    g.moveTo({1, 0}, 3);
    g.release();
    EXPECT_EQ(g.calls(), std::vector<std::string>{"Remove"}) << "nothing sent after its object went";
    EXPECT_EQ(g.w.engine().find("Thing"), nullptr);

    // The path goes through the same from OnProgress: the first report removes the object, so
    // neither a second one nor OnDone may follow.
    GestureWorld p(thing("PathHandle", R"("points": [[0, 0], [1, 0]], "OnProgress": "Remove", "OnDone": "OnDone")"));
    p.press({0, 0});
    p.moveTo({1, 0}, 4);
    p.release();
    EXPECT_EQ(p.calls(), std::vector<std::string>{"Remove"});
}

}  // namespace
}  // namespace dk

namespace dk {
namespace {

// The hint hand and the held shadow know a gesture as they know a drag handle.
TEST(GestureRules, TheHintHandPointsAtAGestureUntilItIsDoneAndAHeldOneHasItsShadow) {
    // The extra text begins with a comma because it adds a second object, the hand, after the
    // gesture's own in the scene's list.
    GestureWorld g(thing("ShakeHandle", R"("strokesNeeded": 1)", R"(, {"name": "Hand", "sprite": {"image": "shell/hand.svg"},
      "scripts": [{"class": "StepHint", "fields": {"Items": [{"ref": "it"}], "Delay": 0.5}}]})"));
    SceneObject& it = g.w.obj("Thing");
    // Made as a child of the gesture's object, the one whose hold it is to show.
    SceneObject& shadow = g.w.engine().createObject("Shadow", &it);
    shadow.addPart<Sprite>();
    g.w.engine().addScript<HeldShadow>(shadow);
    Sprite& hand = *g.w.obj("Hand").sprite();
    // Just past the hint's delay of 0.5 seconds.
    g.w.seconds(0.6);
    EXPECT_TRUE(hand.enabled) << "a gesture waiting for the child";
    g.press({0, 0});
    EXPECT_FALSE(hand.enabled);
    g.moveTo({1, 0}, 3);
    EXPECT_TRUE(shadow.sprite()->enabled) << "held, lifted and shadowed";
    // Out to 1 and back to -1 completes the one stroke needed, so the gesture is done before the
    // release.
    g.moveTo({-1, 0}, 3);
    ASSERT_TRUE(it.script<ShakeHandle>()->done());
    g.release();
    // Twice the hint's delay, long enough for the hand to come back if it still took the gesture
    // as waiting.
    g.w.seconds(1);
    EXPECT_FALSE(hand.enabled) << "done: nothing left to point at";
    EXPECT_FALSE(shadow.sprite()->enabled);
}

}  // namespace
}  // namespace dk
