// SPDX-License-Identifier: GPL-3.0-or-later
// The real "04MakeJuice" scene, played through its buttons as a child would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

#include "game/register_scripts.h"
#include "juice/decoration.h"
#include "juice/juice_making.h"
#include "platform/testing/test_world.h"
#include "shell/game_manager.h"
#include "shell/scene_button.h"

namespace dk {
namespace {

// Drives the whole scene with a simulated pointer, one frame at a time, and checks the scene
// objects, their audio and the event trace. The fixture loads the scene afresh for each test; tap,
// untilActive and makeJuice build on one another to reach a later screen. Time is counted in
// frames at 60 a second, so each helper's steps count towards the exact figures that JuiceRun
// expects.
class JuiceScene : public ::testing::Test {
protected:
    // The GameManager is shared and outlives a test's world, so it is reset before the scene
    // loads; the scripts must be registered before the load that needs them. The one step lets the
    // scene run a frame before a test looks at it.
    void SetUp() override {
        GameManager::resetForTests();
        registerAllScripts(world.registry);
        world.load("04MakeJuice");
        world.step();
    }
    void TearDown() override { GameManager::resetForTests(); }

    // Reaches hidden objects as well, where engine().find sees only active ones. The tests use
    // any() to ask whether something is hidden, and find() to ask whether it is on screen.
    SceneObject& any(const std::string& name) { return world.any(name); }
    /// Presses and releases the active object of that name where a player would touch it.
    void tap(const std::string& name) {
        SceneObject* o = world.engine().find(name);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(o, nullptr) << name << " is not on screen";
        world.input.pointer = world.engine().screenPointOf(*o);
        // Press and release each get a frame of their own, so a tap always takes two frames; the
        // counts in JuiceRun include them.
        world.input.pointerHeld = true;
        world.step();
        world.input.pointerHeld = false;
        world.step();
    }
    void untilActive(const std::string& name, double seconds) {
        // Looks before it steps, so an object already active costs no frame. 2.5 seconds allows at
        // most 150 frames.
        for (int f = 0; f < seconds * 60 && !world.engine().find(name); ++f) world.step();
        ASSERT_NE(world.engine().find(name), nullptr) << name << " did not show within " << seconds << " s";
    }
    /// Fruit screen to glass screen with the fruit button `fruitButton`.
    void makeJuice(const std::string& fruitButton) {
        tap(fruitButton);
        untilActive("SugarButton", 2.5);
        tap("SugarButton");
        untilActive("IceButton", 2.5);
        tap("IceButton");
        // The switch is there from the start but disabled, so this waits for enabled() instead of
        // using untilActive, for at most 240 frames.
        for (int f = 0; f < 240 && !any("JugButton").script<SceneButton>()->enabled(); ++f) world.step();
        tap("JugButton");
    }

    TestWorld world{DK_SOURCE_DIR "/assets"};
};

TEST_F(JuiceScene, StartsOnTheFruitScreen) {
    EXPECT_TRUE(any("SelectionScreen").activeInWorld());
    for (const char* screen : {"JuicerMaking", "Glasses", "GlassDecoration"}) EXPECT_FALSE(any(screen).activeInWorld()) << screen;
    EXPECT_FALSE(any("JugButton").script<SceneButton>()->enabled()) << "the switch waits for the lid";
    EXPECT_NE(any("JuicerTop").localPosition().x, 0.0f) << "the lid starts away from the jug";
    for (const char* sound : {"PoringSound", "Blender", "PourGlassDrink", "EndSound"}) {
        ASSERT_TRUE(world.engine().find(sound)) << sound;
        EXPECT_NE(world.engine().find(sound)->audio(), nullptr) << sound;
    }
    EXPECT_TRUE(any("Blender").audio()->loop);
    EXPECT_EQ(any("EndSound").audio()->clip, "end");
}

TEST_F(JuiceScene, EveryButtonIsBigEnoughForSmallFingers) {
    int buttons = 0;
    for (SceneObject* o : world.engine().allObjects()) {
        if (!o->script<SceneButton>()) continue;
        ++buttons;
        Collider* c = o->boxCollider();
        ASSERT_NE(c, nullptr) << o->name();
        Vec3 s = o->worldScale();
        EXPECT_GE(c->size.x * s.x, 1.2f) << o->name();
        EXPECT_GE(c->size.y * s.y, 1.2f) << o->name();
    }
    // The sum is 15, and it counts buttons on screens still hidden. It also keeps the loop from
    // passing because it found no buttons.
    EXPECT_EQ(buttons, 4 + 3 + 4 + 3 + 1);  // fruits, sugar/ice/switch, glasses, decorations, finish
}

TEST_F(JuiceScene, EverythingFitsOnTheScreen) {
    // Half the visible area in world units: 5 high and 5 * 16 / 9 = 8.89 wide, with 0.05 of slack.
    const Vec2 half = {8.89f + 0.05f, 5.0f + 0.05f};
    for (SceneObject* o : world.engine().allObjects()) {
        if (!o->sprite() || o->name() == "JuicerTop") continue;  // the lid waits off screen
        bool taster = false;                                     // and so does the bear who tastes the finished juice
        // Starts at the object itself and climbs to the root, so the bear and all its parts are
        // left out.
        for (SceneObject* a = o; a; a = a->parent()) taster = taster || a->name() == "TasterBear";
        if (taster) continue;
        Vec3 p = o->worldPosition();
        Vec3 s = o->worldScale();
        Vec2 h = {o->sprite()->size.x * s.x / 2, o->sprite()->size.y * s.y / 2};
        EXPECT_LE(std::abs(p.x) + h.x, half.x) << o->name();
        EXPECT_LE(std::abs(p.y) + h.y, half.y) << o->name();
    }
    Vec3 lid = any("JuicerTop").worldPosition();
    // The lid's left edge must lie beyond the right side of the screen. At scale 1 that means x
    // above 8.89 + 1.15 = 10.04.
    EXPECT_GT(lid.x - 2.3f * any("JuicerTop").worldScale().x / 2, 8.89f) << "the lid starts out of sight";
}

TEST_F(JuiceScene, EachGlassHasFourFillingsAndMarkersOnItsRim) {
    for (int g = 1; g <= 4; ++g) {
        SceneObject& glass = any("Glass" + std::to_string(g));
        // Four fillings, which must be children 0 to 3, and three markers.
        ASSERT_GE(glass.children().size(), 7u);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_FALSE(glass.child(k)->activeSelf());
            EXPECT_NE(glass.child(k)->sprite(), nullptr);
        }
        const float halfWidth = glass.sprite()->size.x * glass.worldScale().x / 2;
        const float halfHeight = glass.sprite()->size.y * glass.worldScale().y / 2;
        for (const char* marker : {"PipePlace", "ChoclatePlace", "CreamPlace"}) {
            // Searched from the glass itself, because every glass has markers with these same
            // names.
            SceneObject* m = glass.findChild(marker, false);
            ASSERT_NE(m, nullptr) << marker << " of glass " << g;
            Vec3 d = m->worldPosition() - glass.worldPosition();
            EXPECT_LT(std::abs(d.x), halfWidth) << marker << " of glass " << g;
            // Measured from the glass's centre: with a half height of 1, the marker must be
            // between 0.6 and 1.5 above it.
            EXPECT_GT(d.y, halfHeight * 0.6f) << marker << " of glass " << g << " is near the rim";
            EXPECT_LT(d.y, halfHeight * 1.5f) << marker << " of glass " << g;
        }
    }
}

struct JuiceRunCase {
    const char* fruitButton;
    // Counted from 1, as in JuiceToMake; the matching filling is child fruit - 1, in the jug and
    // in the glass.
    int32_t fruit;
    const char* group;  // the cut fruit the juicer tints
    int glass;
    const char* decorate;  // decoration button
    const char* item;      // the item its first press shows
    const char* marker;
};

// GoogleTest finds this by argument lookup, so it must stay in the struct's namespace.
void PrintTo(const JuiceRunCase& c, std::ostream* os) { *os << c.fruitButton << " into glass " << c.glass; }

class JuiceRun : public JuiceScene, public ::testing::WithParamInterface<JuiceRunCase> {};

TEST_P(JuiceRun, FromTheFruitToTheFinish) {
    const JuiceRunCase r = GetParam();
    makeJuice(r.fruitButton);
    EXPECT_EQ(GameManager::Instance().JuiceToMake, r.fruit);
    EXPECT_TRUE(any("Blender").audio()->isPlaying());
    // While the juicer runs, everything it looks up by name is on screen.
    world.step(100);
    for (const char* name : {"Jug", "SugerCusInJug", "IceCubes", r.group}) EXPECT_NE(world.engine().find(name), nullptr) << name;
    // The switch's press and release frames and 100 more.
    EXPECT_NEAR(any("Jug").child(static_cast<size_t>(r.fruit - 1))->sprite()->tint.a, 102 * 0.004f, 1e-4f);
    untilActive("Glasses", 8.5);
    EXPECT_FALSE(any("JuicerMaking").activeInWorld());
    EXPECT_FALSE(any("Blender").audio()->isPlaying());

    tap("GlassCard" + std::to_string(r.glass));
    world.step();
    SceneObject& glass = any("Glass" + std::to_string(r.glass));
    EXPECT_TRUE(glass.activeInWorld());
    EXPECT_TRUE(glass.child(static_cast<size_t>(r.fruit - 1))->activeInWorld());
    // All four glasses have this marker, so finding the chosen one's by name shows that no other
    // glass's marker is found in its place.
    EXPECT_EQ(world.engine().find(r.marker)->parent(), &glass) << "the chosen glass's marker is the one found";
    EXPECT_FALSE(any("PlayBtn").activeInWorld());

    tap(r.decorate);
    EXPECT_TRUE(any(r.item).activeInWorld());
    Vec3 d = any(r.item).worldPosition() - world.engine().find(r.marker)->worldPosition();
    EXPECT_LT(d.length(), 1e-4f) << r.item << " sits on " << r.marker;
    ASSERT_TRUE(any("PlayBtn").activeInWorld());
    tap("PlayBtn");
    EXPECT_NE(std::find(world.trace.events.begin(), world.trace.events.end(), "sound end"), world.trace.events.end());

    // The celebration fills the 4 s: stars over the glass, confetti, a cheer; the main menu still
    // loads 240 frames after the press frame.
    world.seconds(2.2);
    std::vector<SceneObject*> stars = world.engine().findAllWithTag("Effects");
    ASSERT_EQ(stars.size(), 1u);
    for (SceneObject* star : stars[0]->children()) {
        if (star->name() == "DrinkRays") continue;
        EXPECT_TRUE(star->activeSelf()) << star->name();
    }
    EXPECT_FALSE(any("ConfettiPink").particles()->particles.empty());
    EXPECT_EQ(std::count(world.trace.events.begin(), world.trace.events.end(), "sound cheer"), 1);
    // The finish tap's two frames and 2.2 * 60 = 132 for the wait above; an added step before the
    // loop must be added here too.
    int frames = 2 + 132;
    // The limit of 400 ends the loop if the menu never loads.
    while (world.engine().activeSceneName() == "04MakeJuice" && frames < 400) {
        world.step();
        ++frames;
    }
    // The press frame and 240 after it make 241, so the loop runs 107 more after the 134 already
    // counted.
    EXPECT_EQ(frames, 1 + 240);
}

// Fruits 1 to 4 go into glasses 4 to 1, so the two numbers differ in every case and a mix-up
// shows. The group names the test, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Fruits, JuiceRun,
                         ::testing::Values(JuiceRunCase{"WaterMelonButton", 1, "WaterMelonc", 4, "StrawButton", "Pipe1", "PipePlace"},
                                           JuiceRunCase{"OrangeButton", 2, "Oranges", 3, "ChocoButton", "Choco1", "ChoclatePlace"},
                                           JuiceRunCase{"BananaButton", 3, "Bananas", 2, "CreamButton", "Cream1", "CreamPlace"},
                                           JuiceRunCase{"AppleButton", 4, "apples", 1, "StrawButton", "Pipe1", "PipePlace"}),
                         [](const auto& run) { return std::string(run.param.group); });

TEST_F(JuiceScene, HintHandsPointAtEachNextStep) {
    EXPECT_NE(world.engine().find("FruitHint"), nullptr);
    tap("OrangeButton");
    untilActive("SugarButton", 2.5);
    EXPECT_NE(world.engine().find("SugarHint"), nullptr);
    tap("SugarButton");
    EXPECT_EQ(world.engine().find("SugarHint"), nullptr) << "goes with its button";
    untilActive("IceButton", 2.5);
    EXPECT_NE(world.engine().find("IceHint"), nullptr);
    tap("IceButton");
    // The switch's hint must not show right after the ice; once it does, the switch must already
    // take a press.
    EXPECT_EQ(world.engine().find("SwitchHint"), nullptr);
    untilActive("SwitchHint", 3.5);
    EXPECT_TRUE(any("JugButton").script<SceneButton>()->enabled());
}

}  // namespace
}  // namespace dk
