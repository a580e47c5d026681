// SPDX-License-Identifier: GPL-3.0-or-later
// Physics bodies and pointer routing on small fixtures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_world.h"

namespace dk {
namespace {

// Checks falling bodies, contacts, press routing, animator events, input edges and the camera's
// coordinate conversion. Small scripts count the calls they get or log the names of the objects
// they touch, and the tests compare those records after driving a scene. The routing fixture
// registers its script before any scene text is loaded, since the text names the class and its
// handlers. The contact test builds its own world for each of its two rounds, so no bodies or log
// entries carry over.
struct Tap : Script {
    int downs = 0;
    int clicks = 0;
    int events = 0;
    void onPointerDown() override { ++downs; }
    bool wantsPointer() const override { return true; }
    void Click() { ++clicks; }
    // Adding the argument instead of counting calls shows a wrong argument and a repeated call
    // alike.
    void Tick(int32_t n) { events += n; }
};

/// Names the objects its object begins and ends touching.
struct Toucher : Script {
    std::vector<std::string> log;
    void onContactBegin(const Contact& c) override { log.push_back("begin " + c.other.name()); }
    void onContactEnd(const Contact& c) override { log.push_back("end " + c.other.name()); }
};

/// Counts the stays its object hears.
struct Stayer : Script {
    int stays = 0;
    void onContactStay(const Contact&) override { ++stays; }
};

/// Gives its object a Stayer the moment a contact begins.
struct StayerGiver : Script {
    void onContactBegin(const Contact&) override {
        if (!object().script<Stayer>()) engine().addScript(object(), "Stayer");
    }
};
}  // namespace
}  // namespace dk
DK_SCRIPT_NAME(dk::Tap);
DK_SCRIPT_NAME(dk::Toucher);
DK_SCRIPT_NAME(dk::Stayer);
DK_SCRIPT_NAME(dk::StayerGiver);

namespace dk {
namespace {

class Routing : public ::testing::Test {
protected:
    void SetUp() override {
        // "Click" and "Tick" are the handler names that the button bindings and the animator
        // events in the scene texts refer to.
        world.registry.add(ClassBuilder<Tap>("Tap").handler("Click", &Tap::Click).handler("Tick", &Tap::Tick).build());
    }
    TestWorld world;
};

TEST_F(Routing, DynamicBodyFallsUnderGravityAndTakesImpulses) {
    world.loadSceneText("p", R"({"objects": [
      {"name": "Ball", "position": [0, 0], "body": {"dynamic": true}, "colliders": [{"type": "circle", "radius": 0.5, "trigger": true}]},
      {"name": "Still", "position": [3, 0], "body": {"dynamic": true, "gravityScale": 0}, "colliders": [{"type": "circle", "radius": 0.5}]}]})");
    world.seconds(1);
    float y = world.obj("Ball").worldPosition().y;
    // With g = 9.8 one second gives 4.9. Simulation in steps lands slightly off the formula, hence
    // the wide tolerance.
    EXPECT_NEAR(y, -4.9f, 0.4f);  // about g t^2 / 2
    EXPECT_EQ(world.obj("Still").worldPosition().y, 0);
    // The body has been at rest for a full second by now, and the impulse must still move it.
    world.obj("Still").addImpulse({0, 10});
    world.seconds(0.5);
    EXPECT_GT(world.obj("Still").worldPosition().y, 1);
}

TEST_F(Routing, UIComesFirstThenTheFrontMostCollider) {
    world.loadSceneText("r", R"({"objects": [
      {"name": "Back", "position": [0, 0, 0], "colliders": [{"type": "box", "size": [2, 2]}], "scripts": [{"class": "Tap"}]},
      {"name": "Front", "position": [0, 0, -1], "colliders": [{"type": "box", "size": [2, 2]}], "scripts": [{"class": "Tap"}]},
      {"name": "Plain", "position": [0, 0, -2], "colliders": [{"type": "box", "size": [2, 2], "trigger": true}]},
      {"id": "ui", "name": "Button", "position": [5, 0], "ui": {"size": [2, 2], "button": {"onClick": [
         {"target": {"ref": "ui"}, "handler": "Click"}, {"target": {"ref": "ui"}, "handler": "Tick", "arg": 3}]}},
       "scripts": [{"class": "Tap"}]},
      {"name": "Under", "position": [5, 0], "colliders": [{"type": "box", "size": [2, 2]}], "scripts": [{"class": "Tap"}]}]})");
    world.step();
    // All three boxes cover this point. "Plain" is nearest, but it has no script that wants the
    // pointer, so the press passes on to "Front".
    world.pointerDownAt({0, 0});
    world.pointerUp();
    EXPECT_EQ(world.obj("Front").script<Tap>()->downs, 1);  // nearer (smaller z) wins; "Plain" takes no presses
    EXPECT_EQ(world.obj("Back").script<Tap>()->downs, 0);
    world.pointerDownAt({5, 0});
    world.pointerUp();
    Tap& ui = *world.obj("Button").script<Tap>();
    EXPECT_EQ(ui.clicks, 1);  // both bindings, in order
    // The 3 is the argument of the second binding, delivered by a single call.
    EXPECT_EQ(ui.events, 3);
    EXPECT_EQ(world.obj("Under").script<Tap>()->downs, 0);
    // A release away from the button is no click.
    world.pointerDownAt({5, 0});
    // The press starts on the button and only the release is elsewhere, so the click must depend
    // on both ends.
    world.pointerMoveTo({-5, 0});
    world.pointerUp();
    EXPECT_EQ(ui.clicks, 1);
    world.obj("Button").uiButton()->interactable = false;
    world.pointerDownAt({5, 0});
    world.pointerUp();
    EXPECT_EQ(ui.clicks, 1);
}

TEST_F(Routing, AnimatorEventsCallHandlersAtTheirTime) {
    world.loadSceneText("a", R"({"objects": [
      {"name": "Panel", "sprite": {"image": "x.svg"}, "scripts": [{"class": "Tap"}],
       "animator": {"default": "in", "clips": [{"name": "in", "length": 0.5,
         "tracks": {"y": [[0, -3], [0.5, 0]], "alpha": [[0, 0], [0.5, 1]]},
         "events": [{"time": 0.5, "handler": "Tick", "arg": 1}]}]}}]})");
    world.seconds(0.25);
    // A quarter second is half the clip, so y is half-way from -3 to 0. It moves 6 units a second,
    // and 0.1 therefore allows for about a sixtieth of a second.
    EXPECT_NEAR(world.obj("Panel").localPosition().y, -1.5f, 0.1f);
    EXPECT_EQ(world.obj("Panel").script<Tap>()->events, 0);
    // In total 0.75 seconds have passed, beyond the clip's 0.5. The last keys must hold exactly,
    // which is why the next checks use EXPECT_EQ.
    world.seconds(0.5);
    EXPECT_EQ(world.obj("Panel").localPosition().y, 0);
    EXPECT_EQ(world.obj("Panel").sprite()->tint.a, 1);
    EXPECT_EQ(world.obj("Panel").script<Tap>()->events, 1);  // once, not again while it holds
    world.obj("Panel").setActive(false);
    // The panel is inactive and name look-ups skip it, so it is reached by its place in the object
    // list.
    world.engine().get(world.engine().allObjects()[0]->id())->setActive(true);
    world.seconds(0.6);
    EXPECT_EQ(world.obj("Panel").script<Tap>()->events, 2);  // the default clip restarts on activation
}

TEST_F(Routing, KeysAndPointerEdges) {
    world.loadSceneText("k", R"({"objects": []})");
    // The key is put in by name and read back as 274, so the test also fixes the value of
    // keys::Down.
    world.input.keysDown.insert(keys::Down);
    // Frames are run directly with a hand-made input state, since an edge is the difference
    // between one frame's input and the next.
    world.engine().frame(world.input);
    EXPECT_TRUE(world.engine().input().keyWentDown(274));
    world.input.keysDown.clear();
    world.input.pointerHeld = true;
    world.engine().frame(world.input);
    EXPECT_TRUE(world.engine().input().pointerWentDown());
    EXPECT_FALSE(world.engine().input().keyWentDown(274));
    // The pointer is still held but nothing has changed since the last frame, so the edge must be
    // gone.
    world.engine().frame(world.input);
    EXPECT_FALSE(world.engine().input().pointerWentDown());
    world.input.pointerHeld = false;
    world.engine().frame(world.input);
    EXPECT_TRUE(world.engine().input().pointerWentUp());
}

TEST(Camera, ScreenAndWorldRoundTripThroughALetterbox) {
    Camera cam;
    cam.fitWindow(1000, 1000);  // square window: bars above and below
    // The game area is 16:9, so a width of 1000 gives a height of 1000 * 9 / 16 = 562.5.
    EXPECT_NEAR(cam.viewport.width, 1000, 1e-3f);
    EXPECT_NEAR(cam.viewport.height, 562.5f, 1e-3f);
    Vec2 s = cam.worldToScreen({8, -4});
    Vec3 w = cam.screenToWorld({s.x, s.y, 0});
    EXPECT_NEAR(w.x, 8, 1e-4f);
    EXPECT_NEAR(w.y, -4, 1e-4f);
    // The middle of the window is the middle of the letterboxed area too, and so the world's
    // origin.
    Vec3 centre = cam.screenToWorld({500, 500, 0});
    EXPECT_NEAR(centre.x, 0, 1e-4f);
    EXPECT_NEAR(centre.y, 0, 1e-4f);
}

// Contacts name the right objects whether the world has only triggers or also a falling body,
// and after an object's slot has been reused by a newer one in the same frame.
TEST(Contacts, BeginAndEndNameTheObjectsTouched) {
    for (bool withFallingBody : {false, true}) {
        TestWorld w;
        w.registry.add(ClassBuilder<Toucher>("Toucher").build());
        std::string faller =
            withFallingBody
                ? R"(,{"name": "Faller", "position": [20, 20], "body": {"dynamic": true}, "colliders": [{"type": "circle", "radius": 0.2}]})"
                : "";
        w.loadSceneText("c", R"({"objects": [
          {"name": "Sensor", "colliders": [{"type": "box", "size": [1, 1], "trigger": true}], "scripts": [{"class": "Toucher"}]},
          {"name": "Old", "position": [5, 0], "colliders": [{"type": "box", "size": [1, 1]}]})" +
                                 faller + "]}");
        Toucher& t = *w.obj("Sensor").script<Toucher>();
        SceneObject& old = w.obj("Old");
        old.setLocalPosition({0.5f, 0, 0});
        w.step(3);
        EXPECT_EQ(t.log, (std::vector<std::string>{"begin Old"})) << withFallingBody;
        // Old goes; a new object takes its slot and stands on the sensor straight away.
        w.engine().destroy(old);
        w.step();
        SceneObject& fresh = w.engine().createObject("Fresh");
        fresh.addCollider(ColliderShape::Box).size = {1, 1};
        w.step(3);
        EXPECT_EQ(t.log, (std::vector<std::string>{"begin Old", "begin Fresh"})) << withFallingBody;
        fresh.setLocalPosition({5, 0, 0});
        w.step(3);
        EXPECT_EQ(t.log.back(), "end Fresh") << withFallingBody;
    }
}

// Pairs whose scripts have no stay handler get no stays built; a stay handler hears every step
// of a touch, even one its object was given by a begin handler of that very step. The same
// with a falling body in the scene, when Box2D's own step finds the pairs.
TEST(Contacts, StaysReachEveryStayHandlerEveryStepOfATouch) {
    for (bool withFallingBody : {false, true}) {
        TestWorld w;
        w.registry.add(ClassBuilder<Toucher>("Toucher").build());
        w.registry.add(ClassBuilder<Stayer>("Stayer").build());
        w.registry.add(ClassBuilder<StayerGiver>("StayerGiver").build());
        std::string faller =
            withFallingBody
                ? R"(,{"name": "Faller", "position": [20, 20], "body": {"dynamic": true}, "colliders": [{"type": "circle", "radius": 0.2}]})"
                : "";
        w.loadSceneText("c", R"({"objects": [
          {"name": "Plain", "colliders": [{"type": "box", "size": [1, 1], "trigger": true}], "scripts": [{"class": "Toucher"}]},
          {"name": "Heard", "position": [10, 0], "colliders": [{"type": "circle", "radius": 0.5, "trigger": true}], "scripts": [{"class": "Stayer"}]},
          {"name": "Given", "position": [20, 0], "colliders": [{"type": "box", "size": [1, 1], "trigger": true}], "scripts": [{"class": "StayerGiver"}]},
          {"name": "Mover", "position": [0, 5], "colliders": [{"type": "box", "size": [1, 1]}]})" +
                                 faller + "]}");
        SceneObject& mover = w.obj("Mover");
        for (float x : {0.0f, 10.0f, 20.0f}) {
            mover.setLocalPosition({x + 0.3f, 0, 0});
            for (int i = 0; i < 4; ++i) w.engine().physics().step();
            mover.setLocalPosition({x, 50, 0});
            for (int i = 0; i < 2; ++i) w.engine().physics().step();
        }
        EXPECT_EQ(w.obj("Heard").script<Stayer>()->stays, 4) << withFallingBody;
        const Stayer* given = w.obj("Given").script<Stayer>();
        ASSERT_NE(given, nullptr) << withFallingBody;
        EXPECT_EQ(given->stays, 4) << withFallingBody;  // the step it was given in, and three more
        EXPECT_EQ(w.obj("Plain").script<Toucher>()->log, (std::vector<std::string>{"begin Mover", "end Mover"})) << withFallingBody;
    }
}

}  // namespace
}  // namespace dk
