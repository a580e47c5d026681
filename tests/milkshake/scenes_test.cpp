// SPDX-License-Identifier: GPL-3.0-or-later
// The station and fruit-board scenes as shipped: what the scripts expect of them, the whole
// recipe driven through the pointer, where every far goal leaves its object, and a board that
// no order of taps can leave stuck.
#include <algorithm>
#include <cmath>

#include "milkshake/pate_trigger_cutting.h"
#include "milkshake/trigger_fruits.h"
#include "platform/check.h"
#include "platform/random.h"
#include "shell/scene_button.h"
#include "tools/drag.h"
#include "tools/drag_scissor.h"
#include "tools/station_fixture.h"

namespace dk::testing {
namespace {

// Loads the shipped scenes from the project's assets directory and checks both their stored state
// and how they play. The look-up tests read objects, child positions and switches straight after
// loading. The play tests turn object names into world points, send presses, moves and releases
// there, let simulated time run, and then inspect the scene. The order of those actions matters,
// because packets, tools and buttons start switched off and are enabled by earlier steps. A
// failure count outside the fixture is cleared before each test and read at the end of the play
// tests.
class SceneTest : public StationTest {
protected:
    SceneTest() : StationTest(DK_SOURCE_DIR "/assets") {}
    // The count lives outside the fixture, so without this reset a failure from an earlier test
    // would spoil the closing checkFailures() comparison.
    void SetUp() override { resetCheckFailures(); }
    // The pointer helpers of the world take world coordinates, so the engine's screen point is
    // converted back through the camera.
    Vec2 pointOf(SceneObject& o) {
        Vec2 s = world.engine().screenPointOf(o);
        return world.engine().camera().screenToWorld({s.x, s.y, 0}).xy();
    }
    // The point is read at the moment of the call, so an object still sliding into place is
    // pressed where it is now, not where it will stop.
    void tap(const std::string& name) {
        world.pointerDownAt(pointOf(obj(name)));
        world.pointerUp();
    }
    /// Press on `from`, move to `to` in 20 frames, release.
    void drag(const std::string& from, const std::string& to) {
        // Both ends are read before the press, because the drag itself moves `from`. A target that
        // moves meanwhile is not followed.
        Vec2 a = pointOf(obj(from)), b = pointOf(obj(to));
        world.pointerDownAt(a);
        // Counting from 1 to 20 makes the last factor exactly 1, so the release happens on `b`. A
        // drag of 4 units advances 0.2 a frame.
        for (int i = 1; i <= 20; ++i) world.pointerMoveTo(a + (b - a) * (static_cast<float>(i) / 20));
        world.pointerUp();
    }
    /// Half the width of the object's picture as drawn (rotation and scale included).
    static float halfWidth(SceneObject& o) {
        Vec3 s = o.worldScale();
        // Mirrored objects have a negative scale; abs keeps their extents positive.
        float w = o.sprite()->size.x * std::abs(s.x) / 2, h = o.sprite()->size.y * std::abs(s.y) / 2;
        float r = degToRad(o.worldRotation());
        // This is the half width of the upright box around the turned picture. A 4 by 2 picture
        // has w = 2 and h = 1, so at 90 degrees the result is 1.
        return std::abs(w * std::cos(r)) + std::abs(h * std::sin(r));
    }
    // The whole picture must be past the edge: one 2 units wide needs its centre more than 1 unit
    // beyond it. The object must have a sprite, since halfWidth reads it unchecked.
    static bool outOfView(SceneObject& o) {
        float x = o.worldPosition().x, hw = halfWidth(o);
        return x + hw < -Camera::kWidth / 2 || x - hw > Camera::kWidth / 2;
    }
};

TEST_F(SceneTest, TheStationHoldsWhatItsScriptsLookUp) {
    world.load("03MakeMilkShake");
    // find() skips inactive objects, so each of these must be active at load as well as present
    // under this exact name.
    for (const char* n :
         {"Flour",       "PoringSound", "Blender",         "PourGlassDrink", "BetterLayer", "FlourLayer", "SugerLayer", "Waterget",
          "MilkInJuice", "JuiceOrange", "JuiceStrawberry", "JuicePineApple", "Injuicer",    "JugTop",     "Jug",        "Glasses",
          "Sissor",      "Knifes",      "Better",          "PuttCreamhand",  "Cone",        "Spoon",      "Bowl",       "Button",
          "HandJuice",   "ItemsInBowl", "Suger",           "MilkPack",       "Gel",         "Hand2",      "GlassHands", "JuicerMachine"})
        EXPECT_NE(world.engine().find(n), nullptr) << n;
    for (const char* n : {"PoringSound", "Blender", "PourGlassDrink"}) EXPECT_NE(obj(n).audio(), nullptr) << n;
    SceneObject& injuicer = obj("Injuicer");
    // ASSERT rather than EXPECT, because the loop below indexes children and must not run on a
    // short list.
    ASSERT_EQ(injuicer.children().size(), 3u);
    for (auto* group : injuicer.children()) {
        ASSERT_GE(group->children().size(), 3u);
        for (size_t j = 0; j < 3; ++j) EXPECT_NE(group->child(j)->sprite(), nullptr);
    }
    EXPECT_NE(obj("Jug").edgeCollider(), nullptr);
    EXPECT_NE(obj("Jug").boxCollider(), nullptr);
    for (size_t i = 4; i <= 6; ++i) EXPECT_NE(obj("Jug").child(i)->spriteAnimation(), nullptr);
    for (size_t i = 0; i <= 2; ++i) EXPECT_FALSE(obj("Glasses").child(i)->activeSelf());
    // The tools are hidden by their sprite and collider, not by deactivating the object, which
    // would make find() miss them.
    for (const char* tool : {"Sissor", "Knifes"}) {
        EXPECT_FALSE(obj(tool).sprite()->enabled) << tool;
        EXPECT_FALSE(obj(tool).boxCollider()->enabled) << tool;
    }
    for (const char* packet : {"Flour", "Suger"}) {
        // A switched-off script can still receive pointer events, so the collider has to be off
        // too for the packet to ignore a press.
        EXPECT_FALSE(obj(packet).boxCollider()->enabled) << packet;
        EXPECT_FALSE(obj(packet).script<DragScissor>()->enabled()) << packet;
    }
    // The child index is part of what is checked: the particles are child 1 of Flour but child 2
    // of Suger.
    EXPECT_NE(obj("Flour").child(1)->particles(), nullptr);
    EXPECT_NE(obj("Suger").child(2)->particles(), nullptr);
    EXPECT_EQ(obj("Flour").child(0)->name(), "FlourSide");
    EXPECT_EQ(obj("Suger").child(0)->name(), "SugerSide");
    EXPECT_FALSE(obj("MilkPack").child(0)->activeSelf());
    EXPECT_FALSE(obj("Gel").child(0)->activeSelf());
    EXPECT_FALSE(obj("Spoon").child(0)->activeSelf());
    EXPECT_FALSE(obj("Spoon").script<DragScissor>()->enabled());
    EXPECT_FALSE(obj("Better").script<SceneButton>()->enabled());
    EXPECT_NE(obj("Better").spriteAnimation(), nullptr);
    EXPECT_FALSE(obj("Button").script<SceneButton>()->enabled());
    EXPECT_FALSE(obj("HandJuice").child(0)->activeSelf());
    EXPECT_FALSE(obj("GlassHands").child(0)->activeSelf());
    EXPECT_FALSE(obj("PuttCreamhand").sprite()->enabled);
    EXPECT_FALSE(obj("Hand2").sprite()->enabled);
    EXPECT_NE(obj("Hand2").animator(), nullptr);
    EXPECT_EQ(world.engine().find("HandMachine"), nullptr);  // inactive until the beater is in
    EXPECT_FALSE(any("Cone").child(0)->activeSelf());
    for (size_t i : {0u, 1u, 3u}) EXPECT_LT(obj("ItemsInBowl").child(i)->localScale().x, 1) << i;
    // The grid starts inactive, where find() would not see it, so it is fetched with any().
    SceneObject& grid = any("GridFruits");
    EXPECT_FALSE(grid.activeSelf());
    int buttons = 0;
    // Only direct children are counted; a button nested one level deeper would leave the sum below
    // 3.
    for (auto* c : grid.children()) buttons += c->script<SceneButton>() != nullptr;
    EXPECT_EQ(buttons, 3);                  // directly under the grid: a press hides the grid
    EXPECT_TRUE(obj("Rack").activeSelf());  // the scissors are offered from the start
}

TEST_F(SceneTest, TheWholeRecipeEndsOnTheSelectionScreenWithFarGoalsOutOfViewAndNothingStored) {
    world.load("03MakeMilkShake");
    // The first frame runs the start handlers, and the 0.8 seconds after it let the flour reach
    // its place on the table.
    world.step();
    world.seconds(0.8);
    expectNear(obj("Flour").worldPosition(), {0.56f, -1.85f, 0}, 0.01f);
    tap("ScissorsButton");
    // The packet's collider is off until now, so the cut has to come before the drag to the bowl.
    // Each wait gives the step before it time to finish.
    drag("Sissor", "FlourSide");
    world.seconds(0.7);
    drag("Flour", "Bowl");
    world.seconds(5.6);
    tap("ScissorsButton");
    drag("Sissor", "SugerSide");
    world.seconds(0.7);
    drag("Suger", "Bowl");
    world.seconds(5.6);
    world.seconds(1);  // the milk waits on the table: it is not taken by itself
    expectNear(obj("MilkPack").worldPosition(), {0.56f, -1.3f, 0}, 0.01f);
    drag("MilkPack", "Bowl");
    world.seconds(4.6);
    drag("Gel", "Bowl");
    world.seconds(4.2);
    // This button's script is switched off when the scene loads, so the tap works only after the
    // ingredients are in.
    tap("Better");
    world.seconds(3.7);
    // The spoon has to visit the bowl first: its child 0, inactive at load, shows that it has been
    // filled before it goes to the cone.
    drag("Spoon", "Bowl");
    EXPECT_TRUE(obj("Spoon").child(0)->activeSelf());
    drag("Spoon", "Cone");
    world.seconds(3.2);
    tap("StrawberryButton");
    world.seconds(1.9);
    tap("Button");
    world.seconds(4.0);
    // Every far goal has taken its object out of view.
    for (const char* n : {"Flour", "Suger", "MilkPack", "Gel", "Better", "Spoon", "Bowl", "Cone", "JugTop"})
        EXPECT_TRUE(outOfView(any(n))) << n << " at x " << any(n).worldPosition().x;
    // The spoon lies on the cone's cream, the jug hands over from the machine.
    drag("Jug", "GlassTarget");
    // The wait is split in two so that the filled glass is seen before the jug has left the view.
    world.seconds(2.2);
    EXPECT_TRUE(obj("Glasses").child(1)->activeSelf());
    world.seconds(1.6);
    EXPECT_TRUE(outOfView(any("Jug"))) << any("Jug").worldPosition().x;
    // The celebration of the filled glass: its stars are coming, the confetti flies.
    EXPECT_EQ(world.engine().findAllWithTag("Effects").size(), 1u);
    EXPECT_FALSE(any("ConfettiBlue").particles()->particles.empty());
    world.seconds(4);
    EXPECT_EQ(world.engine().activeSceneName(), "02Selection");
    // Counting the trace entries catches a cheer that is played twice as well as one that is
    // missing.
    EXPECT_EQ(std::count(world.trace.events.begin(), world.trace.events.end(), "sound cheer"), 1);
    EXPECT_TRUE(world.settings.values.empty());
    EXPECT_EQ(checkFailures(), 0);
}

TEST_F(SceneTest, TheFruitBoardHoldsWhatItsScriptsLookUp) {
    world.load("06FruitBoard");
    // The rack is reached through the script's own reference, which also proves that the reference
    // resolves to an object.
    SceneObject& spot = *obj("CuttingSpot").script<PateTriggerCutting>()->Rack.get();
    EXPECT_FALSE(spot.activeSelf());
    ASSERT_GE(spot.children().size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_NE(spot.child(i)->script<SceneButton>(), nullptr);
    EXPECT_TRUE(obj("CuttingSpot").boxCollider()->trigger);
    for (const char* f : {"Apple", "Orange", "Watermelon"}) {
        SceneObject& fruit = obj(f);
        // The fruit must sit exactly two levels below the plate, with one object in between.
        EXPECT_EQ(fruit.parent()->parent()->name(), "Plate") << f;
        EXPECT_NE(fruit.script<DragScissor>(), nullptr) << f;
        EXPECT_NE(fruit.script<TriggerFruits>(), nullptr) << f;
        EXPECT_FALSE(fruit.child(0)->activeSelf()) << f;
        EXPECT_NE(fruit.child(0)->script<Drag>(), nullptr) << f;
    }
    EXPECT_NE(obj("Knifes").child(0)->script<DragScissor>(), nullptr);
    EXPECT_FALSE(obj("Knifes").sprite()->enabled);
}

// Random taps and drags between everything a child can touch on the board. At every moment the
// board must offer a way on: a fruit to lay on the open spot, the knife button, the knife, or
// a fruit already cut. And the home button always leads out.
TEST_F(SceneTest, NoOrderOfTapsLeavesTheFruitBoardStuck) {
    const char* things[] = {"Apple",          "Orange",   "Watermelon", "Knifes",        "CuttingSpot", "KnifeButton",
                            "ScissorsButton", "AppleCut", "OrangeCut",  "WatermelonCut", "Plate",       "CuttingBoard"};
    // One is added for each fruit whose cut child is showing at the end of a seed, so a single
    // seed can add up to three.
    int seedsWithACut = 0;
    // Fixed seeds make every run repeatable, and the trace puts the seed into the failure message.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        world.load("06FruitBoard");
        world.step();
        Random rng(seed);
        auto named = [&](const char* n) -> SceneObject* {
            std::string s = n;
            // Names ending in "Cut" are not looked up directly: "AppleCut" becomes "Apple" and
            // then its child 0. That child may still be inactive, so callers test activeInWorld().
            if (s.size() > 3 && s.substr(s.size() - 3) == "Cut") {
                SceneObject* f = world.engine().find(s.substr(0, s.size() - 3));
                return f ? f->child(0) : nullptr;
            }
            return world.engine().find(n);
        };
        for (int step = 0; step < 40; ++step) {
            // The bound 12 is the length of `things` and must change together with it.
            SceneObject* a = named(things[rng.below(12)]);
            SceneObject* b = named(things[rng.below(12)]);
            // Nothing can be pressed here, so the step is used up without a wait or a check.
            if (!a || !a->activeInWorld()) continue;
            // If the target is missing or hidden, q equals p and the drag turns into a tap on the
            // spot.
            Vec2 p = pointOf(*a), q = b && b->activeInWorld() ? pointOf(*b) : p;
            world.pointerDownAt(p);
            for (int i = 1; i <= 10; ++i) world.pointerMoveTo(p + (q - p) * (static_cast<float>(i) / 10));
            world.pointerUp();
            // The short wait lets the next press land in the middle of an animation; the long one
            // gives the board time to settle.
            world.seconds(rng.below(2) ? 0.1 : 0.8);
            bool spotOpen = obj("CuttingSpot").boxCollider()->enabled;
            bool rackOffersKnife = any("Rack").activeSelf() && any("KnifeButton").script<SceneButton>()->enabled();
            SceneObject& knife = obj("Knifes");
            // The knife counts as usable only when it can be seen, pressed and dragged, so all
            // three switches must be on.
            bool knifeReady = knife.sprite()->enabled && knife.boxCollider()->enabled && knife.script<DragScissor>()->enabled();
            bool cut = false;
            for (const char* f : {"Apple", "Orange", "Watermelon"}) cut = cut || any(f).child(0)->activeSelf();
            // While a tween runs the board is between two states, so having no other way on is
            // accepted for the moment.
            bool moving = world.engine().tweens().count() > 0;
            EXPECT_TRUE(spotOpen || rackOffersKnife || knifeReady || cut || moving) << "after step " << step;
        }
        for (const char* f : {"Apple", "Orange", "Watermelon"}) seedsWithACut += any(f).child(0)->activeSelf();
        // No frame is run after the tap, so the home button must change the scene during the press
        // and release.
        tap("HomeButton");
        EXPECT_EQ(world.engine().activeSceneName(), "02Selection");
    }
    EXPECT_GT(seedsWithACut, 0);  // the random play does get through the board
    EXPECT_EQ(checkFailures(), 0);
}

}  // namespace
}  // namespace dk::testing
