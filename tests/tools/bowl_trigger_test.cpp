// SPDX-License-Identifier: GPL-3.0-or-later
// The mixing bowl: which names it takes, the pour of each container, the deliveries.
#include "shell/scene_button.h"
#include "tools/drag_scissor.h"
#include "tools/station_fixture.h"

namespace dk::testing {
namespace {

// A bowl at the origin with its contents, the containers waiting far to the right (each
// dropped on the bowl by moving it there), the rack, the beater and its hand.
const char* kBowl = R"({"objects": [
  {"name": "PoringSound", "audio": {"clip": "pour_dry"}},
  {"name": "PourGlassDrink", "audio": {"clip": "pour_liquid"}},
  {"id": "rack", "name": "Rack", "active": false},
  {"id": "hand", "name": "HandMachine", "active": false},
  {"name": "Bowl", "colliders": [{"type": "box", "size": [3, 2], "trigger": true}],
   "scripts": [{"class": "BowlTrigger", "fields": {"Rack": {"ref": "rack"}, "handMachine": {"ref": "hand"}}}],
   "children": [{"name": "ItemsInBowl", "children": [
     {"name": "FlourLayer", "scale": 0.1}, {"name": "SugerLayer", "scale": 0.1},
     {"name": "BetterLayer", "scale": 0.5}, {"name": "Waterget", "scale": 0.1}]}]},
  {"name": "Table", "position": [20, 0], "children": [
    {"name": "Flour", "position": [0, 0], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor"}],
     "children": [{"name": "FlourSide"}, {"name": "Puff", "particles": {"rate": 10}}]},
    {"name": "Suger", "position": [0, 3], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor", "enabled": false}],
     "children": [{"name": "SugerSide"}, {"name": "Label"}, {"name": "Crystals", "particles": {"rate": 10}}]},
    {"name": "MilkPack", "position": [0, 6], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor", "enabled": false}],
     "children": [{"name": "MilkStream", "active": false}]},
    {"name": "Gel", "position": [0, 9], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor", "enabled": false}],
     "children": [{"name": "GelStream", "active": false}]},
    {"name": "Better", "position": [0, 12], "colliders": [{"type": "box", "size": [1, 1]}],
     "scripts": [{"class": "SceneButton", "enabled": false}]}
  ]},
  {"name": "Sissor", "position": [-20, 0], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor"}]},
  {"name": "Spoon", "position": [-20, 5], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "DragScissor"}],
   "children": [{"name": "Filled", "active": false}]}
]})";

class BowlTest : public StationTest {
protected:
    void SetUp() override {
        load(kBowl);
        world.step();
    }
    /// Puts the object on the bowl, as a drop does; the contact comes with the next physics step.
    void drop(const std::string& name) {
        obj(name).setWorldPosition({0, 0, -1});
        world.step(2);
    }
    bool playing(const std::string& name) { return obj(name).audio()->mainPlaying(); }
};

TEST_F(BowlTest, OtherNamesChangeNothing) {
    for (const char* name : {"Sissor", "Better"}) {
        SCOPED_TRACE(name);
        drop(name);
        world.seconds(6);
        EXPECT_TRUE(obj(name).boxCollider()->enabled);
        EXPECT_EQ(obj(name).localRotation(), 0);
    }
    EXPECT_FALSE(playing("PoringSound"));
    EXPECT_FALSE(playing("PourGlassDrink"));
    EXPECT_FALSE(any("Rack").activeSelf());
    for (const char* layer : {"FlourLayer", "SugerLayer", "Waterget"}) EXPECT_FLOAT_EQ(obj(layer).localScale().x, 0.1f);
}

TEST_F(BowlTest, FlourIsTakenPouredSentOffAndTheSugarIsBroughtIn) {
    drop("Flour");
    SceneObject& flour = obj("Flour");
    EXPECT_FALSE(flour.script<DragScissor>()->enabled());
    EXPECT_FALSE(flour.boxCollider()->enabled);
    world.seconds(1.0);  // the take move is over (0.1 - 0.8 s), the pour starts
    expectNear(flour.localPosition(), {0.12f, 0.45f, flour.localPosition().z});
    EXPECT_TRUE(playing("PoringSound"));
    EXPECT_TRUE(flour.child(1)->particles()->playing);
    world.seconds(1.4);  // the tilt (0.5 - 1.2 s) is over and the flour heap has grown (1.1 - 2.3 s)
    EXPECT_NEAR(flour.localRotation(), 55.97f, 1e-3f);
    EXPECT_FLOAT_EQ(obj("FlourLayer").localScale().x, 1);
    EXPECT_FLOAT_EQ(obj("FlourLayer").localScale().y, 1);
    world.seconds(0.7);  // 3.1 s: the pour has ended
    EXPECT_FALSE(playing("PoringSound"));
    EXPECT_FALSE(flour.child(1)->particles()->playing);
    world.seconds(1.8);  // 4.9 s: gone to the left, still tilted
    expectNear(flour.localPosition(), {-10, 0.45f, flour.localPosition().z});
    EXPECT_NEAR(flour.localRotation(), 55.97f, 0.01f);
    world.seconds(0.8);  // the sugar has come in and the rack shows
    expectNear(obj("Suger").localPosition(), {0.96f, -0.39f, 0});
    EXPECT_TRUE(any("Rack").activeSelf());
    EXPECT_FALSE(obj("Suger").script<DragScissor>()->enabled());  // the scissors open it
}

TEST_F(BowlTest, AContainerPoursOnceAndItsReleaseDoesNotSendItHome) {
    // Held by the player when the bowl takes it: the release leaves it with the bowl.
    world.pointerDownAt({20, 0});
    world.pointerMoveTo({0, 0});
    world.step(2);
    EXPECT_FALSE(obj("Flour").script<DragScissor>()->enabled());
    world.pointerUp();
    EXPECT_LT(obj("Flour").worldPosition().x, 1);
    // Leaving and touching the bowl again starts no second pour: its collider is off.
    world.seconds(1.1);
    drop("Flour");
    world.seconds(6);
    EXPECT_EQ(traced("sound pour_dry"), 1);
}

TEST_F(BowlTest, MilkGrowsTheSugarLayerAgainAndGelTheFourthChild) {
    obj("FlourLayer").setLocalScale({1, 1, 1});
    obj("SugerLayer").setLocalScale({1, 1, 1});
    drop("MilkPack");
    world.seconds(1.0);
    EXPECT_TRUE(playing("PourGlassDrink"));
    EXPECT_TRUE(any("MilkStream").activeSelf());
    world.seconds(2.05);  // pour ends at 3 s, no wait before leaving
    EXPECT_FALSE(playing("PourGlassDrink"));
    EXPECT_FALSE(any("MilkStream").activeSelf());
    world.seconds(1.6);  // left at 3.8 s, the gel arrives by 4.6 s and becomes draggable
    expectNear(obj("Gel").localPosition(), {0.96f, -0.39f, 0});
    EXPECT_TRUE(obj("Gel").script<DragScissor>()->enabled());

    drop("Gel");
    world.seconds(1.0);
    EXPECT_TRUE(any("GelStream").activeSelf());
    world.seconds(1.65);  // 2.6 s: the gel pour ends
    EXPECT_FALSE(any("GelStream").activeSelf());
    EXPECT_FLOAT_EQ(obj("Waterget").localScale().x, 1);
    EXPECT_FLOAT_EQ(obj("BetterLayer").localScale().x, 0.5f);  // never touched by the bowl
    world.seconds(1.6);                                        // left by 3.4 s, the beater in by 4.2 s with its button and hand
    expectNear(obj("Better").localPosition(), {-0.72f, 0.11f, 0});
    EXPECT_TRUE(obj("Better").script<SceneButton>()->enabled());
    EXPECT_TRUE(any("HandMachine").activeSelf());
}

TEST_F(BowlTest, MilkPackBecomesDraggableWhenItHasBeenBroughtIn) {
    world.engine().sendToScripts(obj("Bowl"), "BringMilk");
    world.seconds(0.75);
    EXPECT_FALSE(obj("MilkPack").script<DragScissor>()->enabled());
    world.seconds(0.1);
    expectNear(obj("MilkPack").localPosition(), {0.96f, -0.39f, 0});
    EXPECT_TRUE(obj("MilkPack").script<DragScissor>()->enabled());
}

TEST_F(BowlTest, TheSpoonComesOutFilledEveryTimeAndStaysDraggable) {
    for (int i = 0; i < 2; ++i) {
        world.pointerDownAt({-20, 5});
        world.pointerMoveTo({0, 0});
        world.step(2);
        EXPECT_TRUE(any("Filled").activeSelf());
        world.pointerUp();
        expectNear(obj("Spoon").worldPosition(), {-20, 5, 0});  // home on release
        any("Filled").setActive(false);
        world.step(2);
    }
    EXPECT_TRUE(obj("Spoon").script<DragScissor>()->enabled());
    EXPECT_TRUE(obj("Spoon").boxCollider()->enabled);
}

// One row of the bowl's pour table per container, timed from the contact: the pour figure
// and sound from 1 s, the bowl content that grows and when it is full, the end of the pour,
// the leave and the next delivery with its completion.
TEST_F(BowlTest, EachContainerFollowsItsRowOfThePourTable) {
    struct Row {
        const char* name;
        const char* sound;
        int particlesChild;  // -1: the pour figure is child 0, switched on and off
        const char* grows;   // the child of "ItemsInBowl" that grows
        double grown;        // growth ends (0.1 s delay after the pour starts)
        double pourEnd;
        double leaveEnd;
        const char* next;
        Vec3 nextGoal;
    };
    const Row rows[] = {
        {"Flour", "PoringSound", 1, "FlourLayer", 2.3, 3.0, 4.8, "Suger", {0.96f, -0.39f, 0}},
        {"Suger", "PoringSound", 2, "SugerLayer", 2.3, 3.0, 4.8, "MilkPack", {0.96f, -0.39f, 0}},
        {"MilkPack", "PourGlassDrink", -1, "SugerLayer", 1.8, 3.0, 3.8, "Gel", {0.96f, -0.39f, 0}},
        {"Gel", "PourGlassDrink", -1, "Waterget", 1.8, 2.6, 3.4, "Better", {-0.72f, 0.11f, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        load(kBowl);
        world.step();
        SceneObject& a = obj(r.name);
        a.setWorldPosition({0, 0, -1});
        stepUntil([&] { return !a.boxCollider()->enabled; }, 5);
        const double t0 = lastFrameTime();
        auto pouring = [&] {
            return r.particlesChild >= 0 ? a.child(static_cast<size_t>(r.particlesChild))->particles()->playing : a.child(0)->activeSelf();
        };
        runTo(t0 + 0.97);
        EXPECT_FALSE(obj(r.sound).audio()->mainPlaying());
        EXPECT_FALSE(pouring());
        runTo(t0 + 1.03);
        EXPECT_TRUE(obj(r.sound).audio()->mainPlaying());
        EXPECT_TRUE(pouring());
        runTo(t0 + r.grown - 0.05);
        EXPECT_LT(any(r.grows).localScale().x, 1.0f);
        runTo(t0 + r.grown + 0.03);
        EXPECT_FLOAT_EQ(any(r.grows).localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(any(r.grows).localScale().y, 1.0f);
        runTo(t0 + r.pourEnd - 0.03);
        if (r.particlesChild < 0) {
            EXPECT_TRUE(pouring());  // a fixture emitter ends by itself
        }
        runTo(t0 + r.pourEnd + 0.03);
        EXPECT_FALSE(obj(r.sound).audio()->mainPlaying());
        EXPECT_FALSE(pouring());
        runTo(t0 + r.leaveEnd - 0.05);
        EXPECT_GT(a.localPosition().x, -10 + 0.01f);
        runTo(t0 + r.leaveEnd + 0.03);
        expectNear(a.localPosition(), {-10, 0.45f, a.localPosition().z});
        runTo(t0 + r.leaveEnd + 0.83);
        SceneObject& next = obj(r.next);
        expectNear(next.localPosition(), r.nextGoal);
        if (std::string(r.next) == "Suger") {
            EXPECT_TRUE(any("Rack").activeSelf());
            EXPECT_FALSE(next.script<DragScissor>()->enabled());  // the scissors open it
        } else if (std::string(r.next) == "Better") {
            EXPECT_TRUE(next.script<SceneButton>()->enabled());
            EXPECT_TRUE(any("HandMachine").activeSelf());
        } else {
            EXPECT_TRUE(next.script<DragScissor>()->enabled());
        }
        EXPECT_FLOAT_EQ(any("BetterLayer").localScale().x, 0.5f);  // child 2 is never grown
    }
}

}  // namespace
}  // namespace dk::testing
