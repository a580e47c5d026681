// SPDX-License-Identifier: GPL-3.0-or-later
// The pulling gestures through the pointer: a shaker shaken along its axis, a lever pulled
// down its slot, a cream nozzle drawn along a path. Slow and quick hands count the same.
#include <gtest/gtest.h>

#include "gesture_world.h"
#include "gestures/lever_handle.h"
#include "gestures/path_handle.h"
#include "gestures/shake_handle.h"

namespace dk {
namespace {

// Drives the shake, lever and path handles with a simulated finger, then checks where the object
// stands and which handler calls were recorded. A test builds a fresh GestureWorld from a JSON
// snippet, presses on the object before moving so that the handle holds it, spreads each move over
// a chosen number of frames and reads calls(), the log in sending order. Several tests repeat the
// same moves at different paces and expect the same log, so a handle that counts frames instead of
// distance fails.
const char* kShaker = R"({"id": "it", "name": "Shaker", "position": [0, 0, 0.5], "colliders": [{"type": "box", "size": [1, 1]}],
  "scripts": [{"class": "ShakeHandle", "fields": {"targetObject": {"ref": "rec"}, "range": 1, "minStroke": 0.5,
               "strokesNeeded": 4, "OnStroke": "OnStroke", "OnDone": "OnDone"}}]})";

TEST(Shake, FourStrokesAtAnySpeedFollowOnlyAlongTheAxisWithinRange) {
    // At 1 frame a stroke the finger leaps up to 3.2 units between two frames; at 90 it creeps.
    // Both must give the same strokes.
    for (int framesPerStroke : {1, 4, 90}) {
        GestureWorld g(kShaker);
        SceneObject& shaker = g.w.obj("Shaker");
        g.press({0, 0});
        float maxX = 0;
        for (int stroke = 0; stroke < 5; ++stroke) {
            // The finger swings wider than the range and wanders up and down.
            g.moveTo({stroke % 2 == 0 ? 1.6f : -1.6f, stroke % 2 == 0 ? 0.7f : -0.4f}, framesPerStroke);
            // Sampled at the end of a swing, where the finger is 1.6 out and the shaker should be
            // stopped at 1.
            maxX = std::max(maxX, std::abs(shaker.worldPosition().x));
            EXPECT_EQ(shaker.worldPosition().y, 0) << "only along the axis";
            EXPECT_EQ(shaker.worldPosition().z, -1) << "held up while shaken";
        }
        EXPECT_EQ(maxX, 1) << "never beyond its range";
        // Five swings against four strokes needed: the fifth must add neither an "OnStroke 5" nor
        // a second "OnDone".
        EXPECT_EQ(g.calls(), (std::vector<std::string>{"OnStroke 1", "OnStroke 2", "OnStroke 3", "OnStroke 4", "OnDone"}))
            << framesPerStroke << " frames a stroke";
        g.release();
        g.w.seconds(0.3);
        EXPECT_EQ(shaker.worldPosition(), (Vec3{0, 0, 0.5f})) << "sprung home, z too";
    }
}

TEST(Shake, TremblingBelowMinStrokeCountsNothing) {
    GestureWorld g(kShaker);
    g.press({0, 0});
    // After the first move a swing is 0.4 long, short of the minStroke of 0.5. Together they cover
    // almost 16 units, so adding up short swings would fail here.
    for (int i = 0; i < 40; ++i) g.moveTo({i % 2 ? 0.2f : -0.2f, 0}, 3);
    EXPECT_TRUE(g.calls().empty());
}

TEST(Shake, FreeWhenTheAxisIsZeroHeldOnTheRangesCircle) {
    GestureWorld g(R"({"id": "it", "name": "Shaker", "colliders": [{"type": "box", "size": [1, 1]}],
      "scripts": [{"class": "ShakeHandle", "fields": {"axis": [0, 0], "range": 1, "targetObject": {"ref": "rec"},
                   "OnStroke": "OnStroke"}}]})");
    SceneObject& shaker = g.w.obj("Shaker");
    g.press({0, 0});
    // The finger is 5 from the centre, so the shaker stops at a fifth of (3, 4). Limiting x and y
    // separately would give (1, 1) instead.
    g.moveTo({3, 4}, 5);
    EXPECT_NEAR(shaker.worldPosition().x, 0.6f, 1e-5f);
    EXPECT_NEAR(shaker.worldPosition().y, 0.8f, 1e-5f);
    g.moveTo({-3, -4}, 5);
    // Going out and then across to the opposite side is one stroke, not two. minStroke is left at
    // its default here, so this count depends on that default.
    EXPECT_EQ(g.calls(), std::vector<std::string>{"OnStroke 1"});
}

const char* kLever = R"({"id": "it", "name": "Lever", "position": [0, 2, 0.3], "colliders": [{"type": "box", "size": [0.8, 0.8]}],
  "scripts": [{"class": "LeverHandle", "fields": {"targetObject": {"ref": "rec"}, "travel": [0, -2], "doneAt": 0.9,
               "springBack": %s, "OnDone": "OnDone"}}]})";

// Fills the single %s in kLever. The literal must keep it: without it find() gives npos and
// replace() throws std::out_of_range.
std::string lever(bool springBack) {
    std::string s = kLever;
    s.replace(s.find("%s"), 2, springBack ? "true" : "false");
    return s;
}

TEST(Lever, PulledPastDoneAtOnceAtAnySpeedOnlyAlongItsSlot) {
    for (int frames : {1, 3, 200}) {
        GestureWorld g(lever(true));
        SceneObject& l = g.w.obj("Lever");
        auto& h = *l.script<LeverHandle>();
        g.press({0.2f, 2});
        g.moveTo({0.9f, 1}, frames);  // half way, wandering to the side
        EXPECT_NEAR(l.worldPosition().x, 0, 1e-6f);
        EXPECT_NEAR(l.worldPosition().y, 1, 1e-5f);
        // Progress is measured against doneAt, not the end of the slot: half the travel is 0.5,
        // and 0.5 / 0.9 is about 0.556.
        EXPECT_NEAR(h.progress(), 0.5f / 0.9f, 1e-4f);
        EXPECT_TRUE(g.calls().empty());
        g.moveTo({-0.5f, -3}, frames);  // far past the end of the slot
        EXPECT_NEAR(l.worldPosition().y, 0, 1e-5f);
        // At y 0.3 the lever is 1.7 of 2 down, or 0.85, just under doneAt, so the next move
        // crosses the mark a second time.
        g.moveTo({0.2f, 0.3f}, frames);  // back up past done and down again: done only once
        g.moveTo({0.2f, 0}, frames);
        EXPECT_EQ(g.calls(), std::vector<std::string>{"OnDone"}) << frames;
        g.release();
        g.w.seconds(0.3);
        EXPECT_EQ(l.worldPosition(), (Vec3{0, 2, 0.3f})) << "sprung back";
        // The lever is home again, yet progress stays at 1: once done, it no longer follows the
        // position.
        EXPECT_EQ(h.progress(), 1);
    }
}

TEST(Lever, WithoutSpringBackItStaysPulledAndIsTakenFromThere) {
    GestureWorld g(lever(false));
    SceneObject& l = g.w.obj("Lever");
    g.press({0, 2});
    // A quarter of the travel, so the lever is let go well before doneAt.
    g.moveTo({0, 1.5f}, 5);
    g.release();
    g.w.seconds(0.3);
    EXPECT_NEAR(l.worldPosition().y, 1.5f, 1e-5f);
    g.press({0.1f, 1.5f});  // grabbed again where it is: no jump
    // The finger goes down 0.1 and the lever with it. Measuring that pull from the home at y 2
    // would give 1.9.
    g.moveTo({0.1f, 1.4f}, 1);
    EXPECT_NEAR(l.worldPosition().y, 1.4f, 1e-5f);
}

// An L of length 5 with drops about half a unit apart: 11 of them, 0.5 apart.
const char* kNozzle = R"({"id": "glass", "name": "Glass", "position": [1, 1]},
  {"id": "it", "name": "Nozzle", "position": [-3, 1, 0.4], "colliders": [{"type": "circle", "radius": 0.4}],
   "scripts": [{"class": "PathHandle", "fields": {"targetObject": {"ref": "rec"}, "points": [[-3, 1], [0, 1], [0, 3]],
                "maxStep": 0.3, "dropTemplate": {"template": "blob"}, "dropSpacing": 0.5, "dropParent": {"ref": "glass"},
                "OnProgress": "OnProgress", "OnDone": "OnDone"}}]})";
// The drops are later expected at this z, which shows they take neither the nozzle's 0.4 nor its
// held -1.
const char* kBlob = R"({"id": "blob", "name": "Blob", "position": [0, 0, 0.45]})";

TEST(Path, SlowOrQuickTheWholePathGetsEvenlySpacedDropsInTheGlass) {
    for (int framesPerUnit : {50, 1}) {
        GestureWorld g(kNozzle, kBlob);
        SceneObject& nozzle = g.w.obj("Nozzle");
        EXPECT_EQ(g.w.engine().find("Blob"), nullptr) << "no drop before the nozzle moves";
        g.press({-3, 1});
        g.moveTo({0, 1}, 3 * framesPerUnit);
        EXPECT_EQ(nozzle.worldPosition().z, -1);
        g.moveTo({0, 3}, 2 * framesPerUnit);
        // With maxStep 0.3 taken per frame, the quick run's 5 frames bring the nozzle 1.5 along a
        // path of 5. The other 3.5 need 12 frames, so a smaller maxStep may need a longer wait.
        for (int f = 0; f < 20; ++f) g.moveTo({0, 3});  // a quick finger waits at the end for the nozzle
        g.release();
        EXPECT_EQ(nozzle.worldPosition(), (Vec3{0, 3, 0.4f}));
        // The children must come in the order the drops were laid, since index i stands for a
        // distance of 0.5 * i along the path.
        std::vector<SceneObject*> drops = g.w.obj("Glass").children();
        // 5 / 0.5 makes ten gaps, plus the drop at the very start.
        ASSERT_EQ(drops.size(), 11u) << framesPerUnit;
        for (size_t i = 0; i < drops.size(); ++i) {
            float along = 0.5f * static_cast<float>(i);
            // Turns a distance into a point on the L: drop 6 is 3 along, at the corner (0, 1), and
            // drop 8 is 4 along, at (0, 2). Multiples of 0.5 are exact in float, so the comparison
            // at the corner is too.
            Vec2 want = along <= 3 ? Vec2{-3 + along, 1} : Vec2{0, 1 + along - 3};
            EXPECT_NEAR(drops[i]->worldPosition().x, want.x, 1e-4f) << i;
            EXPECT_NEAR(drops[i]->worldPosition().y, want.y, 1e-4f) << i;
            EXPECT_EQ(drops[i]->worldPosition().z, 0.45f);
            EXPECT_TRUE(drops[i]->activeInWorld());
        }
        const std::vector<std::string>& calls = g.calls();
        // Stops here on a shorter log, where size() - 2 would wrap round and index outside the
        // vector.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2], "OnProgress 100");
        EXPECT_EQ(calls.back(), "OnDone");
        int last = -1;
        // Leaves out the last entry, "OnDone", which has no number. Percentages must strictly
        // rise, so a repeated one fails; starting from -1 allows a first report of 0.
        for (size_t i = 0; i + 1 < calls.size(); ++i) {
            int percent = std::stoi(calls[i].substr(std::string("OnProgress ").size()));
            EXPECT_GT(percent, last) << calls[i];
            last = percent;
        }
    }
}

TEST(Path, AFingerJumpedToTheEndOfAUDoesNotSkipIt) {
    GestureWorld g(R"({"id": "it", "name": "Nozzle", "position": [-1, 2], "colliders": [{"type": "circle", "radius": 0.4}],
      "scripts": [{"class": "PathHandle", "fields": {"targetObject": {"ref": "rec"}, "points": [[-1, 2], [-1, 0], [1, 0], [1, 2]],
                   "OnDone": "OnDone"}}]})");
    g.press({-1, 2});
    g.moveTo({1, 2}, 1);  // straight across the gap
    for (int f = 0; f < 60; ++f) g.moveTo({1, 2});
    auto& h = *g.w.obj("Nozzle").script<PathHandle>();
    // The U is 6 long but its gap only 2 wide. The nozzle may creep a little, but the jump across
    // must not count as progress.
    EXPECT_LT(h.progress(), 0.05f);
    EXPECT_NEAR(g.w.obj("Nozzle").worldPosition().x, -1, 1e-5f);
    EXPECT_TRUE(g.calls().empty());
}

}  // namespace
}  // namespace dk
