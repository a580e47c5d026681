// SPDX-License-Identifier: GPL-3.0-or-later
// The event rules every game script relies on, each on a small scene.
#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

namespace dk {
namespace {

// Records every event a script receives as text, so that the order and number of events can be
// compared with an expected log. The fixture registers the script class together with two handlers
// that can be called by name. Each test then loads a small scene, moves time, the pointer or the
// objects, and reads the logs. Registration has to come before loading, because the scene text
// refers to the class by its name.
struct Probe : Script {
    std::vector<std::string> log;
    bool pointer = true;
    void awake() override { log.push_back("awake"); }
    void onEnable() override { log.push_back("enable"); }
    // The frame number is part of the entry, so a test can tell on which frame the script started
    // as well as that it did.
    void start() override { log.push_back("start@" + std::to_string(engine().frameCount())); }
    void update() override { log.push_back("update"); }
    void onPointerDown() override { log.push_back("down"); }
    void onPointerDrag() override { log.push_back("drag"); }
    void onPointerUp() override { log.push_back("up"); }
    void onContactBegin(const Contact& c) override { log.push_back("begin:" + c.other.name()); }
    void onContactEnd(const Contact& c) override { log.push_back("end:" + c.other.name()); }
    bool wantsPointer() const override { return pointer; }
    void Hello() { log.push_back("Hello"); }
    // Everything up to the co_await runs inside the call itself; the rest follows half a second
    // later if the object is still active.
    TimedSequence Seq() {
        log.push_back("seq1");
        co_await wait(0.5f);
        log.push_back("seq2");
    }
    int count(const std::string& s) const { return static_cast<int>(std::count(log.begin(), log.end(), s)); }
};
}  // namespace
}  // namespace dk
// The macro is used outside the namespaces, which are closed before it and opened again after it.
DK_SCRIPT_NAME(dk::Probe);

namespace dk {
namespace {

class EventRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The strings are the names that invoke() and sendToScripts() use, so they must match the
        // ones in the tests.
        world.registry.add(ClassBuilder<Probe>("Probe").handler("Hello", &Probe::Hello).handler("Seq", &Probe::Seq).build());
    }
    Probe& probe(const std::string& name) { return *world.obj(name).script<Probe>(); }
    TestWorld world;
};

// A covers -0.5 to 0.5 and B would cover 4.5 to 5.5, so they do not touch at first. The order
// counts too: tests fetch the inactive B as allObjects()[1].
const char* kTwoObjects = R"({"objects": [
  {"name": "A", "position": [0, 0], "colliders": [{"type": "box", "size": [1, 1], "trigger": true}],
   "scripts": [{"class": "Probe"}]},
  {"name": "B", "active": false, "position": [5, 0], "colliders": [{"type": "box", "size": [1, 1]}],
   "scripts": [{"class": "Probe"}]},
  {"name": "C", "position": [-5, 0], "scripts": [{"class": "Probe", "enabled": false}]}
]})";

TEST_F(EventRules, StartRunsBeforeTheFirstFrameStepAndOnceOnly) {
    world.loadSceneText("s", kTwoObjects);
    Probe& a = probe("A");
    EXPECT_EQ(a.log, (std::vector<std::string>{"awake", "enable"}));  // creation step at once
    world.step(2);
    // Two frames give one start and two updates, so start shares the first frame with an update
    // and comes before it.
    EXPECT_EQ(a.log, (std::vector<std::string>{"awake", "enable", "start@0", "update", "update"}));
}

TEST_F(EventRules, SwitchedOffScriptStartsOnTheFirstFrameAfterItIsSwitchedOn) {
    world.loadSceneText("s", kTwoObjects);
    Probe& c = probe("C");
    world.step(3);
    EXPECT_EQ(c.count("update"), 0);
    c.setEnabled(true);
    world.step(1);
    EXPECT_EQ(c.log.back(), "update");
    // Frames 0, 1 and 2 passed while the script was off, so its first frame is number 3.
    EXPECT_EQ(c.count("start@3"), 1);
}

TEST_F(EventRules, InactiveObjectStartsWhenActivated) {
    world.loadSceneText("s", kTwoObjects);
    world.step(2);
    SceneObject* b = world.engine().get(world.engine().allObjects()[1]->id());
    ASSERT_EQ(b->name(), "B");
    EXPECT_EQ(world.engine().find("B"), nullptr);  // look-ups skip inactive objects
    b->setActive(true);
    EXPECT_EQ(world.engine().find("B"), b);
    world.step(1);
    EXPECT_EQ(b->script<Probe>()->count("start@2"), 1);
}

TEST_F(EventRules, LookUpsCompareTheExactName) {
    world.loadSceneText("s", kTwoObjects);
    EXPECT_NE(world.engine().find("A"), nullptr);
    EXPECT_EQ(world.engine().find("a"), nullptr);
    EXPECT_EQ(world.engine().find("A "), nullptr);
}

TEST_F(EventRules, SequenceFirstStepRunsAtOnceAndStopsWhenDeactivated) {
    world.loadSceneText("s", kTwoObjects);
    Probe& a = probe("A");
    world.engine().sendToScripts(world.obj("A"), "Seq");
    EXPECT_EQ(a.log.back(), "seq1");
    world.seconds(0.6);
    EXPECT_EQ(a.count("seq2"), 1);
    world.engine().sendToScripts(world.obj("A"), "Seq");
    SceneObject& ao = world.obj("A");
    // This falls within the half-second wait of the second run, so the count of "seq2" stays at
    // the 1 left by the first run.
    ao.setActive(false);
    world.seconds(1);
    EXPECT_EQ(a.count("seq2"), 1);
}

TEST_F(EventRules, DragEveryFrameWhileHeldAndUpGoesToThePressedObject) {
    world.loadSceneText("s", kTwoObjects);
    world.step();
    Probe& a = probe("A");
    world.pointerDownAt({0, 0});
    world.step(3);                // held, not moved
    world.pointerMoveTo({8, 4});  // far away from A
    world.pointerUp();
    EXPECT_EQ(a.count("down"), 1);
    // Three held frames and one move make 4; the press and the release add no drag of their own.
    EXPECT_EQ(a.count("drag"), 4);
    EXPECT_EQ(a.count("up"), 1);
}

TEST_F(EventRules, PointerEventsReachSwitchedOffScripts) {
    world.loadSceneText("s", kTwoObjects);
    world.step();
    Probe& a = probe("A");
    a.setEnabled(false);
    world.pointerDownAt({0, 0});
    world.pointerUp();
    EXPECT_EQ(a.count("down"), 1);
    EXPECT_EQ(a.count("up"), 1);
}

TEST_F(EventRules, ContactsBeginAndEndForBothSides) {
    world.loadSceneText("s", kTwoObjects);
    SceneObject& b = *world.engine().allObjects()[1];
    b.setActive(true);
    world.step();
    // B now covers 0 to 1 and overlaps A by half a unit. Four frames of overlap must still log
    // only one begin.
    b.setWorldPosition({0.5f, 0, 0});
    world.step(4);
    EXPECT_EQ(probe("A").count("begin:B"), 1);
    EXPECT_EQ(b.script<Probe>()->count("begin:A"), 1);
    b.setWorldPosition({5, 0, 0});
    world.step(4);
    EXPECT_EQ(probe("A").count("end:B"), 1);
}

TEST_F(EventRules, DelayedCallRunsOnceAndNotAfterTheSceneIsLeft) {
    world.loadSceneText("s", kTwoObjects);
    Probe& a = probe("A");
    a.invoke("Hello", 0.5f);
    world.seconds(1);
    EXPECT_EQ(a.count("Hello"), 1);
    a.invoke("Hello", 0.5f);
    world.loadSceneText("t", kTwoObjects);
    world.seconds(1);
    // The probe is looked up again because `a` belongs to the scene that was left. The new A must
    // not inherit the pending call.
    EXPECT_EQ(probe("A").count("Hello"), 0);
}

}  // namespace
}  // namespace dk
