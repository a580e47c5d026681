// SPDX-License-Identifier: GPL-3.0-or-later
// Step hints and held shadows: when they show and when they hide.
#include "tools/drag_scissor.h"
#include "tools/station_fixture.h"

namespace dk::testing {
namespace {

const char* kHints = R"({"objects": [
  {"id": "item", "name": "Item", "position": [0, 0], "sprite": {"image": "i", "size": [1, 1]},
   "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor", "enabled": false}],
   "children": [{"name": "Shadow", "sprite": {"image": "i", "size": [1, 1], "enabled": false}, "scripts": [{"class": "HeldShadow"}]}]},
  {"id": "gate", "name": "Gate", "position": [5, 0], "colliders": [{"type": "box", "size": [1, 1], "trigger": true}]},
  {"name": "Hint", "sprite": {"image": "h", "size": [1, 1], "enabled": false},
   "animator": {"default": "show", "enabled": false, "clips": [{"name": "show", "length": 1, "loop": true, "tracks": {"x": [[0, 2], [1, 3]]}}]},
   "scripts": [{"class": "StepHint", "fields": {"Items": [{"ref": "item"}], "Needs": [{"ref": "gate"}], "Delay": 0.5}}]}
]})";

class HintTest : public StationTest {
protected:
    void SetUp() override {
        load(kHints);
        world.step();
    }
    bool hintShown() { return obj("Hint").sprite()->enabled; }
};

TEST_F(HintTest, ShowsOnceTheItemHasBeenUsableForItsDelayAndHidesWhileAnythingIsHeld) {
    world.seconds(1);
    EXPECT_FALSE(hintShown());  // the item's handle is off
    obj("Item").script<DragScissor>()->setEnabled(true);
    world.seconds(0.45);
    EXPECT_FALSE(hintShown());
    world.seconds(0.1);
    EXPECT_TRUE(hintShown());
    EXPECT_TRUE(obj("Hint").animator()->enabled);
    world.pointerDownAt({8, 4});  // a press on nothing still hides it
    EXPECT_FALSE(hintShown());
    world.pointerUp();
    world.seconds(0.6);
    EXPECT_TRUE(hintShown());
}

// The hint finds an item's handles once; an item that gains one later (the milkshake's jug is
// given its drag handle when it is handed over) is offered from then on.
TEST_F(HintTest, AnItemThatGainsAHandleLaterIsOffered) {
    load(R"({"objects": [
      {"id": "jug", "name": "Jug", "sprite": {"image": "j", "size": [1, 1]}, "colliders": [{"type": "box", "size": [1, 1]}]},
      {"name": "Hint", "sprite": {"image": "h", "size": [1, 1], "enabled": false},
       "scripts": [{"class": "StepHint", "fields": {"Items": [{"ref": "jug"}], "Delay": 0.2}}]}]})");
    world.seconds(0.5);
    EXPECT_FALSE(obj("Hint").sprite()->enabled);
    world.engine().addScript<DragScissor>(obj("Jug"));
    world.seconds(0.5);
    EXPECT_TRUE(obj("Hint").sprite()->enabled);
    obj("Jug").script<DragScissor>()->setEnabled(false);
    world.step();
    EXPECT_FALSE(obj("Hint").sprite()->enabled);
}

TEST_F(HintTest, HidesWhenANeedClosesOrTheItemCannotBeUsed) {
    obj("Item").script<DragScissor>()->setEnabled(true);
    world.seconds(0.6);
    ASSERT_TRUE(hintShown());
    obj("Gate").boxCollider()->enabled = false;
    world.step();
    EXPECT_FALSE(hintShown());
    obj("Gate").boxCollider()->enabled = true;
    obj("Item").sprite()->enabled = false;  // hidden items are not offered
    world.seconds(1);
    EXPECT_FALSE(hintShown());
}

TEST_F(HintTest, TheShadowShowsOnlyWhileTheObjectIsHeldAndDraggable) {
    SceneObject& shadow = any("Shadow");
    world.pointerDownAt({0, 0});
    world.step();
    EXPECT_FALSE(shadow.sprite()->enabled);  // held, but its handle is off
    world.pointerUp();
    obj("Item").script<DragScissor>()->setEnabled(true);
    world.step();
    world.pointerDownAt({0, 0});
    world.pointerMoveTo({1, 1});
    EXPECT_TRUE(shadow.sprite()->enabled);
    obj("Item").script<DragScissor>()->setEnabled(false);  // a target takes it over
    world.step();
    EXPECT_FALSE(shadow.sprite()->enabled);
    world.pointerUp();
    EXPECT_FALSE(shadow.sprite()->enabled);
}

// The scissors vanish at the end of a cut but, still held, follow the pointer again; a cut
// fruit hides its whole look while held. Neither may leave a shadow of what is not drawn.
TEST_F(HintTest, AHiddenObjectCastsNoShadowWhileHeld) {
    SceneObject& shadow = any("Shadow");
    obj("Item").script<DragScissor>()->setEnabled(true);
    world.step();
    world.pointerDownAt({0, 0});
    world.pointerMoveTo({1, 1});
    ASSERT_TRUE(shadow.sprite()->enabled);
    obj("Item").sprite()->enabled = false;
    world.pointerMoveTo({2, 1});
    EXPECT_FALSE(shadow.sprite()->enabled);
    obj("Item").sprite()->enabled = true;
    world.pointerMoveTo({1, 1});
    EXPECT_TRUE(shadow.sprite()->enabled);
    world.pointerUp();
}

}  // namespace
}  // namespace dk::testing
