// SPDX-License-Identifier: GPL-3.0-or-later
// Packet cutting: the scissors' run, the end of the cut at 0.62 s, what may touch a side.
#include "tools/drag_scissor.h"
#include "tools/station_fixture.h"

namespace dk::testing {
namespace {

const char* kCut = R"({"objects": [
  {"name": "Flour", "position": [2, -1], "sprite": {"image": "milkshake/flour_packet.svg", "size": [1.6, 2.2]},
   "colliders": [{"type": "box", "size": [1.6, 2.2], "enabled": false}], "scripts": [{"class": "DragScissor", "enabled": false}],
   "children": [{"name": "FlourSide", "position": [0, 1.3], "colliders": [{"type": "box", "size": [1.6, 0.45], "trigger": true}],
                 "scripts": [{"class": "TriggerSissorCut"}]}]},
  {"name": "Suger", "position": [-4, -1], "colliders": [{"type": "box", "size": [1.6, 2.2], "enabled": false}],
   "scripts": [{"class": "DragScissor", "enabled": false}],
   "children": [{"name": "SugerSide", "position": [0, 1.3], "colliders": [{"type": "box", "size": [1.6, 0.45], "trigger": true}],
                 "scripts": [{"class": "TriggerSissorCut"}]}]},
  {"name": "Sissor", "position": [6, 3], "sprite": {"image": "milkshake/scissors.svg", "size": [1.5, 1]},
   "colliders": [{"type": "box", "size": [1.4, 0.9]}], "scripts": [{"class": "DragScissor"}]},
  {"name": "Spoon", "position": [-6, 3], "colliders": [{"type": "box", "size": [1, 0.5]}], "scripts": [{"class": "DragScissor"}]},
  {"name": "Block", "position": [6, -3], "colliders": [{"type": "box", "size": [1, 1], "trigger": true}]}
]})";

class CutTest : public StationTest {
protected:
    void SetUp() override {
        load(kCut);
        world.step();
    }
    /// Drags the scissors from their home onto `to` and keeps holding; returns the contact time.
    double bringScissors(Vec2 to) {
        world.pointerDownAt({6, 3});
        world.pointerMoveTo(to);
        SceneObject& s = obj("Sissor");
        stepUntil([&] { return !s.boxCollider()->enabled; }, 5);
        return lastFrameTime();
    }
};

TEST_F(CutTest, TheCutRunsForPointSixSecondsAndEndsAtPointSixTwo) {
    const double t0 = bringScissors({2.3f, 0.4f});
    SceneObject& s = obj("Sissor");
    EXPECT_FALSE(s.script<DragScissor>()->enabled());
    world.pointerUp();  // released at once: the scissors are not sent home
    runTo(t0 + 0.61);   // the run is over at 0.6 s, the cut not yet ended
    expectNear(s.worldPosition(), {2, 0.2f, s.worldPosition().z});
    EXPECT_TRUE(s.sprite()->enabled);
    EXPECT_FALSE(obj("Flour").boxCollider()->enabled);  // the packet waits for the cut's end
    runTo(t0 + 0.635);                                  // the first frame at or after 0.62 s
    EXPECT_FALSE(s.sprite()->enabled);
    EXPECT_FALSE(s.boxCollider()->enabled);
    EXPECT_TRUE(s.script<DragScissor>()->enabled());
    expectNear(s.worldPosition(), {0.55f, 1.54f, 0});
    EXPECT_TRUE(obj("Flour").boxCollider()->enabled);
    EXPECT_TRUE(obj("Flour").script<DragScissor>()->enabled());
    EXPECT_FALSE(any("FlourSide").activeSelf());
}

TEST_F(CutTest, HeldThroughTheCutTheHiddenScissorsFollowAgainAndGoHome) {
    bringScissors({2.3f, 0.4f});
    world.seconds(0.7);  // still holding
    world.pointerMoveTo({-1, -3});
    SceneObject& s = obj("Sissor");
    EXPECT_NEAR(s.worldPosition().z, -1, 1e-4);
    world.pointerUp();
    expectNear(s.worldPosition(), {6, 3, 0});  // home: where they started, not the cut's end spot
    EXPECT_FALSE(s.sprite()->enabled);
}

TEST_F(CutTest, TheSugarSideOpensTheSugarPacket) {
    bringScissors({-3.7f, 0.4f});
    world.pointerUp();
    world.seconds(0.7);
    EXPECT_TRUE(obj("Suger").script<DragScissor>()->enabled());
    EXPECT_FALSE(obj("Flour").script<DragScissor>()->enabled());
    EXPECT_FALSE(any("SugerSide").activeSelf());
}

TEST_F(CutTest, OnlyScissorsOnASideCut) {
    // The spoon on a side, the scissors on something that is not a side.
    world.pointerDownAt({-6, 3});
    world.pointerMoveTo({2, 1.3f});
    world.step(3);
    world.pointerUp();
    world.pointerDownAt({6, 3});
    world.pointerMoveTo({6, -3});
    world.step(3);
    EXPECT_TRUE(obj("Sissor").script<DragScissor>()->enabled());
    world.pointerUp();
    world.seconds(1);
    EXPECT_TRUE(any("FlourSide").activeSelf());
    EXPECT_FALSE(obj("Flour").script<DragScissor>()->enabled());
    EXPECT_TRUE(obj("Sissor").sprite()->enabled);
    expectNear(obj("Sissor").worldPosition(), {6, 3, 0});
}

TEST_F(CutTest, ThePacketCannotBeDraggedBeforeItsSideIsCut) {
    world.pointerDownAt({2, -1.5f});
    world.pointerMoveTo({0, -3});
    world.pointerUp();
    expectNear(obj("Flour").worldPosition(), {2, -1, 0});
    EXPECT_EQ(world.engine().pressedObject(), nullptr);
}

}  // namespace
}  // namespace dk::testing
