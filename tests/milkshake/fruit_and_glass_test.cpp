// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting a fruit with the knife, and pouring the jug into the glass.
#include "tools/drag_scissor.h"
#include "tools/station_fixture.h"

namespace dk::testing {
namespace {

// The knife's world position is its slot's (-1, 1) plus (4, 2), which is the (3, 3) the test
// presses. Its child's drag script starts disabled so that enabling it can be seen, and the spoon
// is there as a draggable object that must not cut.
const char* kFruit = R"({"objects": [
  {"name": "KnifeSlot", "position": [-1, 1], "children": [
    {"name": "Knifes", "position": [4, 2], "sprite": {"image": "k", "size": [2, 0.5]},
     "colliders": [{"type": "box", "size": [1.8, 0.5]}], "scripts": [{"class": "DragScissor"}],
     "children": [{"name": "Shine", "scripts": [{"class": "DragScissor", "enabled": false}]}]}]},
  {"name": "Spoon", "position": [-6, 3], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor"}]},
  {"name": "Apple", "position": [-1, -1], "sprite": {"image": "a", "size": [1.3, 1.3]},
   "colliders": [{"type": "box", "size": [1.2, 1.2], "trigger": true}],
   "scripts": [{"class": "TriggerFruits"}], "children": [{"name": "ApplePieces", "active": false}]}
]})";

class FruitTest : public StationTest {
protected:
    void SetUp() override {
        load(kFruit);
        world.step();
    }
};

TEST_F(FruitTest, OnlyTheKnifeCuts) {
    world.pointerDownAt({-6, 3});
    world.pointerMoveTo({-1, -1});
    // The drag is held for two frames so that physics can report the overlap before the release.
    // Without them the test could pass with no contact at all.
    world.step(2);
    world.pointerUp();
    // Well beyond the 0.3 s after which a real cut shows its pieces, so a delayed reaction would
    // be caught too.
    world.seconds(1);
    EXPECT_TRUE(obj("Apple").sprite()->enabled);
    EXPECT_FALSE(any("ApplePieces").activeSelf());
}

TEST_F(FruitTest, TheKnifeCutsParksAndOnlyItsFirstChildBecomesDraggable) {
    world.pointerDownAt({3, 3});
    // The fruit's box covers y -1.6 to -0.4 and the knife's is 0.5 high, so a knife centred at y
    // -0.6 overlaps it without sitting on its centre.
    world.pointerMoveTo({-1, -0.6f});
    SceneObject& knife = obj("Knifes");
    stepUntil([&] { return !knife.script<DragScissor>()->enabled(); }, 3);
    const double t0 = lastFrameTime();
    // Confirms that the wait above ended through the contact, since every time below is measured
    // from it.
    EXPECT_FALSE(knife.script<DragScissor>()->enabled());
    world.pointerUp();
    // The swap from whole fruit to pieces happens once the knife has parked, about 0.3 s after the
    // contact, and not at the contact itself.
    runTo(t0 + 0.28);
    EXPECT_FALSE(any("ApplePieces").activeSelf());
    runTo(t0 + 0.31);
    // A world position; the slot at (-1, 1) makes it local (1.4, 0.4). The release happened during
    // the move and must not have sent the knife back to (3, 3).
    expectNear(knife.worldPosition(), {0.4f, 1.4f, 0});
    EXPECT_TRUE(any("ApplePieces").activeSelf());
    EXPECT_FALSE(obj("Apple").sprite()->enabled);
    EXPECT_TRUE(obj("Apple").boxCollider()->enabled);  // the fruit's collider stays
    EXPECT_FALSE(knife.script<DragScissor>()->enabled());
    // Dragging passes from the knife to its child: the knife's own handle stays off while the
    // child's is switched on.
    EXPECT_TRUE(any("Shine").script<DragScissor>()->enabled());
}

// Child order matters here. The fillers c0 to c3 put the three streams at child indexes 4 to 6 of
// the jug, and the three glasses are at indexes 0 to 2 of their parent. For flavour 2 the tests
// expect the stream at index 5 and the glass at index 1, so inserting a child would shift the
// match.
const char* kGlass = R"({"objects": [
  {"name": "GlassHands", "children": [{"name": "GlassHand", "active": true}]},
  {"name": "Jug", "position": [5, 0], "colliders": [{"type": "box", "size": [1.5, 2]}],
   "scripts": [{"class": "DragScissor"}], "children": [
     {"name": "c0"}, {"name": "c1"}, {"name": "c2"}, {"name": "c3"},
     {"name": "StreamOrange", "active": false, "spriteAnimation": {"frames": ["a", "b"]}},
     {"name": "StreamStrawberry", "active": false, "spriteAnimation": {"frames": ["a", "b"]}},
     {"name": "StreamPineapple", "active": false, "spriteAnimation": {"frames": ["a", "b"]}}]},
  {"name": "Spoon", "position": [-6, 3], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor"}]},
  {"name": "Glasses", "position": [-2, -2], "children": [
     {"name": "GlassOrange", "active": false}, {"name": "GlassStrawberry", "active": false},
     {"name": "GlassPineapple", "active": false},
     {"name": "Target", "colliders": [{"type": "box", "size": [1.4, 2], "trigger": true}],
      "scripts": [{"class": "TriggerGlassJuice"}]}]}
]})";

class GlassTest : public StationTest {
protected:
    void SetUp() override {
        // The pour ends by loading this scene, so an empty one is put into the in-memory files
        // before the test scene starts.
        world.memory.files["scenes/02Selection.json"] = R"({"objects": []})";
        load(kGlass);
        world.step();
    }
    // Drags the jug onto the target and returns the time of the contact, which all the pouring
    // times are counted from.
    double dropJug() {
        world.pointerDownAt({5, 0});
        world.pointerMoveTo({-2, -2});
        SceneObject& jug = obj("Jug");
        stepUntil([&] { return !jug.boxCollider()->enabled; }, 3);
        // Read before the release, which runs a frame of its own and would make the time too late.
        double t = lastFrameTime();
        world.pointerUp();
        return t;
    }
    bool shown(const char* name) { return any(name).activeSelf(); }
};

TEST_F(GlassTest, StrawberryPoursTheMiddleStreamForOneSecondThenFillsItsGlass) {
    GameManager::Instance().Juiceno = 2;
    const double t0 = dropJug();
    SceneObject& jug = obj("Jug");
    EXPECT_FALSE(shown("GlassHand"));
    EXPECT_FALSE(jug.boxCollider()->enabled);
    EXPECT_FALSE(jug.script<DragScissor>()->enabled());
    runTo(t0 + 0.61);
    // The z value is taken from the jug itself, so only x and y are really checked.
    expectNear(jug.worldPosition(), {-1.19f, 1.4f, jug.worldPosition().z});
    EXPECT_NEAR(jug.localRotation(), 45, 1e-3f);
    // The stream runs from about 1.1 to 2.1 s after the contact, and the glass fills only when it
    // stops. Each change is checked 0.01 s before and after.
    runTo(t0 + 1.09);
    EXPECT_FALSE(shown("StreamStrawberry"));
    runTo(t0 + 1.11);
    EXPECT_TRUE(shown("StreamStrawberry"));
    EXPECT_TRUE(any("StreamStrawberry").spriteAnimation()->enabled);
    runTo(t0 + 2.09);
    EXPECT_TRUE(shown("StreamStrawberry"));
    EXPECT_FALSE(shown("GlassStrawberry"));
    runTo(t0 + 2.11);
    EXPECT_FALSE(shown("StreamStrawberry"));
    EXPECT_FALSE(any("StreamStrawberry").spriteAnimation()->enabled);
    EXPECT_TRUE(shown("GlassStrawberry"));
    for (const char* other : {"StreamOrange", "StreamPineapple", "GlassOrange", "GlassPineapple"}) EXPECT_FALSE(shown(other));
    // The jug leaves by moving 9 to the left, from x -1.19 to -10.19, at the same height.
    runTo(t0 + 3.71);
    expectNear(jug.worldPosition(), {-10.19f, 1.4f, jug.worldPosition().z});
    EXPECT_NEAR(jug.localRotation(), 45, 1e-3f);  // nothing turns it back
}

TEST_F(GlassTest, TheSelectionScreenLoadsSevenPointOneSecondsAfterTheContact) {
    GameManager::Instance().Juiceno = 1;
    const double t0 = dropJug();
    runTo(t0 + 7.09);
    // Still the test's own scene just before 7.1 s, so the check below shows a change and not a
    // load that came early.
    EXPECT_EQ(world.engine().activeSceneName(), sceneName);
    runTo(t0 + 7.11);
    EXPECT_EQ(world.engine().activeSceneName(), "02Selection");
}

TEST_F(GlassTest, AnUnknownFlavourPoursNothingButStillLeaves) {
    GameManager::Instance().Juiceno = 0;
    const double t0 = dropJug();
    // Late enough that a known flavour would have filled its glass at about 2.1 s, and early
    // enough that this scene has not yet been replaced.
    runTo(t0 + 2.5);
    for (const char* c : {"StreamOrange", "StreamStrawberry", "StreamPineapple", "GlassOrange", "GlassStrawberry", "GlassPineapple"})
        EXPECT_FALSE(shown(c));
    runTo(t0 + 7.11);
    EXPECT_EQ(world.engine().activeSceneName(), "02Selection");
}

TEST_F(GlassTest, AnythingButTheJugChangesNothing) {
    GameManager::Instance().Juiceno = 1;
    world.pointerDownAt({-6, 3});
    world.pointerMoveTo({-2, -2});
    world.step(2);
    world.pointerUp();
    // Longer than the 7.1 s after which a jug contact changes the scene.
    world.seconds(8);
    EXPECT_EQ(world.engine().activeSceneName(), sceneName);
    EXPECT_TRUE(shown("GlassHand"));
    EXPECT_FALSE(shown("GlassOrange"));
}

}  // namespace
}  // namespace dk::testing
