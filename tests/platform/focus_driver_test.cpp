// SPDX-License-Identifier: GPL-3.0-or-later
// Playing without a pointer on a small kitchen: what the ring can reach and in which order, a
// select as the pointer events a finger makes (a tap, a lift and a carry into a trigger, a
// put-back), switch scanning with one and two switches, and tap to place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/testing/test_world.h"

namespace dk {
namespace {

/// A thing to drag: follows the held pointer, counts presses and releases.
struct Carry : Script {
    int downs = 0, ups = 0;
    bool wantsPointer() const override { return true; }
    FocusUse focusUse() const override { return FocusUse::Lift; }
    void onPointerDown() override { ++downs; }
    void onPointerDrag() override {
        Vec3 w = engine().camera().screenToWorld({engine().input().pointerScreen().x, engine().input().pointerScreen().y, 0});
        object().setWorldPosition({w.x, w.y, object().worldPosition().z});
    }
    void onPointerUp() override { ++ups; }
};

struct Press : Script {
    int downs = 0, clicks = 0;
    bool wantsPointer() const override { return true; }
    void onPointerDown() override { ++downs; }
    void Click() { ++clicks; }
};

struct Cover : Script {
    bool wantsPointer() const override { return true; }
    FocusUse focusUse() const override { return FocusUse::None; }
};

struct Touched : Script {
    std::vector<std::string> log;
    void onContactBegin(const Contact& c) override { log.push_back(c.other.name()); }
};
}  // namespace
}  // namespace dk
DK_SCRIPT_NAME(dk::Carry);
DK_SCRIPT_NAME(dk::Press);
DK_SCRIPT_NAME(dk::Touched);
DK_SCRIPT_NAME(dk::Cover);

namespace dk {
namespace {

// Top row: Home (UI button, left), Lid (a press target, right); below: Cup (to carry, left),
// Bowl (a trigger, right); Covered lies behind Shelf, which takes presses but offers nothing to
// do; Away is switched off.
const char* kKitchen = R"({"objects": [
  {"id": "home", "name": "Home", "position": [-6, 3.5], "ui": {"size": [1, 1], "button": {"onClick": [
     {"target": {"ref": "home"}, "handler": "Click"}]}}, "scripts": [{"class": "Press"}]},
  {"name": "Lid", "position": [5, 3.3], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "Press"}]},
  {"name": "Cup", "position": [-4, -2], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "Carry"}]},
  {"name": "Bowl", "position": [4, -2], "colliders": [{"type": "box", "size": [2, 2], "trigger": true}],
   "scripts": [{"class": "Touched"}]},
  {"name": "Covered", "position": [0, 0], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "Press"}]},
  {"name": "Shelf", "position": [0, 0, -1], "colliders": [{"type": "box", "size": [2, 2]}], "scripts": [{"class": "Cover"}]},
  {"name": "Away", "active": false, "position": [0, 3], "colliders": [{"type": "box", "size": [1, 1]}], "scripts": [{"class": "Press"}]}]})";

class Focus : public ::testing::Test {
protected:
    void SetUp() override {
        world.registry.add(ClassBuilder<Carry>("Carry").build());
        world.registry.add(ClassBuilder<Press>("Press").handler("Click", &Press::Click).build());
        world.registry.add(ClassBuilder<Touched>("Touched").build());
        world.registry.add(ClassBuilder<Cover>("Cover").build());
    }
    void load() {
        world.loadSceneText("k", kKitchen);
        world.step();
    }
    std::string focused() {
        SceneObject* f = world.engine().focus().focused();
        return f ? f->name() : "(none)";
    }
    std::vector<std::string> order() {
        std::vector<std::string> out;
        for (SceneObject* o : world.engine().focus().candidates()) out.push_back(o->name());
        return out;
    }
    /// Presses `key` until the ring is on `name` (at most 10 presses).
    void moveTo(const std::string& name, int key = keys::Tab) {
        for (int i = 0; i < 10 && focused() != name; ++i) world.pressKey(key);
        ASSERT_EQ(focused(), name);
    }
    TestWorld world;
};

TEST_F(Focus, TheRingReachesWhatAFingerCouldInReadingOrder) {
    load();
    // Nothing shows, and no frame's input is touched, until a focus key is pressed.
    world.seconds(1);
    EXPECT_EQ(focused(), "(none)");
    EXPECT_FALSE(world.engine().focus().ring(world.engine().camera()).shown);
    // Left to right, top to bottom; the covered, the switched-off and the plain trigger are left out.
    EXPECT_EQ(order(), (std::vector<std::string>{"Home", "Lid", "Cup"}));
    world.pressKey(keys::Tab);  // the first key only shows the ring
    EXPECT_EQ(focused(), "Home");
    FocusRing ring = world.engine().focus().ring(world.engine().camera());
    EXPECT_TRUE(ring.shown);
    Vec2 home = world.engine().camera().worldToScreen({-6, 3.5f});
    EXPECT_TRUE(ring.rect.contains(home));
    struct Step {
        int key;
        const char* then;
    } steps[] = {{keys::Tab, "Lid"},     {keys::Right, "Cup"}, {keys::Down, "Home"},  // wraps round
                 {keys::BackTab, "Cup"}, {keys::Left, "Lid"},  {keys::Up, "Home"}};
    for (const Step& s : steps) {
        world.pressKey(s.key);
        EXPECT_EQ(focused(), s.then) << "after key " << s.key;
    }
    // A press of the real pointer hides the ring again until the next key.
    world.pointerDownAt({7, -4});
    world.pointerUp();
    EXPECT_EQ(focused(), "(none)");
}

TEST_F(Focus, ASelectIsTheTapOrTheDragAFingerWouldMake) {
    load();
    world.pressKey(keys::Tab);
    world.pressKey(keys::Enter);  // on Home: a tap at its centre, over two frames
    world.step(2);
    EXPECT_EQ(world.obj("Home").script<Press>()->clicks, 1);
    EXPECT_EQ(world.obj("Home").script<Press>()->downs, 1);

    moveTo("Cup");
    Carry& cup = *world.obj("Cup").script<Carry>();
    world.pressKey(keys::Space);  // lifted: held as by a finger, where it is
    world.step();
    EXPECT_EQ(cup.downs, 1);
    EXPECT_EQ(cup.ups, 0);
    EXPECT_EQ(world.engine().focus().lifted(), &world.obj("Cup"));
    EXPECT_EQ(order(), (std::vector<std::string>{"Bowl", "Cup"}));  // the places, then put it back
    EXPECT_EQ(focused(), "Bowl");
    EXPECT_TRUE(world.engine().focus().ring(world.engine().camera()).lifted);
    world.pressKey(keys::Enter);
    // Carried, not jumped: under way for a while, the contact made on the way, then let go there.
    world.step(5);
    EXPECT_EQ(cup.ups, 0);
    world.step(100);
    EXPECT_EQ(cup.ups, 1);
    EXPECT_EQ(world.obj("Bowl").script<Touched>()->log, std::vector<std::string>{"Cup"});
    EXPECT_NEAR(world.obj("Cup").worldPosition().x, 4, 0.05);

    // Back while it is held puts it back, and is not the game's back key then.
    world.obj("Cup").setWorldPosition({-4, -2, 0});
    world.step();
    moveTo("Cup");
    world.pressKey(keys::Enter);
    world.step();
    world.input.keysDown.insert(keys::Back);
    world.engine().frame(world.input);
    EXPECT_FALSE(world.engine().input().backPressed());
    world.input.keysDown.clear();
    world.step(3);
    EXPECT_EQ(cup.ups, 2);
    EXPECT_EQ(world.engine().focus().lifted(), nullptr);
    EXPECT_NEAR(world.obj("Cup").worldPosition().x, -4, 0.05);
    EXPECT_EQ(world.obj("Bowl").script<Touched>()->log.size(), 1u);
}

TEST_F(Focus, OneSwitchScansAndASecondSwitchTakesOverTheMoving) {
    AccessSettings a;
    a.mode = AccessMode::Switch;
    a.scanSeconds = 0.5;
    world.engine().setAccess(a);
    load();
    EXPECT_EQ(focused(), "Home");  // shown from the start
    auto ticks = [&] { return std::count(world.trace.events.begin(), world.trace.events.end(), "sound scan_tick"); };
    world.step(28);  // 0.5 s less one frame, counting the scene's first
    EXPECT_EQ(focused(), "Home");
    world.step(1);
    EXPECT_EQ(focused(), "Lid");
    EXPECT_EQ(ticks(), 1);
    world.step(30);
    EXPECT_EQ(focused(), "Cup");
    // A click anywhere selects what the ring is on, and never reaches the game where it lands.
    world.pointerDownAt({-6, 3.5f});
    world.pointerUp();
    world.step();
    EXPECT_EQ(world.obj("Cup").script<Carry>()->downs, 1);
    EXPECT_EQ(world.obj("Home").script<Press>()->downs, 0);
    EXPECT_EQ(focused(), "Bowl");
    world.pressKey(keys::Space);  // the first switch used: it selects
    world.step(100);
    EXPECT_EQ(world.obj("Bowl").script<Touched>()->log, std::vector<std::string>{"Cup"});
    const std::string before = focused();
    world.pressKey(keys::Enter);  // a second switch: one step, and no more scanning
    const std::string stepped = focused();
    EXPECT_NE(stepped, before);
    world.seconds(3);
    EXPECT_EQ(focused(), stepped);
    EXPECT_TRUE(world.engine().focus().twoSwitches());
}

TEST_F(Focus, TheScanTimeIsKeptToWhatAChildCanFollow) {
    struct Case {
        double asked, kept;
    } cases[] = {{1.5, 1.5}, {0.1, 0.5}, {99, 5}, {-3, 0.5}, {NAN, 1.5}, {INFINITY, 1.5}};
    for (const Case& c : cases) {
        AccessSettings a;
        a.scanSeconds = c.asked;
        world.engine().setAccess(a);
        EXPECT_EQ(world.engine().access().scanSeconds, c.kept) << c.asked;
    }
}

TEST_F(Focus, TapToPlaceLiftsWithOneTapAndPutsDownWithTheNext) {
    AccessSettings a;
    a.tapToPlace = true;
    world.engine().setAccess(a);
    load();
    Carry& cup = *world.obj("Cup").script<Carry>();
    world.pointerDownAt({-4, -2});
    world.pointerUp();
    world.step();
    EXPECT_EQ(world.engine().focus().lifted(), &world.obj("Cup"));
    EXPECT_EQ(cup.ups, 0);
    world.pointerDownAt({4, -2});  // on the bowl: carried there
    world.pointerUp();
    world.step(100);
    EXPECT_EQ(cup.ups, 1);
    EXPECT_EQ(world.obj("Bowl").script<Touched>()->log, std::vector<std::string>{"Cup"});
    // Lifted again, a tap off every place puts it back; a button's tap is still the button's.
    world.obj("Cup").setWorldPosition({-4, -2, 0});
    world.step();
    world.pointerDownAt({-4, -2});
    world.pointerUp();
    world.step();
    world.pointerDownAt({0, -4});
    world.pointerUp();
    world.step(3);
    EXPECT_EQ(cup.ups, 2);
    EXPECT_NEAR(world.obj("Cup").worldPosition().x, -4, 0.05);
    world.pointerDownAt({-6, 3.5f});
    world.pointerUp();
    EXPECT_EQ(world.obj("Home").script<Press>()->clicks, 1);
}

}  // namespace
}  // namespace dk
