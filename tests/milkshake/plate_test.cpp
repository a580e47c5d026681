// SPDX-License-Identifier: GPL-3.0-or-later
// The plate's cutting spot: the grandparent test, one item only, the rack it shows.
#include "milkshake/pate_trigger_cutting.h"
#include "shell/scene_button.h"
#include "tools/drag_scissor.h"
#include "tools/station_fixture.h"

namespace dk::testing {
namespace {

// Apple and Orange sit two levels below Plate, OnThePlate only one, and Cup two levels below Tray,
// so the tree covers both sides of the grandparent test. Tool0 starts with its button off and
// Tool1 with it on, so both must flip for the rack check to pass.
const char* kPlate = R"({"objects": [
  {"id": "kitchen", "name": "Kitchen"},
  {"name": "Spot", "position": [-3, 0], "colliders": [{"type": "box", "size": [1.5, 1.5], "trigger": true}],
   "scripts": [{"class": "PateTriggerCutting", "fields": {"Rack": {"ref": "rack"}}}]},
  {"name": "Plate", "position": [3, -2], "children": [
    {"name": "Row", "position": [0, 0], "children": [
      {"name": "Apple", "position": [0, 0], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor"}]},
      {"name": "Orange", "position": [1.5, 0], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor"}]}]},
    {"name": "OnThePlate", "position": [-1.5, 0], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor"}]}]},
  {"name": "Loose", "position": [6, 3], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor"}]},
  {"name": "Tray", "position": [-6, 3], "children": [{"name": "Bin", "children": [
    {"name": "Cup", "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor"}]}]}]},
  {"id": "rack", "name": "Rack", "active": false, "children": [
    {"name": "Tool0", "scripts": [{"class": "SceneButton", "enabled": false}]},
    {"name": "Tool1", "scripts": [{"class": "SceneButton"}]}]}
]})";

class PlateTest : public StationTest {
protected:
    void SetUp() override {
        load(kPlate);
        world.step();
    }
    // Holds the item on the spot for two frames so that a contact can be reported before the
    // release.
    void dropOnSpot(Vec2 from) {
        world.pointerDownAt(from);
        world.pointerMoveTo({-3, 0});
        world.step(2);
        world.pointerUp();
    }
};

TEST_F(PlateTest, ItemsWhoseGrandparentIsNotThePlateLeaveTheSpotOpen) {
    struct Case {
        const char* name;
        Vec2 at;
    };
    // A child of the plate itself, an object with no parent, and one whose grandparent is another object.
    for (const Case& c : {Case{"OnThePlate", {1.5f, -2}}, Case{"Loose", {6, 3}}, Case{"Cup", {-6, 3}}}) {
        SCOPED_TRACE(c.name);
        dropOnSpot(c.at);
        // Gives a wrongly accepted item time to show, as a taken one is laid in place after 0.6 s.
        world.seconds(1);
        EXPECT_TRUE(obj("Spot").boxCollider()->enabled);
        EXPECT_TRUE(obj(c.name).script<DragScissor>()->enabled());
        expectNear(obj(c.name).worldPosition(), {c.at.x, c.at.y, 0});
    }
    EXPECT_FALSE(any("Rack").activeSelf());
}

TEST_F(PlateTest, AnItemFromThePlateIsLaidInPlaceAndTheRackOffersItsFirstTool) {
    world.pointerDownAt({3, -2});
    world.pointerMoveTo({-3, 0});
    // The spot switches its own collider off when it accepts an item, which makes that the sign of
    // the contact.
    stepUntil([&] { return !obj("Spot").boxCollider()->enabled; }, 3);
    const double t0 = lastFrameTime();
    SceneObject& apple = obj("Apple");
    EXPECT_FALSE(apple.script<DragScissor>()->enabled());
    EXPECT_FALSE(obj("Spot").boxCollider()->enabled);
    EXPECT_EQ(obj("Spot").script<PateTriggerCutting>()->TouchCol.get(), &apple);
    world.pointerUp();  // taken: not sent home
    // The rack appears only when the item has arrived, about 0.6 s after the contact.
    runTo(t0 + 0.58);
    EXPECT_FALSE(any("Rack").activeSelf());
    runTo(t0 + 0.61);
    // Local to Row, whose world position is Plate's (3, -2), so the apple lies at (0.3, -1.82) in
    // the world.
    expectNear(apple.localPosition(), {-2.7f, 0.18f, apple.localPosition().z});
    EXPECT_TRUE(any("Rack").activeSelf());
    EXPECT_TRUE(any("Tool0").script<SceneButton>()->enabled());
    EXPECT_FALSE(any("Tool1").script<SceneButton>()->enabled());
    // The spot is closed: a second item goes home.
    dropOnSpot({4.5f, -2});
    // Checked with no further wait: an item that was not taken is back at its start by the end of
    // the release.
    expectNear(obj("Orange").worldPosition(), {4.5f, -2, 0});
}

}  // namespace
}  // namespace dk::testing
