// SPDX-License-Identifier: GPL-3.0-or-later
// The cone: which object it takes, and the chain from the spoon's contact to the fruit grid.
#include "tools/drag_scissor.h"
#include "tools/station_fixture.h"

namespace dk::testing {
namespace {

const char* kCone = R"({"objects": [
  {"name": "PuttCreamhand", "sprite": {"image": "hand", "size": [1, 1]}},
  {"name": "Bowl", "position": [-3, -2]},
  {"name": "ConeSlot", "position": [2, 0], "children": [
    {"name": "Cone", "position": [2.96, -1], "children": [
      {"name": "ConeTop", "position": [0, 1], "colliders": [{"type": "box", "size": [1.2, 1], "trigger": true}],
       "scripts": [{"class": "TriggerConeCreame", "fields": {"GridFruits": {"ref": "grid"}}}],
       "children": [{"name": "Cream", "active": false}]}]}]},
  {"name": "SpoonSlot", "position": [0, -1], "children": [
    {"name": "Spoon", "position": [0.64, -2], "colliders": [{"type": "box", "size": [2, 0.6]}],
     "scripts": [{"class": "DragScissor"}]}]},
  {"name": "Sissor", "position": [-6, 3], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor"}]},
  {"name": "MachineSlot", "position": [0, 0], "children": [{"name": "JuicerMachine", "position": [12, -0.4]}]},
  {"id": "grid", "name": "GridFruits", "active": false}
]})";

class ConeTest : public StationTest {
protected:
    void SetUp() override {
        load(kCone);
        world.step();
    }
    /// Drags `name` from `from` onto the cone's top and keeps holding; returns the contact time.
    double dragOnto(Vec2 from) {
        world.pointerDownAt(from);
        world.pointerMoveTo({4.96f, 0});
        // The contact comes with the next physics step; a taken spoon's handle is off from then.
        SceneObject& spoon = obj("Spoon");
        stepUntil([&] { return !spoon.script<DragScissor>()->enabled(); }, 3);
        return lastFrameTime();
    }
};

TEST_F(ConeTest, OnlyTheSpoonIsTaken) {
    dragOnto({-6, 3});  // the scissors
    world.pointerUp();
    world.seconds(4);
    EXPECT_FALSE(any("Cream").activeSelf());
    EXPECT_TRUE(obj("PuttCreamhand").sprite()->enabled);
    EXPECT_FALSE(any("GridFruits").activeSelf());
    expectNear(obj("Sissor").worldPosition(), {-6, 3, 0});
}

TEST_F(ConeTest, TheSpoonPutsCreamOnTheConeAndTheChainEndsWithTheFruitGrid) {
    const double t0 = dragOnto({0.64f, -3});
    SceneObject& spoon = obj("Spoon");
    EXPECT_FALSE(spoon.script<DragScissor>()->enabled());
    EXPECT_FALSE(obj("PuttCreamhand").sprite()->enabled);
    world.pointerMoveTo({-5, -4});  // still held: the spoon stays with the cone
    world.pointerUp();              // and the release does not send it home
    // A tween started in a frame moves in that frame too: its 0.6 s end falls one frame early.
    runTo(t0 + 0.57);
    EXPECT_FALSE(any("Cream").activeSelf());
    runTo(t0 + 0.61);
    expectNear(spoon.localPosition(), {3.61f, 0.67f, spoon.localPosition().z});
    EXPECT_TRUE(any("Cream").activeSelf());
    runTo(t0 + 1.41);
    EXPECT_NEAR(spoon.localPosition().x, -10, 1e-4f);
    runTo(t0 + 2.01);
    EXPECT_NEAR(obj("Bowl").localPosition().x, -10, 1e-4f);
    EXPECT_NEAR(obj("Cone").localPosition().x, 7, 1e-4f);
    runTo(t0 + 2.61);
    expectNear(obj("JuicerMachine").localPosition(), {0.23f, -0.4f, 0});
    runTo(t0 + 2.96);
    EXPECT_FALSE(any("GridFruits").activeSelf());
    runTo(t0 + 3.02);
    EXPECT_TRUE(any("GridFruits").activeSelf());
}

}  // namespace
}  // namespace dk::testing
