// SPDX-License-Identifier: GPL-3.0-or-later
// The hot chocolate station played through its real scene by the pointer, as a child would:
// each mug makes its own drink, no tool can be used before its step, and every gesture is
// answered as it goes (the stove's glow, the foam, the marshmallows, the sprinkles).
#include <cmath>
#include <cstdlib>
#include <string>

#include "gestures/gesture_handle.h"
#include "hot_chocolate/hot_chocolate_station.h"
#include "platform/sdl/offscreen.h"
#include "shelf/drink_recipe.h"
#include "tools/drag_handle.h"
#include "tools/station_fixture.h"

namespace dk::testing {
namespace {

class HotChocolateTest : public StationTest {
protected:
    HotChocolateTest() : StationTest(DK_SOURCE_DIR "/assets") {}
    void SetUp() override {
        world.load("11MakeHotChocolate");
        world.step();
    }

    /// Kept for a human look when asked: DK_SHOTS=/some/folder.
    void shot(const std::string& name) {
        const char* dir = std::getenv("DK_SHOTS");
        if (!dir) return;
        std::string error;
        EXPECT_TRUE(sdl::renderPng(world.engine(), DK_SOURCE_DIR "/assets", 1280, 720, std::string(dir) + "/" + name + ".png", &error))
            << error;
    }
    Vec2 at(const std::string& name) {
        Vec3 p = obj(name).worldPosition();
        return {p.x, p.y};
    }
    void hold(int frames) { world.step(frames); }
    /// Moves a held pointer to `to` in short steps, a frame each.
    void glide(Vec2 from, Vec2 to, float step = 0.15f) {
        const float d = std::hypot(to.x - from.x, to.y - from.y);
        const int n = std::max(1, static_cast<int>(std::ceil(d / step)));
        for (int i = 1; i <= n; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(n);
            world.pointerMoveTo({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
            world.step();
        }
    }
    void tap(Vec2 p) {
        world.pointerDownAt(p);
        world.step();
        world.pointerUp();
        world.step();
    }
    /// Waits until `name`'s handle of class `cls` is on and started (its tool has come in).
    void waitUsable(const std::string& name, const char* cls) {
        auto ready = [&] {
            const Script* s = any(name).scriptByClass(cls);
            return s->enabled() && s->started();
        };
        stepUntil(ready, 900);
        ASSERT_TRUE(ready()) << name << " never came in";
    }
    /// Drags `name` onto `target` and lets go once the target has taken it.
    void dropOn(const std::string& name, Vec2 target) {
        waitUsable(name, "DragScissor");
        Vec2 from = at(name);
        world.pointerDownAt(from);
        world.step();
        glide(from, target);
        stepUntil([&] { return !draggable(obj(name)); }, 30);
        EXPECT_FALSE(draggable(obj(name))) << name << " was not taken";
        world.pointerUp();
        world.step();
    }

    void chooseMug(int index) { tap(at(kMugs[index])); }
    /// Turns the knob clockwise from its top to its bottom, a few degrees a frame.
    void turnKnob() {
        const Vec2 c = at("Knob");
        const float r = 0.5f;
        world.pointerDownAt({c.x, c.y + r});
        world.step();
        for (float a = 90; a >= -90; a -= 6) {
            const float rad = a * kPi / 180;
            world.pointerMoveTo({c.x + r * std::cos(rad), c.y + r * std::sin(rad)});
            world.step();
        }
        world.pointerUp();
        world.step();
    }
    /// Back and forth along `axis` from `name`'s centre, `strokes` times.
    void shake(const std::string& name, Vec2 axis, float reach, int strokes) {
        waitUsable(name, "ShakeHandle");
        const Vec2 c = at(name);
        world.pointerDownAt(c);
        world.step();
        Vec2 last = c;
        for (int i = 0; i <= strokes; ++i) {
            const float s = i % 2 == 0 ? reach : -reach;
            const Vec2 to{c.x + axis.x * s, c.y + axis.y * s};
            glide(last, to, 0.1f);
            last = to;
        }
        world.pointerUp();
        world.step();
    }
    /// Draws the cream along the piping bag's path, the finger where the bag's grip is.
    void pipeCream() {
        waitUsable("CreamBag", "PathHandle");
        const Vec2 grip = at("CreamBag");
        const Vec2 first{2.04f, 0.9f};
        const Vec2 lift{grip.x - first.x, grip.y - first.y};
        world.pointerDownAt(grip);
        world.step();
        Vec2 last = grip;
        for (const Vec2 p : kPath) {
            const Vec2 to{p.x + lift.x, p.y + lift.y};
            glide(last, to, 0.1f);
            last = to;
        }
        hold(20);
        world.pointerUp();
        world.step();
    }
    void dropMarshmallows() {
        waitUsable("MarshmallowBowl", "SceneButton");
        for (int i = 0; i < 3; ++i) {
            tap(at("MarshmallowBowl"));
            hold(40);
        }
    }

    /// The whole drink from the choice to the last sprinkle (with DK_SHOTS, a picture a step).
    void makeDrink(int mug) {
        const std::string p = std::string("hot_chocolate_") + kMugs[mug] + "_";
        shot(p + "01_mugs");
        chooseMug(mug);
        hold(20);
        shot(p + "02_chosen");
        waitUsable("Knob", "KnobHandle");
        turnKnob();
        hold(10);
        shot(p + "03_stove_on");
        dropOn("MilkJug", {-1.5f, -0.6f});
        hold(50);
        shot(p + "04_milk_pouring");
        waitUsable("Spoon", "DragScissor");
        shot(p + "05_milk_warm");
        for (int i = 0; i < 3; ++i) {
            dropOn("Spoon", {-1.5f, -0.4f});
            hold(30);
            shot(p + "06_spoonful_" + std::to_string(i + 1));
        }
        waitUsable("Whisk", "ShakeHandle");
        shot(p + "07_whisk");
        shake("Whisk", {1, 0}, 0.8f, 8);
        hold(30);
        shot(p + "08_foam");
        dropOn("Pan", {6.0f, 0.0f});
        hold(60);
        shot(p + "09_pouring");
        waitUsable("CreamBag", "PathHandle");
        shot(p + "10_cream_bag");
        pipeCream();
        hold(10);
        shot(p + "11_cream");
        dropMarshmallows();
        shot(p + "12_marshmallows");
        waitUsable("Shaker", "ShakeHandle");
        shake("Shaker", {0, 1}, 0.55f, 5);
        shot(p + "13_sprinkles");
        hold(90);
        shot(p + "14_finish");
    }

    HotChocolateStation& station() { return *any("HotChocolateStation").script<HotChocolateStation>(); }
    /// The name of the child of `set` that shows.
    std::string shown(const std::string& set) {
        for (SceneObject* c : any(set).children())
            if (c->activeSelf()) return c->name();
        return "";
    }

    static constexpr const char* kMugs[] = {"MugClassic", "MugWhite", "MugStrawberry"};
    static constexpr const char* kFlavours[] = {"classic", "white", "strawberry"};
    static constexpr Vec2 kPath[] = {{2.04f, 0.90f}, {2.48f, 1.12f}, {3.29f, 1.20f}, {3.75f, 1.16f}, {3.53f, 1.10f},
                                     {2.91f, 1.13f}, {2.45f, 1.28f}, {2.50f, 1.46f}, {2.93f, 1.58f}, {3.32f, 1.62f},
                                     {3.36f, 1.61f}, {3.10f, 1.64f}, {2.84f, 1.73f}, {2.78f, 1.85f}};
};

TEST_F(HotChocolateTest, EachMugMakesItsOwnDrinkThroughToTheSelectionScreen) {
    struct Case {
        const char* look;
        const char* cocoa;
        const char* jar;
        const char* fill;
    } cases[] = {{"LookClassic", "CocoaClassic", "JarClassic", "FillClassic"},
                 {"LookWhite", "CocoaWhite", "JarWhite", "FillWhite"},
                 {"LookStrawberry", "CocoaStrawberry", "JarStrawberry", "FillStrawberry"}};
    for (int mug = 0; mug < 3; ++mug) {
        SCOPED_TRACE(kMugs[mug]);
        world.load("11MakeHotChocolate");
        world.step();
        makeDrink(mug);
        EXPECT_EQ(station().flavour(), mug + 1);
        EXPECT_EQ(shown("MugLook"), cases[mug].look);
        EXPECT_EQ(shown("Cocoa"), cases[mug].cocoa);
        EXPECT_EQ(shown("CocoaJar"), cases[mug].jar);
        EXPECT_EQ(shown("MugFill"), cases[mug].fill);
        EXPECT_NEAR(alpha(any(cases[mug].cocoa)), 0, 1e-3) << "poured, the pan is empty";
        EXPECT_LT(any("Foam").localScale().x, 0.05f);
        EXPECT_TRUE(any("Finished").activeSelf());
        hold(2);
        // On the shelf as the child made it: the flavour, its mug and every topping.
        std::vector<DrinkRecipe> shelf = loadShelf(world.engine());
        ASSERT_EQ(shelf.size(), static_cast<size_t>(mug + 1));
        const std::vector<std::string> toppings{"cream", "marshmallows", "sprinkles"};
        EXPECT_EQ(shelf.back(), (DrinkRecipe{"hot_chocolate", kFlavours[mug], mug + 1, toppings}));
        EXPECT_EQ(world.engine().activeSceneName(), "11MakeHotChocolate");
        world.seconds(7);
        EXPECT_EQ(world.engine().activeSceneName(), "02Selection");
    }
}

TEST_F(HotChocolateTest, NoToolWorksBeforeItsStep) {
    // The knob before a mug is chosen: it does not turn and the burner stays dark.
    turnKnob();
    EXPECT_NEAR(obj("Knob").localRotation(), 0, 1e-3);
    hold(30);
    EXPECT_NEAR(alpha(any("BurnerGlow")), 0, 1e-3);
    // The milk jug, the spoon and the whisk wait out of view until the knob is on.
    chooseMug(0);
    hold(60);
    for (const char* tool : {"MilkJug", "Spoon", "Whisk", "CreamBag", "Shaker"}) {
        Vec3 p = any(tool).worldPosition();
        EXPECT_TRUE(std::abs(p.x) > 8.9f || std::abs(p.y) > 5) << tool << " is in view too early";
    }
    // The pan cannot be carried before it is whisked.
    world.pointerDownAt(at("Pan"));
    world.step();
    glide(at("Pan"), {6, 0});
    world.pointerUp();
    hold(30);
    EXPECT_FALSE(draggable(obj("Pan")));
    EXPECT_FALSE(any("MugFill").activeSelf());
}

TEST_F(HotChocolateTest, TheStoveGlowsBrighterWithEachDetentAndGoesOffAfterThePour) {
    chooseMug(1);
    waitUsable("Knob", "KnobHandle");
    const Vec2 c = at("Knob");
    world.pointerDownAt({c.x, c.y + 0.5f});
    world.step();
    // A detent every 45 degrees clockwise: the glow a quarter brighter each, lit at the last.
    for (int detent = 1; detent <= 4; ++detent) {
        SCOPED_TRACE(detent);
        for (int a = 90 - 45 * (detent - 1); a >= 90 - 45 * detent; a -= 5) {
            const float rad = static_cast<float>(a) * kPi / 180;
            world.pointerMoveTo({c.x + 0.5f * std::cos(rad), c.y + 0.5f * std::sin(rad)});
            world.step();
        }
        hold(16);  // the fade to the new heat ends
        EXPECT_NEAR(obj("Knob").localRotation(), -45.0f * static_cast<float>(detent), 1);
        EXPECT_GT(alpha(any("Lamp")), 0.99f);
        if (detent < 4) {
            EXPECT_NEAR(alpha(any("BurnerGlow")), 0.25f * static_cast<float>(detent), 0.01f);
            EXPECT_FALSE(any("BurnerGlow").animator()->enabled);
        }
    }
    world.pointerUp();
    world.step();
    EXPECT_TRUE(any("BurnerGlow").animator()->enabled) << "lit, the glow pulses";
    // Poured, the stove goes off: no glow, no lamp, the knob back at its start.
    dropOn("MilkJug", {-1.5f, -0.6f});
    for (int i = 0; i < 3; ++i) dropOn("Spoon", {-1.5f, -0.4f});
    shake("Whisk", {1, 0}, 0.8f, 8);
    dropOn("Pan", {6.0f, 0.0f});
    stepUntil([&] { return any("CreamBag").script<GestureHandle>()->enabled(); }, 600);
    EXPECT_FALSE(any("BurnerGlow").animator()->enabled);
    EXPECT_NEAR(alpha(any("BurnerGlow")), 0, 1e-3);
    EXPECT_NEAR(alpha(any("Lamp")), 0, 1e-3);
    EXPECT_NEAR(obj("Knob").localRotation(), 0, 1e-3);
}

TEST_F(HotChocolateTest, WhiskingGrowsTheFoamAStrokeAtATime) {
    chooseMug(2);
    waitUsable("Knob", "KnobHandle");
    turnKnob();
    dropOn("MilkJug", {-1.5f, -0.6f});
    for (int i = 0; i < 3; ++i) dropOn("Spoon", {-1.5f, -0.4f});
    waitUsable("Whisk", "ShakeHandle");
    EXPECT_NEAR(alpha(any("CocoaStrawberry")), 1, 1e-3) << "three spoonfuls make the full colour";
    SceneObject& foam = any("Foam");
    EXPECT_FALSE(foam.activeSelf());
    const Vec2 c = at("Whisk");
    world.pointerDownAt(c);
    world.step();
    float last = 0;
    Vec2 from = c;
    for (int i = 0; i <= 8; ++i) {
        const Vec2 to{c.x + (i % 2 == 0 ? 0.8f : -0.8f), c.y};
        glide(from, to, 0.1f);
        from = to;
        hold(20);
        if (i == 0) continue;  // the first swing out is not a stroke yet
        EXPECT_GT(foam.localScale().x, last + 0.05f) << "stroke " << i;
        last = foam.localScale().x;
    }
    world.pointerUp();
    hold(60);
    EXPECT_NEAR(foam.localScale().x, 1, 0.02f);
    EXPECT_TRUE(draggable(obj("Pan"))) << "whisked, the pan can be carried to the mug";
}

TEST_F(HotChocolateTest, ToppingsAnswerEveryTapAndShake) {
    chooseMug(0);
    waitUsable("Knob", "KnobHandle");
    turnKnob();
    dropOn("MilkJug", {-1.5f, -0.6f});
    for (int i = 0; i < 3; ++i) dropOn("Spoon", {-1.5f, -0.4f});
    shake("Whisk", {1, 0}, 0.8f, 8);
    dropOn("Pan", {6.0f, 0.0f});
    pipeCream();
    EXPECT_GT(any("CreamPile").children().size(), 12u) << "the path leaves a pile of cream";
    waitUsable("MarshmallowBowl", "SceneButton");
    for (int i = 1; i <= 4; ++i) {  // a fourth tap finds no more marshmallows
        tap(at("MarshmallowBowl"));
        hold(40);
        for (int m = 1; m <= 3; ++m)
            EXPECT_EQ(any("Marshmallow" + std::to_string(m)).activeSelf(), m <= i) << "after tap " << i << ", marshmallow " << m;
    }
    waitUsable("Shaker", "ShakeHandle");
    EXPECT_NEAR(alpha(any("Sprinkles")), 0, 1e-3);
    shake("Shaker", {0, 1}, 0.55f, 5);
    hold(30);
    EXPECT_NEAR(alpha(any("Sprinkles")), 1, 1e-3);
    EXPECT_TRUE(any("Finished").activeSelf());
}

}  // namespace
}  // namespace dk::testing
