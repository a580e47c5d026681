// SPDX-License-Identifier: GPL-3.0-or-later
// The turning gestures through the pointer: a lid turned in place, a spoon stirred round a
// glass, a stove knob between its limits. Slow and quick hands count the same.
#include <gtest/gtest.h>

#include <algorithm>

#include "gesture_world.h"
#include "gestures/knob_handle.h"
#include "gestures/twist_handle.h"

namespace dk {
namespace {

// Turns a lid, a spoon and a knob by leading a simulated finger round a centre, then checks angle,
// position and recorded calls. A test builds a fresh world from JSON and presses before it
// circles. circle() is given a start angle and a signed sweep in degrees, counter-clockwise
// positive, so an arc that continues another starts at the angle where that one ended. The
// expected log of numbered steps is built here, and is empty for n = 0.
std::vector<std::string> steps(int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back("OnStep " + std::to_string(i));
    return v;
}

// Step size, smallest sweep and steps needed are left at the TwistHandle defaults. The tests below
// count on a step every 90 degrees and on eight steps to finish, so changing those defaults
// changes the expected logs.
const char* kLid = R"({"id": "it", "name": "Lid", "position": [0, 0, 0.5], "colliders": [{"type": "circle", "radius": 1}],
  "scripts": [{"class": "TwistHandle", "fields": {"targetObject": {"ref": "rec"}, "OnStep": "OnStep", "OnDone": "OnDone"}}]})";

TEST(TwistTurn, TwoTurnsEitherWaySendEightStepsAndDoneWhateverTheSpeed) {
    struct Case {
        int framesPerTurn;
        float way;
    };
    const Case cases[] = {{360, 1}, {360, -1}, {6, 1}, {6, -1}, {1000, -1}};
    for (auto c : cases) {
        GestureWorld g(kLid);
        auto& h = *g.w.obj("Lid").script<TwistHandle>();
        g.press({0.8f, 0});
        // 360 frames a turn gives 90 frames of one degree; 6 / 4 is 1 in integers, so the quick
        // hand makes the whole quarter turn in one frame.
        g.circle({}, 0.8f, 0, c.way * 90, c.framesPerTurn / 4);
        EXPECT_NEAR(g.w.obj("Lid").localRotation(), c.way * 90, 0.05f) << "the lid turns with the finger";
        // 640 degrees is 16/9 of a turn, which keeps the pace: 6 frames a turn gives 10 frames of
        // 64 degrees. With the first 90 that makes 730, so the eighth step at 720 does not hang on
        // rounding.
        g.circle({}, 0.8f, c.way * 90, c.way * 640, c.framesPerTurn * 16 / 9);  // a little past two turns
        g.release();
        std::vector<std::string> want = steps(8);
        want.push_back("OnDone");
        EXPECT_EQ(g.calls(), want) << c.framesPerTurn << " frames a turn, way " << c.way;
        EXPECT_EQ(h.steps(), 8);
        EXPECT_FLOAT_EQ(h.progress(), 1);
        EXPECT_EQ(g.w.obj("Lid").worldPosition(), (Vec3{0, 0, 0.5f})) << "a turn stays in place";
    }
}

TEST(TwistTurn, BackAndForthBelowMinSweepCountsNothing) {
    GestureWorld g(kLid);
    g.press({0.8f, 0});
    // The finger covers 2500 degrees in all, so small sweeps must be dropped, not saved up until
    // they reach a step.
    for (int i = 0; i < 50; ++i) {
        g.circle({}, 0.8f, 0, 25, 5);
        g.circle({}, 0.8f, 25, -25, 5);
    }
    EXPECT_TRUE(g.calls().empty());
    EXPECT_EQ(g.w.obj("Lid").script<TwistHandle>()->progress(), 0);
}

TEST(TwistTurn, SweepsBackAndForthCountAndAPressLaterGoesOn) {
    GestureWorld g(kLid);
    auto& h = *g.w.obj("Lid").script<TwistHandle>();
    g.press({0.8f, 0});
    g.circle({}, 0.8f, 0, 120, 40);     // 120 one way
    g.circle({}, 0.8f, 120, -120, 40);  // and back: 240 in all
    g.release();
    EXPECT_EQ(g.calls(), steps(2));
    // The finger let go at angle 0 and presses at 90; that gap must not count as turning.
    g.press(onCircle({}, 0.8f, 90));  // a fresh grab elsewhere on the lid
    // 240 + 60 passes 270, which sends the third step. Both the total and the direction must
    // outlast the release for these 60 degrees to count in full.
    g.circle({}, 0.8f, 90, -60, 20);  // on the way it went last: 300
    EXPECT_EQ(g.calls(), steps(3));
    EXPECT_NEAR(h.turned(), 300, 0.5f);
}

TEST(TwistOrbit, TheSpoonStaysOnItsCircleOnTheFingersSide) {
    GestureWorld g(R"({"id": "glass", "name": "Glass", "position": [3, 0]},
      {"id": "it", "name": "Spoon", "position": [4, 0, 0.2], "colliders": [{"type": "circle", "radius": 0.4}],
       "scripts": [{"class": "TwistHandle", "fields": {"targetObject": {"ref": "rec"}, "pivot": {"ref": "glass"}, "mode": "Orbit",
                    "radius": 1, "OnStep": "OnStep", "OnDone": "OnDone"}}]})");
    SceneObject& spoon = g.w.obj("Spoon");
    g.press({4, 0});
    // The finger ends at (3, 1.6), and the spoon is drawn in to (3, 1), at radius 1 from the
    // glass.
    g.circle({3, 0}, 1.6f, 0, 90, 9);  // the finger wider than the circle
    EXPECT_NEAR(spoon.worldPosition().x, 3, 1e-4f);
    EXPECT_NEAR(spoon.worldPosition().y, 1, 1e-4f);
    EXPECT_EQ(spoon.worldPosition().z, 0.2f);
    EXPECT_EQ(spoon.localRotation(), 0) << "an orbit carries the spoon round without turning it";
    g.circle({3, 0}, 0.5f, 90, 270, 30);  // narrower: a whole turn in all
    Vec3 p = spoon.worldPosition();
    // Only the distance from the glass is checked here; the four steps below show that the full
    // 360 degrees were counted.
    EXPECT_NEAR((Vec2{p.x, p.y} - Vec2{3, 0}).length(), 1, 1e-4f);
    EXPECT_EQ(g.calls(), steps(4));
}

// Three steps over 180 degrees put the detents at -60, -120 and -180. The maximum lies below the
// minimum, so turning clockwise raises the step.
const char* kKnob = R"({"id": "it", "name": "Knob", "colliders": [{"type": "circle", "radius": 1}],
  "scripts": [{"class": "KnobHandle", "fields": {"targetObject": {"ref": "rec"}, "minAngle": 0, "maxAngle": -180, "steps": 3,
               "stepSound": "knob", "OnStep": "OnStep", "OnDone": "OnDone"}}]})";

// Counts the events equal to "sound knob", the trace of the stepSound above. The trace covers the
// world's whole life, so a count from zero needs a fresh world.
int clicks(TestWorld& w) { return static_cast<int>(std::count(w.trace.events.begin(), w.trace.events.end(), "sound knob")); }

TEST(Knob, TurnedPastItsMaximumClicksEachDetentHoldsThereAndSettlesOnRelease) {
    // One degree a frame, or 45, which is still less than the 60 between detents.
    for (int frames : {270, 6}) {
        GestureWorld g(kKnob);
        SceneObject& knob = g.w.obj("Knob");
        g.press({0.8f, 0});
        g.circle({}, 0.8f, 0, -270, frames);  // clockwise, well past the maximum
        EXPECT_EQ(knob.localRotation(), -180) << frames;
        EXPECT_EQ(g.calls(), (std::vector<std::string>{"OnStep 1", "OnStep 2", "OnStep 3", "OnDone"})) << frames;
        EXPECT_EQ(clicks(g.w), 3) << frames;
        // The knob must answer from -180, giving -140. If the overshoot were kept, -270 + 40 =
        // -230 would still hold it at the maximum.
        g.circle({}, 0.8f, -270, 40, 4);  // back at once, no overshoot to unwind
        EXPECT_NEAR(knob.localRotation(), -140, 0.01f);
        g.release();
        // -140 is 20 from -120 but 40 from -180.
        EXPECT_NEAR(knob.localRotation(), -120, 1e-4f) << "let go, it settles on its nearest detent";
        EXPECT_EQ(g.calls().back(), "OnStep 2");
        // Four calls from the way up plus the "OnStep 2" on the way back.
        EXPECT_EQ(g.calls().size(), 5u) << "done only once";
    }
}

TEST(Knob, TurnedTheWrongWayItStaysAtItsMinimum) {
    GestureWorld g(kKnob);
    g.press({0.8f, 0});
    // Counter-clockwise leads away from the maximum, so 120 degrees, enough for two detents the
    // other way, must give no step or click.
    g.circle({}, 0.8f, 0, 120, 12);
    g.release();
    EXPECT_EQ(g.w.obj("Knob").localRotation(), 0);
    EXPECT_TRUE(g.calls().empty());
    EXPECT_EQ(clicks(g.w), 0);
}

}  // namespace
}  // namespace dk
