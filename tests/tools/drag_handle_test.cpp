// SPDX-License-Identifier: GPL-3.0-or-later
// The drag handles: following, going home, hint figures, callbacks, home taken once.
#include "tools/drag.h"
#include "tools/drag_scissor.h"
#include "tools/station_fixture.h"

namespace dk::testing {
namespace {

// Hand2 and GlassHands as the handles expect them; one draggable object per name.
std::string scene(const std::string& cls, const std::string& name, bool on = true) {
    // The object's 2 x 2 box is centred on (1, 1), so presses from 0 to 2 on both axes hit it.
    // Both strings are pasted into the JSON unescaped, so they must not contain quotes or
    // backslashes.
    return R"({"objects": [
      {"name": "Hand2", "position": [5, 3], "sprite": {"image": "shell/hand.svg", "size": [1.3, 1.5], "enabled": false},
       "animator": {"default": "bob", "enabled": false,
                    "clips": [{"name": "bob", "length": 1, "loop": true, "tracks": {"y": [[0, 3], [0.5, 3.3], [1, 3]]}}]}},
      {"name": "GlassHands", "children": [{"name": "GlassHand", "active": false}]},
      {"name": ")" +
           name + R"(", "position": [1, 1, 0.5], "colliders": [{"type": "box", "size": [2, 2]}],
       "scripts": [{"class": ")" +
           cls + R"(", "enabled": )" + (on ? "true" : "false") + R"(}]}
    ]})";
}

// Adds no set-up of its own: the tests differ in class, name and switch state, so each loads its
// scene and steps once before pressing.
class DragHandleTest : public StationTest {};

TEST_F(DragHandleTest, ReleaseAwayFromATargetGoesHomeInTheSameFrameWithZ) {
    for (const char* cls : {"DragScissor", "Drag"}) {
        SCOPED_TRACE(cls);
        load(scene(cls, "Thing"));
        world.step();  // the handle starts: home = (1, 1, 0.5)
        SceneObject& t = obj("Thing");
        // The press lands 0.5 right of and 0.5 above the centre. That offset is kept during the
        // drag, so a pointer at (4, -2) puts the centre at (3.5, -2.5).
        world.pointerDownAt({1.5f, 1.5f});
        world.pointerMoveTo({4, -2});
        expectNear(t.worldPosition(), {3.5f, -2.5f, -1});  // grab point kept, z forced to -1
        world.pointerUp();
        // No step runs between the release and this check, so the return cannot be left to a later
        // frame. The z of 0.5 comes back too, replacing the -1 of the drag.
        expectNear(t.worldPosition(), {1, 1, 0.5f});
    }
}

TEST_F(DragHandleTest, EveryDragStepForcesDepthMinusOneEvenWithoutMovement) {
    load(scene("DragScissor", "Thing"));
    world.step();
    world.pointerDownAt({1, 1});
    world.step();  // held, not moved
    expectNear(obj("Thing").worldPosition(), {1, 1, -1});
}

TEST_F(DragHandleTest, IngredientNamesShowTheBowlHandWhilePressedEvenWhenSwitchedOff) {
    struct Case {
        const char* cls;
        const char* name;
        bool shows;
    };
    // The lower-case "milkpack" shows that names are matched by exact case, and the last row that
    // a Drag leaves the hand alone even for an ingredient name.
    const Case cases[] = {{"DragScissor", "Flour", true}, {"DragScissor", "Suger", true},   {"DragScissor", "MilkPack", true},
                          {"DragScissor", "Gel", true},   {"DragScissor", "Sissor", false}, {"DragScissor", "milkpack", false},
                          {"Drag", "MilkPack", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.name);
        load(scene(c.cls, c.name, /*on=*/false));
        world.step();
        SceneObject& hand = obj("Hand2");
        // The hand is checked with no step after the press, so it has to appear while the press
        // itself is handled.
        world.pointerDownAt({1, 1});
        EXPECT_EQ(hand.sprite()->enabled, c.shows);
        EXPECT_EQ(hand.animator()->enabled, c.shows);
        world.pointerMoveTo({3, 3});
        expectNear(obj(c.name).worldPosition(), {1, 1, 0.5f});  // switched off: it does not move
        world.pointerUp();
        EXPECT_FALSE(hand.sprite()->enabled);
        EXPECT_FALSE(hand.animator()->enabled);
    }
}

TEST_F(DragHandleTest, PressingTheJugShowsTheGlassHandAndReleasingLeavesItShown) {
    load(scene("DragScissor", "Jug"));
    world.step();
    SceneObject& hand = any("GlassHand");
    world.pointerDownAt({1, 1});
    EXPECT_TRUE(hand.activeSelf());
    world.pointerMoveTo({-3, 0});
    world.pointerUp();
    EXPECT_TRUE(hand.activeSelf());
    // The jug has its own hand figure, so the bowl hand must stay hidden for it.
    EXPECT_FALSE(obj("Hand2").sprite()->enabled);
}

TEST_F(DragHandleTest, HandleSwitchedOffDuringThePressLeavesTheObjectAndStillCallsBack) {
    load(scene("DragScissor", "Thing"));
    world.step();
    SceneObject& t = obj("Thing");
    auto* h = t.script<DragScissor>();
    int downs = 0, moves = 0, ups = 0;
    h->subscribeDown([&] { ++downs; });
    h->subscribeMove([&] { ++moves; });
    h->subscribeUp([&] { ++ups; });
    world.pointerDownAt({1, 1});
    world.pointerMoveTo({2, 2});
    // Switching off stops the following but not the callbacks. Of the three moves only the first,
    // to (2, 2), shifts the object, yet all three are counted.
    h->setEnabled(false);  // as a target does in its contact handler
    world.pointerMoveTo({4, 4});
    world.pointerMoveTo({5, 4});
    expectNear(t.worldPosition(), {2, 2, -1});
    world.pointerUp();
    expectNear(t.worldPosition(), {2, 2, -1});  // not sent home; keeps z -1
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(ups, 1);
}

TEST_F(DragHandleTest, UnsubscribedCallbacksAreNotCalled) {
    load(scene("Drag", "Thing"));
    world.step();
    auto* h = obj("Thing").script<Drag>();
    int a = 0, b = 0;
    // The returned token identifies this one subscription. The second is left in place to show
    // that removing the first does not disturb it.
    auto ta = h->subscribeUp([&] { ++a; });
    h->subscribeUp([&] { ++b; });
    h->unsubscribeUp(ta);
    world.pointerDownAt({1, 1});
    world.pointerUp();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(DragHandleTest, ReleaseMakesTheCursorVisible) {
    load(scene("Drag", "Thing"));
    world.step();
    // Hidden beforehand, so the final check cannot pass merely on the cursor's starting state.
    world.engine().input().setCursorVisible(false);
    world.pointerDownAt({1, 1});
    world.pointerUp();
    EXPECT_TRUE(world.engine().input().cursorVisible());
}

TEST_F(DragHandleTest, HomeIsTakenOnceOnTheFirstFrameAsASwitchedOnHandle) {
    load(scene("DragScissor", "Thing", /*on=*/false));
    // Three frames pass with the handle off; if any of them recorded a home, the object would
    // later return to (1, 1, 0.5).
    world.step(3);
    SceneObject& t = obj("Thing");
    t.setWorldPosition({-2, 0, 0});  // moved while switched off: the home is not taken yet
    t.script<DragScissor>()->setEnabled(true);
    // This is the first frame with the handle on, and it records (-2, 0, 0) as home.
    world.step();
    t.setWorldPosition({6, 0, 0});  // moved after the start: home stays (-2, 0, 0)
    world.pointerDownAt({6, 0});
    world.pointerMoveTo({7, 1});
    world.pointerUp();
    expectNear(t.worldPosition(), {-2, 0, 0});
}

TEST_F(DragHandleTest, HandleAddedAtRunTimeTakesThePositionOfItsFirstFrame) {
    // GlassHand is in the scene because pressing an object named Jug shows it.
    load(R"({"objects": [{"name": "GlassHands", "children": [{"name": "GlassHand", "active": false}]},
                         {"name": "Jug", "position": [2, 0], "colliders": [{"type": "box", "size": [1, 1]}]}]})");
    world.step();
    SceneObject& jug = obj("Jug");
    world.engine().addScript(jug, "DragScissor");
    jug.setWorldPosition({3, 1, 0});  // moved before its first frame
    // Home becomes (3, 1, 0) here, not the (2, 0, 0) where the object stood when the script was
    // added.
    world.step();
    // Moved off its home so that the release has a visible distance to cover: ending at (3, 1, 0)
    // proves which position was recorded.
    jug.setWorldPosition({0, 0, 0});
    world.pointerDownAt({0, 0});
    world.pointerMoveTo({1, 2});
    world.pointerUp();
    expectNear(jug.worldPosition(), {3, 1, 0});
}

TEST_F(DragHandleTest, OnlyTheFirstHandleOfItsOwnKindDecides) {
    // A Drag switched off next to a DragScissor switched on: the DragScissor follows.
    load(R"({"objects": [{"name": "Thing", "position": [0, 0], "colliders": [{"type": "box", "size": [1, 1]}],
                           "scripts": [{"class": "Drag", "enabled": false}, {"class": "DragScissor"}]}]})");
    world.step();
    world.pointerDownAt({0, 0});
    world.pointerMoveTo({1, 0});
    // Grabbed at its centre, the object lands exactly on the pointer, with the drag's z of -1. The
    // switched-off Drag listed first does not block the DragScissor after it.
    expectNear(obj("Thing").worldPosition(), {1, 0, -1});
}

}  // namespace
}  // namespace dk::testing
