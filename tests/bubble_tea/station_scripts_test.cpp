// SPDX-License-Identifier: GPL-3.0-or-later
// The bubble tea station's own scripts in small scenes: the tea pick switching every look, the
// pour into a container, and the tools waiting out of view.
#include <string>
#include <vector>

#include "bubble_tea/pour_target.h"
#include "bubble_tea/tea_choice.h"
#include "bubble_tea/tool_slide.h"
#include "platform/script_registry.h"
#include "tools/drag_scissor.h"
#include "tools/station_fixture.h"

namespace dk::testing {
namespace {

/// Counts what it is told.
class Told : public Script {
public:
    // Counters rather than flags, so that a callback sent twice shows up as 2.
    int chosen = 0, poured = 0;
    void Chosen() { ++chosen; }
    void Poured() { ++poured; }
};

class BubbleTeaTest : public StationTest {
protected:
    // The scenes name the class "Told" and its handlers as text, so it has to be registered before
    // a test loads one.
    BubbleTeaTest() {
        world.registry.add(ClassBuilder<Told>("Told").handler("Chosen", &Told::Chosen).handler("Poured", &Told::Poured).build());
    }
    // Dereferences without a check: only for scenes that hold an "Ear" with a Told script.
    Told& told() { return *obj("Ear").script<Told>(); }
    /// Which children of `group` are active, as a string of 0s and 1s.
    std::string shown(const std::string& group) {
        // Reads each child's own flag in child order, so four children with just the second on
        // give "0100".
        std::string s;
        for (SceneObject* c : any(group).children()) s += c->activeSelf() ? '1' : '0';
        return s;
    }
};

// The first child of each look starts active, so "1000" is also what is shown before a pick. Only
// items 1 and 2 have a card to press; the tests reach the others by sending ChooseTea themselves.
const char* kChoice = R"({"objects": [
  {"id": "ear", "name": "Ear", "scripts": [{"class": "Told"}]},
  {"id": "station", "name": "Station", "scripts": [{"class": "TeaChoice", "fields": {
     "Cards": {"ref": "cards"}, "Teas": ["milk", "taro", "strawberry", "matcha"],
     "Looks": [{"ref": "label"}, {"ref": "drink"}], "targetObject": {"ref": "ear"}, "OnChosen": "Chosen"}}]},
  {"id": "cards", "name": "Cards", "children": [
    {"name": "Card1", "position": [-3, 0], "colliders": [{"type": "box", "size": [2, 2]}],
     "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "station"}, "ActionUp": "ChooseTea", "itemNumber": 1}}]},
    {"name": "Card2", "position": [3, 0], "colliders": [{"type": "box", "size": [2, 2]}],
     "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "station"}, "ActionUp": "ChooseTea", "itemNumber": 2}}]}]},
  {"id": "label", "name": "Label", "children": [{"name": "L1"}, {"name": "L2", "active": false}, {"name": "L3", "active": false}, {"name": "L4", "active": false}]},
  {"id": "drink", "name": "Drink", "children": [{"name": "D1"}, {"name": "D2", "active": false}, {"name": "D3", "active": false}, {"name": "D4", "active": false}]}
]})";

// Items count from 1, so item 3 is the third tea and the third child of each look. The scene is
// loaded afresh for each case because a station accepts a single pick.
TEST_F(BubbleTeaTest, APickShowsItsTeaInEveryLookAndTheRecipeBeginsOnceTheCardsHaveGone) {
    struct Case {
        int item;
        const char* looks;
        const char* tea;
    } cases[] = {{1, "1000", "milk"}, {2, "0100", "taro"}, {3, "0010", "strawberry"}, {4, "0001", "matcha"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tea);
        load(kChoice);
        world.step();
        TeaChoice& choice = *obj("Station").script<TeaChoice>();
        world.engine().sendToScripts(obj("Station"), "ChooseTea", HandlerArg(c.item));
        EXPECT_EQ(shown("Label"), c.looks);
        EXPECT_EQ(shown("Drink"), c.looks);
        EXPECT_EQ(choice.chosen(), c.tea);
        // The two waits bracket the callback: not yet at 1.0 s, done by 1.2 s.
        world.seconds(1.0);
        EXPECT_EQ(told().chosen, 0) << "the cards are still leaving";
        world.seconds(0.2);
        EXPECT_EQ(told().chosen, 1);
        EXPECT_FALSE(any("Cards").activeSelf());
    }
}

TEST_F(BubbleTeaTest, ASecondPickOrACardOfNoTeaChangesNothing) {
    load(kChoice);
    world.step();
    TeaChoice& choice = *obj("Station").script<TeaChoice>();
    // These lie just outside the valid items 1 to 4 or below zero. They must not use up the single
    // pick either, since the card pressed afterwards still counts.
    for (int item : {0, 5, -1}) world.engine().sendToScripts(obj("Station"), "ChooseTea", HandlerArg(item));
    EXPECT_EQ(shown("Label"), "1000");
    EXPECT_EQ(choice.chosen(), "");
    // Through the cards: the second one picks, a press on the first after it does nothing.
    world.pointerDownAt({3, 0});
    world.pointerUp();
    world.pointerDownAt({-3, 0});
    world.pointerUp();
    // Goes past the cards, so this shows that the station itself refuses a later pick, whether or
    // not a card still reacts to a press.
    world.engine().sendToScripts(obj("Station"), "ChooseTea", HandlerArg(3));
    EXPECT_EQ(shown("Label"), "0100");
    // Well past the 1.2 s a pick needs, so a second callback would have arrived by now.
    world.seconds(2);
    EXPECT_EQ(told().chosen, 1);
}

// The jug's handle starts disabled while the spoon's is enabled, which lets a test separate "the
// right object" from "being dragged". Level starts almost flat and Swirl fully transparent, so
// that a pour visibly changes both.
const char* kPour = R"({"objects": [
  {"id": "ear", "name": "Ear", "scripts": [{"class": "Told"}]},
  {"id": "shaker", "name": "Shaker", "position": [0, 0], "colliders": [{"type": "box", "size": [1.5, 3], "trigger": true}],
   "audio": {"clip": "pour_liquid"},
   "scripts": [{"class": "PourTarget", "fields": {"Jug": {"ref": "jug"}, "Stream": {"ref": "stream"}, "Level": {"ref": "level"},
     "LevelTo": 0.6, "Fade": {"ref": "swirl"}, "Sound": {"ref": "shaker"}, "PourAt": [1, 2], "Tilt": 45, "PourTime": 1,
     "targetObject": {"ref": "ear"}, "OnPoured": "Poured"}}],
   "children": [{"id": "level", "name": "Level", "scale": [1, 0.01]},
                {"id": "swirl", "name": "Swirl", "sprite": {"image": "s", "size": [1, 1], "tint": [1, 1, 1, 0]}}]},
  {"id": "jug", "name": "Jug", "position": [5, 0], "colliders": [{"type": "box", "size": [1.5, 2]}],
   "scripts": [{"class": "DragScissor", "enabled": false}],
   "children": [{"id": "stream", "name": "Stream", "active": false}]},
  {"name": "Spoon", "position": [-5, 0], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor"}]}
]})";

// Tries the wrong object dragged, then the right object not dragged, and last the right object
// dragged; only the last may pour.
TEST_F(BubbleTeaTest, TheJugIsTakenOnlyWhenItArrivesDragged) {
    load(kPour);
    world.step();
    PourTarget& pour = *obj("Shaker").script<PourTarget>();
    // Something else dragged over, and the jug pushed over while its handle is off: no pour.
    world.pointerDownAt({-5, 0});
    world.pointerMoveTo({0, 0});
    world.pointerUp();
    obj("Jug").setWorldPosition({0, 0, 0});
    world.seconds(0.5);
    EXPECT_FALSE(pour.poured());
    // Moved clear again before its handle goes on, so the drag has to bring a new overlap instead
    // of inheriting this one.
    obj("Jug").setWorldPosition({5, 0, 0});
    obj("Jug").script<DragScissor>()->setEnabled(true);
    world.step();
    world.pointerDownAt({5, 0});
    // Centred at x 2 the jug spans 1.25 to 2.75, still clear of the shaker's edge at 0.75; the
    // next move makes them overlap.
    world.pointerMoveTo({2, 0});
    world.pointerMoveTo({0, 0});
    // The pointer is still down here: poured() tells that the jug was taken, not that the pour has
    // finished.
    EXPECT_TRUE(pour.poured());
    EXPECT_FALSE(obj("Jug").script<DragScissor>()->enabled()) << "the finger lets go of it";
    world.pointerUp();
}

// Starts the pour directly, without a drag, and checks it at 0.75 s (jug tilted, stream on), 1.8 s
// (stream off, level full) and 2.25 s (jug upright, callback sent).
TEST_F(BubbleTeaTest, APourTiltsTheJugShowsTheStreamAndRaisesTheLevelOnce) {
    load(kPour);
    world.step();
    PourTarget& pour = *obj("Shaker").script<PourTarget>();
    pour.PourNow();
    world.seconds(0.75);
    SceneObject& jug = obj("Jug");
    // The shaker stands at the origin, so PourAt {1, 2} reads the same as a world position.
    EXPECT_NEAR(jug.worldPosition().x, 1, 1e-3);
    EXPECT_NEAR(jug.worldPosition().y, 2, 1e-3);
    EXPECT_NEAR(jug.localRotation(), 45, 0.1);
    EXPECT_TRUE(any("Stream").activeSelf());
    EXPECT_EQ(traced("sound pour_liquid"), 1);
    pour.PourNow();  // one pour a target
    world.seconds(1.05);
    EXPECT_FALSE(any("Stream").activeSelf());
    EXPECT_NEAR(any("Level").localScale().y, 0.6, 1e-3);
    EXPECT_NEAR(alpha(any("Swirl")), 1, 1e-3);
    EXPECT_EQ(told().poured, 0) << "the jug is still standing up";
    world.seconds(0.45);
    EXPECT_EQ(told().poured, 1);
    EXPECT_NEAR(jug.localRotation(), 0, 0.1);
    // Longer than the whole 2.25 s checked above, so a pour queued by the second PourNow() would
    // show as a second callback or sound.
    world.seconds(3);
    EXPECT_EQ(told().poured, 1);
    EXPECT_EQ(traced("sound pour_liquid"), 1);
}

// The slot is offset by {1, 1} so that local and world positions differ: the place is local {2,
// -1} but world {3, 0}. Waiting adds Offstage to the local x, 2 + 12 = 14.
TEST_F(BubbleTeaTest, AToolWaitsOutOfViewFromTheFirstFrameAndSlidesToItsPlace) {
    load(R"({"objects": [{"name": "Slot", "position": [1, 1], "children": [
      {"name": "Teapot", "position": [2, -1], "scripts": [{"class": "ToolSlide", "fields": {"Offstage": [12, 0], "Time": 0.5}}]}]}]})");
    world.step();
    SceneObject& teapot = obj("Teapot");
    EXPECT_NEAR(teapot.localPosition().x, 14, 1e-4);
    ToolSlide& slide = *teapot.script<ToolSlide>();
    EXPECT_FLOAT_EQ(slide.slideIn(), 0.5f);
    // Slightly more than the 0.5 s slide, so that it has ended before the position is read.
    world.seconds(0.55);
    EXPECT_NEAR(teapot.worldPosition().x, 3, 1e-3);
    EXPECT_NEAR(teapot.worldPosition().y, 0, 1e-3);
    // The offset counts from the place, so y ends at -1 + 8 = 7.
    slide.slideOut({0, 8});
    world.seconds(0.55);
    EXPECT_NEAR(teapot.localPosition().y, 7, 1e-3);
    // Starts from y 7 yet must end at y -1: the default exit is also measured from the place, not
    // from where the last slide left the teapot.
    slide.slideOut();
    world.seconds(0.55);
    EXPECT_NEAR(teapot.localPosition().x, 14, 1e-3);
    EXPECT_NEAR(teapot.localPosition().y, -1, 1e-3);
}

}  // namespace
}  // namespace dk::testing
