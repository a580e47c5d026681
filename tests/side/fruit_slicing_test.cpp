// SPDX-License-Identifier: GPL-3.0-or-later
// Fruit slicing: the blade's cutting threshold, fruits thrown and sliced, lifetimes, and the
// count that ends the activity.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/fun_test_support.h"
#include "side/blade.h"
#include "side/fruit.h"
#include "side/fruit_spawner.h"
#include "side/slice_counter.h"

namespace dk {
namespace {

// Runs a small scene frame by frame under a scripted pointer and checks when the blade's collider
// switches on, what it cuts, and how long fruits and pieces live. The scene text holds two
// placeholders, so it is parsed only after scene() has filled them in. Tests that place their own
// fruit keep the spawner inactive, so the fruits they count are their own. Objects are looked up
// again by name or tag after each change, since a cut replaces the fruit with a different object.
// The counter at the end is tested in a separate world that has no blade or fruit.
const char* kSlicing = R"({"objects": [
  {"name": "Blade", "tag": "Blade", "position": [0, 0, -2], "body": {}, "colliders": [{"type": "circle", "radius": 0.3, "trigger": true, "enabled": false}],
   "scripts": [{"class": "Blade", "fields": {"bladeTrailTemplate": {"template": "trail"}}}]},
  {"id": "p0", "name": "SpawnLeft", "position": [-3, -6, 0], "rotation": -10},
  {"id": "p1", "name": "SpawnRight", "position": [3, -6, 0], "rotation": 10},
  {"name": "Spawner", "active": SPAWNING, "scripts": [{"class": "FruitSpawner", "fields": {"fruitTemplate": {"template": "apple"},
     "spawnPoints": POINTS, "minDelay": 0.5, "maxDelay": 0.5}}]}
], "templates": [
  {"id": "trail", "name": "Trail", "particles": {"image": "fun/trail_dot.svg", "rate": 120, "duration": 0, "playing": true}},
  {"id": "apple", "name": "Apple", "body": {"dynamic": true}, "colliders": [{"type": "circle", "radius": 0.6, "trigger": true}],
   "scripts": [{"class": "Fruit", "fields": {"fruitSlicedTemplate": {"template": "sliced"}, "startForce": 12}}]},
  {"id": "sliced", "name": "AppleSliced", "tag": "Sliced", "body": {"dynamic": true}, "colliders": [{"type": "circle", "radius": 0.6, "trigger": true}]}
]})";

// SPAWNING and POINTS stand unquoted in the text, so the replacements must be valid JSON by
// themselves: a bare true or false, and a whole array of references. The lengths 8 and 6 are those
// of the placeholder words and must change with them.
std::string scene(bool spawning, const char* points = R"([{"ref": "p0"}, {"ref": "p1"}])") {
    std::string s = kSlicing;
    s.replace(s.find("SPAWNING"), 8, spawning ? "true" : "false");
    s.replace(s.find("POINTS"), 6, points);
    return s;
}

struct Slicing : ::testing::Test {
    void load(bool spawning, const char* points = R"([{"ref": "p0"}, {"ref": "p1"}])") {
        w.loadSceneText("slice", scene(spawning, points));
        // Reseeded before the first step, so that whatever the scripts draw from then on is the
        // same in every run.
        w.engine().random().reseed(42);
        w.step();
    }
    Collider& cutter() { return *w.obj("Blade").circleCollider(); }
    int count(const std::string& name) {
        int n = 0;
        // Whole names are compared, so "Apple" does not count an "AppleSliced" and a cut shows as
        // one count falling while the other rises.
        for (SceneObject* o : w.engine().allObjects()) n += o->name() == name;
        return n;
    }
    SceneObject* trail() {
        for (SceneObject* o : w.engine().allObjects())
            if (o->name() == "Trail") return o;
        return nullptr;
    }
    FunWorld w;
};

TEST_F(Slicing, ATapWithoutMovementMakesATrailButNeverCuts) {
    load(false);
    w.pointerDownAt({1, 1});
    ASSERT_NE(trail(), nullptr);
    EXPECT_EQ(trail()->parent(), &w.obj("Blade"));
    EXPECT_FALSE(cutter().enabled);
    for (int i = 0; i < 10; ++i) {
        w.step();
        EXPECT_FALSE(cutter().enabled);
    }
    w.pointerUp();
    ASSERT_NE(trail(), nullptr);
    EXPECT_EQ(trail()->parent(), nullptr);  // left behind where it is
    EXPECT_FALSE(trail()->particles()->playing);
    // 1.9 s and then 0.2 s more bracket the end of the released trail: still there at 1.9 s, gone
    // by 2.1 s.
    w.seconds(1.9);
    EXPECT_NE(trail(), nullptr);
    w.seconds(0.2);
    EXPECT_EQ(trail(), nullptr);
}

TEST_F(Slicing, TheThresholdIsDistanceTimesFrameTime) {
    // 0.001 at 1/60 s a frame: more than 0.06 units a frame cuts, 0.06 or less does not.
    struct Case {
        float perFrame;
        bool cuts;
    };
    // The two middle cases sit close on either side of the limit: 0.059 / 60 is about 0.00098 and
    // stays off, 0.062 / 60 is about 0.00103 and cuts. Each case loads the scene afresh, so no
    // blade state carries over.
    for (Case k : {Case{0.05f, false}, Case{0.059f, false}, Case{0.062f, true}, Case{0.5f, true}}) {
        SCOPED_TRACE(k.perFrame);
        load(false);
        w.pointerDownAt({-2, 0});
        EXPECT_NEAR(w.obj("Blade").worldPosition().x, -2, 1e-3);  // follows the pointer from the press
        for (int i = 1; i <= 4; ++i) {
            // Measured from the start point rather than added up, so each move covers perFrame
            // again without rounding errors building up near the threshold.
            w.pointerMoveTo({-2 + k.perFrame * static_cast<float>(i), 0});
            EXPECT_EQ(cutter().enabled, k.cuts);
        }
        w.step();  // held still: off in the next frame
        EXPECT_FALSE(cutter().enabled);
        w.pointerUp();
        EXPECT_FALSE(cutter().enabled);
    }
}

TEST_F(Slicing, OnlyTheBladeCutsAndTheCutLiesAlongTheBladeDirection) {
    load(false);
    TemplateRef apple{w.engine().currentSceneDef()->templates.at("apple")};
    SceneObject* fruit = w.engine().instantiate(apple, Vec3{0, 3, 0}, 0);
    ASSERT_NE(fruit, nullptr);
    // Both are set before the fruit's first step; a force already applied would carry it away from
    // the knife placed at the same spot.
    fruit->body()->gravityScale = 0;
    fruit->script<Fruit>()->startForce = 0;  // it stays put for the cut
    // Something that is not the blade: an object tagged otherwise, on the fruit.
    SceneObject& knife = w.engine().createObject("Knife");
    knife.setTag("Knife");
    knife.setWorldPosition({0, 3, 0});
    knife.addCollider(ColliderShape::Circle).trigger = true;
    // Three frames are 50 ms, or 2.5 physics steps at 50 a second, so the overlap has been seen by
    // physics before the fruit is found whole.
    w.step(3);
    EXPECT_EQ(count("Apple"), 1);
    w.engine().destroy(knife);
    // The blade sweeps in from the right, fast.
    Vec3 at = w.obj("Apple").worldPosition();
    // The press lands 3 units away, clear of the fruit: the radii 0.3 and 0.6 touch at 0.9. Moves
    // of 0.3 a frame are well over the threshold and bring the centres to 0.6 by the eighth, so
    // ten are enough.
    w.pointerDownAt({at.x + 3, at.y});
    for (int i = 1; i <= 10 && count("Apple"); ++i) w.pointerMoveTo({at.x + 3 - 0.3f * static_cast<float>(i), at.y});
    EXPECT_EQ(count("Apple"), 0);
    ASSERT_EQ(count("AppleSliced"), 1);
    SceneObject& sliced = *w.engine().findAllWithTag("Sliced")[0];
    // A cut looks the same after half a turn, so the angle is taken modulo 180. Adding 360 first
    // keeps it positive: -90 becomes 270 and then 90, and 90 becomes 450 and then 90.
    EXPECT_NEAR(std::fmod(sliced.worldRotation() + 360, 180), 90, 1);  // the cut lies along x
    w.pointerUp();
}

TEST(FruitCut, TurnsTheVerticalCutOntoTheDirection) {
    struct Case {
        Vec2 d;
        float degrees;
    };
    // Angles grow anticlockwise from straight up, so a cut to the right is -90 and one to the left
    // is 90. A zero direction has no angle and must give 0.
    const Case cases[] = {{{0, 1}, 0}, {{1, 0}, -90}, {{-1, 0}, 90}, {{0, -1}, 180}, {{0.7071f, 0.7071f}, -45}, {{0, 0}, 0}};
    for (const Case& k : cases) {
        float r = Fruit::cutRotation(k.d);
        // Wraps the difference into -180 to 180, so that equal angles written differently match:
        // -180 against 180 gives -360 + 540 = 180, and 180 - 180 = 0.
        EXPECT_NEAR(std::fmod(r - k.degrees + 540, 360) - 180, 0, 0.01) << k.d.x << "," << k.d.y;
        if (k.d.x != 0 || k.d.y != 0) {
            Vec2 up = rotate({0, 1}, r);
            EXPECT_NEAR(up.x, k.d.x, 1e-4);
            EXPECT_NEAR(up.y, k.d.y, 1e-4);
        }
    }
}

TEST_F(Slicing, WithOneSpawnPointEveryHalfSecondAFruitIsThrownUpFromIt) {
    // A single point and equal delays take the chance out of where and when fruits appear.
    load(true, R"([{"ref": "p1"}])");
    std::vector<uint64_t> thrownAt;
    int seen = 0;
    float highest = -100;
    for (int f = 1; f < 200; ++f) {
        w.step();
        int n = count("Apple");
        // A rise in the count marks a throw. This works because 199 frames are about 3.3 s, less
        // than a fruit's five seconds, so no fruit expires and hides a new one. The counter is
        // read after the step, hence the 1 taken off.
        if (n > seen) thrownAt.push_back(w.engine().frameCount() - 1);
        seen = n;
        for (SceneObject* o : w.engine().allObjects())
            if (o->name() == "Apple") highest = std::max(highest, o->worldPosition().y);
    }
    // Stops the test here if there are too few throws, since the loop below reads six entries.
    ASSERT_GE(thrownAt.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(thrownAt[i], 30 * (i + 1)) << i;  // the first after one wait
    EXPECT_GT(highest, -1);                                                    // thrown well up from y = -6
    // Thrown along the point's up direction (turned 10 degrees left): it drifts to smaller x.
    for (SceneObject* o : w.engine().allObjects()) {
        // Fruits at or below -5 are passed over: one only just thrown is still at about x = 3 and
        // has not drifted measurably.
        if (o->name() == "Apple" && o->worldPosition().y > -5) { EXPECT_LT(o->worldPosition().x, 3); }
    }
}

TEST_F(Slicing, AFruitIsGoneFiveSecondsAfterItIsThrownAndPiecesThreeAfterTheCut) {
    load(false);
    TemplateRef apple{w.engine().currentSceneDef()->templates.at("apple")};
    SceneObject* fruit = w.engine().instantiate(apple, Vec3{0, 0, 0}, 0);
    ASSERT_NE(fruit, nullptr);
    w.engine().destroyAfter(*fruit, FruitSpawner::kFruitLifetime);  // as the spawner does
    w.seconds(4.9);
    EXPECT_EQ(count("Apple"), 1);
    w.seconds(0.15);
    EXPECT_EQ(count("Apple"), 0);

    SceneObject* second = w.engine().instantiate(apple, Vec3{0, 0, 0}, 0);
    // Only gravity is switched off; the start force still moves this fruit, so its position is
    // read after the step, when the edge is placed on it.
    second->body()->gravityScale = 0;
    w.step();
    // A blade-tagged object arriving on it cuts it.
    SceneObject& b = w.engine().createObject("Edge");
    b.setTag("Blade");
    // 0.2 apart is well inside the 0.8 at which radii 0.2 and 0.6 touch.
    b.setWorldPosition(second->worldPosition() + Vec3{0.2f, 0, 0});
    b.addCollider(ColliderShape::Circle).radius = 0.2f;
    w.step(2);
    ASSERT_EQ(count("AppleSliced"), 1);
    w.engine().destroy(b);
    w.seconds(2.9);
    EXPECT_EQ(count("AppleSliced"), 1);
    w.seconds(0.15);
    EXPECT_EQ(count("AppleSliced"), 0);
}

TEST_F(Slicing, TheSameSeedThrowsTheSameWay) {
    auto run = [&] {
        w.loadSceneText("slice", scene(true));
        w.engine().random().reseed(7);
        std::vector<float> xs;
        for (int f = 0; f < 240; ++f) {
            w.step();
            // A fruit is recorded only while its script has not started, which is the frame it
            // appears in, so each throw adds one x: that of the chosen spawn point.
            for (SceneObject* o : w.engine().allObjects())
                if (o->name() == "Apple" && o->script<Fruit>() && !o->script<Fruit>()->started()) xs.push_back(o->worldPosition().x);
        }
        return xs;
    };
    std::vector<float> first = run();
    // Frames 0 to 239 are stepped, so the throw due at 4.0 s, in frame 240, just misses the run.
    EXPECT_EQ(first.size(), 7u);  // at 0.5, 1.0, ... 3.5 s
    EXPECT_EQ(run(), first);
}

TEST(SliceCount, TheGoalOfCutsStopsTheThrowingAndShowsTheFinish) {
    FunWorld w;
    w.loadSceneText("count", R"({"objects": [
      {"id": "spawner", "name": "Spawner"},
      {"id": "finish", "name": "Finish", "active": false},
      {"id": "text", "name": "Count", "ui": {"size": [2, 1], "text": {"text": ""}}},
      {"name": "Counter", "scripts": [{"class": "SliceCounter", "fields": {"goal": 3, "countText": {"ref": "text"},
         "stopOnFinish": [{"ref": "spawner"}], "finish": {"ref": "finish"}}}]}
    ], "templates": [{"id": "piece", "name": "Piece", "tag": "Sliced"}]})");
    w.step();
    EXPECT_EQ(w.obj("Count").uiText()->text, "0/3");
    TemplateRef piece{w.engine().currentSceneDef()->templates.at("piece")};
    for (int i = 0; i < 2; ++i) {
        SceneObject* p = w.engine().instantiate(piece);
        w.step(3);
        w.engine().destroy(*p);  // pieces going do not take their count with them
        w.step();
    }
    EXPECT_EQ(w.obj("Count").uiText()->text, "2/3");
    // find() passes over inactive objects, so nullptr here means "not shown yet", and for the
    // spawner below "switched off".
    EXPECT_EQ(w.engine().find("Finish"), nullptr);
    // Two pieces in one frame on top of the 2 counted would make 4; the text must still stop at
    // the goal, 3/3.
    w.engine().instantiate(piece);
    w.engine().instantiate(piece);
    w.step();
    EXPECT_EQ(w.obj("Count").uiText()->text, "3/3");
    EXPECT_NE(w.engine().find("Finish"), nullptr);
    EXPECT_EQ(w.engine().find("Spawner"), nullptr);
}

}  // namespace
}  // namespace dk
