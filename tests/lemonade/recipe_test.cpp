// SPDX-License-Identifier: GPL-3.0-or-later
// The lemonade station made by hand, for every fruit: each step answers with a sound and what
// it changes (the juice rising a step at a time, the sugar dissolving as the spoon goes round),
// brings the next tool in, and the drink ends on the selection screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lemonade_world.h"
#include "shelf/drink_recipe.h"

namespace dk {
namespace {

struct Choice {
    const char* plate;
    int32_t number;
    const char* name;
};
const Choice kChoices[] = {{"LemonPlate", 1, "lemon"}, {"LimePlate", 2, "lime"}, {"StrawberryPlate", 3, "strawberry"}};

class Recipe : public ::testing::TestWithParam<Choice> {};

/// The look of choice k is the only active child of every group the pick changes.
void expectVariant(LemonadeWorld& l, const std::string& group, int32_t k) {
    SceneObject& g = l.any(group);
    for (size_t i = 0; i < g.children().size(); ++i)
        EXPECT_EQ(g.child(i)->activeSelf(), static_cast<int32_t>(i) + 1 == k) << group << " child " << i;
}

TEST_P(Recipe, EveryStepAnswersAndTheDrinkEndsOnTheSelectionScreen) {
    const Choice c = GetParam();
    LemonadeWorld l;

    // The pick; while the child waits, a hand shows what to touch next, step after step.
    l.expectHintAfterAWait("PickHint");
    l.tap(c.plate);
    EXPECT_TRUE(l.hintsShown().empty()) << "the pick's hint goes with the pick";
    EXPECT_EQ(l.station().choice(), c.number);
    EXPECT_STREQ(LemonadeMaking::choiceName(c.number), c.name);
    for (const char* group : {"Half1", "Half2", "Drips", "Trickle", "PitcherJuice", "GlassJuice", "PourStream", "Slice", "RimSlice"})
        expectVariant(l, group, c.number);
    for (const char* plate : {"LemonPlate", "LimePlate", "StrawberryPlate"}) EXPECT_FALSE(l.buttonOn(plate)) << plate;

    // Two halves, each one turn: every quarter squeezes, the juice rises a step.
    int steps = 0;
    for (const char* half : {"Half1", "Half2"}) {
        ASSERT_TRUE(l.until([&] { return l.twistOn(half); })) << half;
        EXPECT_TRUE(l.any("TurnArrows").activeSelf());
        l.expectHintAfterAWait("HalfHint");
        l.turnQuarters(half, l.at(half), 4, [&](int) {
            ++steps;
            EXPECT_EQ(l.sounds("squeeze"), steps);
            EXPECT_NEAR(l.level("PitcherJuice"), 0.05f * static_cast<float>(steps), 1e-4f);
        });
        EXPECT_FALSE(l.twistOn(half));
        EXPECT_FALSE(l.any("TurnArrows").activeSelf());
    }

    // Sugar: the spoon onto the pitcher tips it out.
    ASSERT_TRUE(l.until([&] { return l.dragOn("SugarSpoon"); }));
    EXPECT_FALSE(l.any("Squeezer").activeSelf());
    l.expectHintAfterAWait("SugarHint");
    l.drag("SugarSpoon", "Pitcher");
    EXPECT_FALSE(l.dragOn("SugarSpoon"));
    ASSERT_TRUE(l.until([&] { return l.sounds("spoon") == 1; }, 2));
    ASSERT_TRUE(l.until([&] { return l.alpha("SugarGrains") >= 1; }, 2));

    // Water: the carafe pours, the pitcher fills.
    ASSERT_TRUE(l.until([&] { return l.dragOn("Carafe"); }));
    l.expectHintAfterAWait("WaterHint");
    l.drag("Carafe", "Pitcher");
    ASSERT_TRUE(l.until([&] { return l.any("WaterStream").activeSelf(); }, 2));
    EXPECT_NEAR(l.level("PitcherJuice"), 0.85f, 1e-4f);

    // Stirring: two turns round the middle; the grains go as the spoon goes round.
    ASSERT_TRUE(l.until([&] { return l.twistOn("StirSpoon"); }));
    EXPECT_TRUE(l.any("StirArrows").activeSelf());
    l.expectHintAfterAWait("StirHint");
    l.turnQuarters("StirSpoon", l.at("StirPivot"), 8, [&](int q) {
        EXPECT_EQ(l.sounds("stir"), q);
        if (q < 8) { EXPECT_NEAR(l.alpha("SugarGrains"), 1.0f - static_cast<float>(q) / 8.0f, 0.02f) << q; }
    });
    EXPECT_FALSE(l.any("SugarGrains").activeSelf());
    EXPECT_FALSE(l.any("StirArrows").activeSelf());

    // Ice: three taps, three cubes, three splashes; then the bowl takes no more.
    ASSERT_TRUE(l.until([&] { return l.buttonOn("IceBowl"); }));
    l.expectHintAfterAWait("IceHint");
    for (int cube = 1; cube <= 3; ++cube) {
        l.tap("IceBowl");
        EXPECT_TRUE(l.any("IceCube" + std::to_string(cube)).activeSelf());
        l.seconds(0.4);
    }
    EXPECT_FALSE(l.buttonOn("IceBowl"));
    ASSERT_TRUE(l.until([&] { return l.sounds("splash") == 3; }, 2));

    // Pouring: the pitcher onto the glass fills it, with its own ice.
    ASSERT_TRUE(l.until([&] { return l.dragOn("Pitcher"); }));
    l.expectHintAfterAWait("PourHint");
    l.drag("Pitcher", "Glass");
    ASSERT_TRUE(l.until([&] { return l.any("PourStream").activeSelf(); }, 2));
    EXPECT_NEAR(l.level("GlassJuice"), 0.8f, 1e-4f);
    ASSERT_TRUE(l.until([&] { return l.any("GlassIce1").activeSelf() && l.any("GlassIce2").activeSelf(); }, 3));

    // The slice and the straw; the drink is done.
    ASSERT_TRUE(l.until([&] { return l.dragOn("Slice") && l.dragOn("Straw"); }));
    l.expectHintAfterAWait("SliceHint");
    l.drag("Slice", "Glass");
    EXPECT_TRUE(l.any("RimSlice").activeSelf());
    expectVariant(l, "RimSlice", c.number);
    EXPECT_FALSE(l.any("Finished").activeSelf());
    l.expectHintAfterAWait("StrawHint");
    l.drag("Straw", "Glass");
    EXPECT_TRUE(l.any("GlassStraw").activeSelf());
    EXPECT_EQ(l.sounds("pop"), 2);
    ASSERT_TRUE(l.until([&] { return l.any("Finished").activeSelf(); }, 2));
    l.w.step();
    const DrinkRecipe made{"lemonade", c.name, 0, {std::string(c.name) + "_slice", "straw"}};
    EXPECT_EQ(loadShelf(l.w.engine()), std::vector<DrinkRecipe>{made}) << "the drink as the child made it is on the shelf";
    // The bear tastes it and is happy, before the selection screen, which comes when it always
    // does: NextDelay after the finish, to the frame.
    const float nextDelay = l.station().NextDelay;
    int frames = 1;  // the frame the shelf was read in
    auto step = [&] {
        l.w.step();
        ++frames;
    };
    while (!l.any("TasterHappy").activeInWorld() && frames < 600) step();
    EXPECT_TRUE(l.any("TasterLevel").sprite()->enabled) << "the glass is emptier";
    while (l.w.engine().activeSceneName() == "10MakeLemonade" && frames < 600) step();
    EXPECT_EQ(l.w.engine().activeSceneName(), "02Selection");
    EXPECT_NEAR(frames, nextDelay * Engine::kFrameRate, 1);
}

INSTANTIATE_TEST_SUITE_P(Fruits, Recipe, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<Choice>& i) { return std::string(i.param.name); });

TEST(RecipeOrder, WhatIsNotYetItsTurnDoesNothing) {
    // Before the pick nothing else takes a hand: the halves, the tools and the pitcher wait off
    // the counter or switched off, whatever is tried where they will stand (the arrows and the
    // stirring's centre stand where the halves and the pitcher will; the bowls stand at (3.2, -1.05)).
    LemonadeWorld l;
    l.circleAt(l.at("TurnArrows"), l.at("TurnArrows"), -360);
    l.dragAt(l.at("StirPivot"), l.at("PourStream"));
    l.tapAt({3.2f, -1.0f});
    l.seconds(1);
    EXPECT_EQ(l.station().choice(), 0);
    EXPECT_EQ(l.sounds("squeeze"), 0);
    EXPECT_FALSE(l.any("IceCube1").activeSelf());
    EXPECT_FLOAT_EQ(l.level("PitcherJuice"), 0);

    // A second pick while the first is under way changes nothing.
    l.tap("LimePlate");
    l.tap("LemonPlate");
    EXPECT_EQ(l.station().choice(), 2);
    l.seconds(1);
    expectVariant(l, "Half1", 2);

    // While the first half is on the squeezer, the second cannot be twisted, nor the spoon taken.
    ASSERT_TRUE(l.until([&] { return l.twistOn("Half1"); }));
    EXPECT_FALSE(l.twistOn("Half2"));
    EXPECT_FALSE(l.dragOn("SugarSpoon"));
    EXPECT_FALSE(l.dragOn("Pitcher"));
}

TEST(RecipeSqueeze, JuiceTricklesWhileTheHalfTurnsAndStopsWithTheHand) {
    LemonadeWorld l;
    l.tap("LemonPlate");
    ASSERT_TRUE(l.until([&] { return l.twistOn("Half1"); }));
    const ParticleEmitter& trickle = *l.any("LemonTrickle").particles();
    Vec2 c = l.at("Half1");
    auto fingerAt = [&](float degrees) { l.w.pointerMoveTo(c + Vec2{std::cos(degToRad(degrees)), std::sin(degToRad(degrees))} * 0.6f); };
    l.w.pointerDownAt(c + Vec2{0.6f, 0});
    EXPECT_FALSE(trickle.playing) << "a finger on the half that does not turn it squeezes nothing";
    for (int a = 10; a <= 40; a += 10) fingerAt(-static_cast<float>(a));
    EXPECT_TRUE(trickle.playing);
    l.w.step(2);  // the hand rests
    EXPECT_FALSE(trickle.playing);
    fingerAt(-50);
    EXPECT_TRUE(trickle.playing);
    l.w.pointerUp();
    EXPECT_FALSE(trickle.playing);
    EXPECT_EQ(l.sounds("squeeze"), 0) << "not yet a quarter turn";
}

}  // namespace
}  // namespace dk
