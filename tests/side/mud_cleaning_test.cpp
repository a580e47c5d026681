// SPDX-License-Identifier: GPL-3.0-or-later
// Mud cleaning: spots fade under the brush, count at an exit once clear, and three counted
// spots end the activity once.
#include <gtest/gtest.h>

#include "levels/fun_test_support.h"
#include "side/remove_mud.h"

namespace dk {
namespace {

// Three spots at x = -4, 0, 4; the brush and a sponge (not a brush) parked away from them.
const char* kMud = R"({"objects": [
  {"id": "menu", "name": "NextBtnMenu", "active": false},
  {"name": "HandincationBrush", "sprite": {"image": "shell/hand.svg"}},
  {"name": "SelectedCars", "children": [
    {"id": "brush", "name": "Brush", "position": [0, 4],
     "sprite": {"image": "fun/brush.svg"}, "spriteAnimation": {"frames": ["fun/brush_scrub1.svg", "fun/brush_scrub2.svg"]},
     "colliders": [{"type": "box", "size": [1, 0.6]}]}]},
  {"name": "Sponge", "position": [0, -4], "colliders": [{"type": "box", "size": [1, 0.6]}]},
  {"name": "SpotA", "position": [-4, 0], "sprite": {"image": "fun/mud_spot.svg"}, "colliders": [{"type": "box", "size": [1.5, 1], "trigger": true}],
   "scripts": [{"class": "RemoveMud", "fields": {"Brush": {"ref": "brush"}, "NextBtnMenu": {"ref": "menu"}}}]},
  {"name": "SpotB", "position": [0, 0], "sprite": {"image": "fun/mud_spot.svg"}, "colliders": [{"type": "box", "size": [1.5, 1], "trigger": true}],
   "scripts": [{"class": "RemoveMud", "fields": {"Brush": {"ref": "brush"}, "NextBtnMenu": {"ref": "menu"}}}]},
  {"name": "SpotC", "position": [4, 0], "sprite": {"image": "fun/mud_spot.svg"}, "colliders": [{"type": "box", "size": [1.5, 1], "trigger": true}],
   "scripts": [{"class": "RemoveMud", "fields": {"Brush": {"ref": "brush"}, "NextBtnMenu": {"ref": "menu"}}}]}
]})";

struct Mud : ::testing::Test {
    void SetUp() override {
        w.loadSceneText("mud", kMud);
        w.step();
    }
    RemoveMud& spot(const char* name) { return *w.obj(name).script<RemoveMud>(); }
    SceneObject& brush() { return w.obj("Brush"); }
    void put(SceneObject& o, Vec2 at) { o.setWorldPosition({at.x, at.y, 0}); }
    void away(SceneObject& o) {
        put(o, {0, 4});
        w.step(2);
    }
    // Physics runs at 50 steps a second: 3 frames are 2.5 steps on average.
    void scrubSteps(const char* name, int steps) {
        RemoveMud& s = spot(name);
        int done = 0;
        float last = s.TempA;
        while (done < steps) {
            w.step();
            if (s.TempA != last) {
                done += static_cast<int>(std::lround((last - s.TempA) / RemoveMud::kScrubStep));
                last = s.TempA;
            }
        }
        ASSERT_EQ(done, steps);
    }
    FunWorld w;
};

TEST_F(Mud, ASpotIsClearAfter125ScrubbingStepsAndCountedOnlyAtTheNextExit) {
    put(brush(), {-4, 0});
    scrubSteps("SpotA", 124);
    EXPECT_GT(spot("SpotA").TempA, 0);
    scrubSteps("SpotA", 1);
    EXPECT_LE(spot("SpotA").TempA, 0);
    EXPECT_GT(spot("SpotA").TempA, -RemoveMud::kScrubStep);  // just below 0
    w.seconds(10);                                           // resting on it never counts it
    EXPECT_EQ(RemoveMud::MudCleanCount, 0);
    EXPECT_LT(spot("SpotA").TempA, -1);                                                       // the fade goes on below 0
    EXPECT_EQ(w.obj("SpotA").sprite()->tint.a, spot("SpotA").TempA + RemoveMud::kScrubStep);  // shown before the step's decrease
    away(brush());
    EXPECT_EQ(RemoveMud::MudCleanCount, 1);
    EXPECT_FALSE(spot("SpotA").IsMudCleaned);
    EXPECT_FALSE(w.obj("SpotA").boxCollider()->enabled);
    put(brush(), {-4, 0});  // the counted spot takes no more contacts
    w.step(5);
    away(brush());
    EXPECT_EQ(RemoveMud::MudCleanCount, 1);
}

TEST_F(Mud, ScrubbingHidesTheHintAndRunsTheBrushAnimationUntilItLeaves) {
    put(brush(), {0, 0});
    w.step(3);
    EXPECT_FALSE(w.obj("HandincationBrush").sprite()->enabled);
    EXPECT_TRUE(brush().spriteAnimation()->enabled);
    EXPECT_FLOAT_EQ(w.obj("SpotB").sprite()->tint.a, spot("SpotB").TempA + RemoveMud::kScrubStep);
    away(brush());
    EXPECT_FALSE(brush().spriteAnimation()->enabled);
    EXPECT_EQ(RemoveMud::MudCleanCount, 0);  // not clear yet
    EXPECT_EQ(w.engine().find("NextBtnMenu"), nullptr);
}

TEST_F(Mud, OnlyChildrenOfSelectedCarsScrubButAnyObjectLeavingCounts) {
    SceneObject& sponge = w.obj("Sponge");
    put(sponge, {4, 0});
    w.seconds(3);
    EXPECT_FLOAT_EQ(spot("SpotC").TempA, 1);  // the sponge is no brush
    EXPECT_TRUE(w.obj("HandincationBrush").sprite()->enabled);
    spot("SpotC").TempA = 0;  // as if scrubbed clear
    put(sponge, {0, -4});
    w.step(2);
    EXPECT_EQ(RemoveMud::MudCleanCount, 1);
    EXPECT_EQ(spot("SpotC").Brush.get(), &brush());  // the sponge did not become the brush
}

TEST_F(Mud, ThreeCountedSpotsSendTheBrushOffAndShowTheMenuOnce) {
    for (const char* name : {"SpotA", "SpotB", "SpotC"}) spot(name).TempA = 0.004f;  // one step from clear
    const Vec2 at[] = {{-4, 0}, {0, 0}, {4, 0}};
    for (int i = 0; i < 3; ++i) {
        put(brush(), at[i]);
        w.step(3);
        if (i < 2) away(brush());
    }
    put(brush(), {6, 3});  // the third exit
    w.step(1);
    ASSERT_EQ(RemoveMud::MudCleanCount, 4);
    EXPECT_TRUE(w.obj("NextBtnMenu").activeSelf());
    w.seconds(1.1);
    EXPECT_NEAR(brush().worldPosition().x, -10, 0.01);  // tweened off to the left, linearly
    EXPECT_NEAR(brush().worldPosition().y, 3, 0.01);
    // Once only: the brush brought back stays.
    put(brush(), {6, 3});
    w.seconds(2);
    EXPECT_FLOAT_EQ(brush().worldPosition().x, 6);
}

TEST_F(Mud, TheCountStartsAgainWithTheScene) {
    spot("SpotA").TempA = 0;
    put(brush(), {-4, 0});
    w.step(3);
    away(brush());
    ASSERT_EQ(RemoveMud::MudCleanCount, 1);
    w.load("mud");
    EXPECT_EQ(RemoveMud::MudCleanCount, 0);
}

}  // namespace
}  // namespace dk
