// SPDX-License-Identifier: GPL-3.0-or-later
// The taster and the recorder ride on a finish: they start from its cue, the taster drinks (the
// emptied part of the glass grows down from the drink's top) and is happy, and the recorder puts
// what the finish shows on the shelf, once.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/register_scripts.h"
#include "platform/check.h"
#include "platform/testing/test_world.h"
#include "shelf/drink_recipe.h"
#include "shelf/taster.h"
#include "shell/game_manager.h"

namespace dk {
namespace {

// Drives the Taster and DrinkRecorder scripts from a small scene held in memory. Both watch Glass,
// and its becoming active is their cue: the bear appears, walks to its stand and drinks while the
// Level sprite grows, and the recorder builds a recipe from the children that are active. Glass
// starts inactive and each test switches it on itself. The waits in the tests follow from the
// fields here: Delay 0.5, WalkTime 0.5 and SipTime 1.0 seconds.
const char* kFinish = R"({"scene": "s", "objects": [
  {"id": "glass", "name": "Glass", "active": false, "position": [0, 0, 0], "children": [
    {"id": "fillLime", "name": "FillLime", "active": false},
    {"id": "fillLemon", "name": "FillLemon"},
    {"id": "straw", "name": "Straw"},
    {"id": "slice", "name": "Slice", "active": false},
    {"id": "level", "name": "Level", "position": [0, 1, 0],
     "sprite": {"image": "shelf/level_glass.svg", "size": [1, 0.8], "enabled": false}}]},
  {"name": "Taster", "scripts": [{"class": "Taster", "fields": {
     "Watch": [{"ref": "glass"}], "Delay": 0.5, "Bear": {"ref": "bear"}, "SipFace": {"ref": "sip"},
     "HappyFace": {"ref": "happy"}, "Hearts": {"ref": "hearts"}, "Stand": [2, -1, 0], "WalkTime": 0.5,
     "SipTime": 1.0, "Levels": [{"ref": "level"}], "SipSound": "pop", "HappySound": "cheer"}}]},
  {"id": "bear", "name": "Bear", "active": false, "position": [12, -1, 0], "children": [
    {"id": "sip", "name": "SipFace"}, {"id": "happy", "name": "HappyFace"},
    {"id": "hearts", "name": "Hearts", "particles": {"image": "shelf/heart.svg", "burst": 5, "playing": false}}]},
  {"name": "Recorder", "scripts": [{"class": "DrinkRecorder", "fields": {
     "Station": "lemonade", "Watch": [{"ref": "glass"}],
     "ChoiceFrom": [{"ref": "fillLime"}, {"ref": "fillLemon"}], "ChoiceNames": ["lime", "lemon"],
     "ToppingFrom": [{"ref": "slice"}, {"ref": "straw"}], "ToppingNames": ["slice", "straw"]}}]}
]})";

struct Finish : ::testing::Test {
    // Scripts are registered before the scene is loaded, because the scene names them by class.
    // The two steps run with Glass still inactive, so a test's setActive comes as a change.
    Finish() {
        GameManager::resetForTests();
        registerAllScripts(w.registry);
        w.loadSceneText("s", kFinish);
        w.step(2);
    }
    // The top edge is the centre plus half the scaled height: 1 + 0.8 / 2 = 1.4 at full scale. At
    // half scale the centre has to sit at 1.2 to keep that edge.
    float levelTop() {
        SceneObject& l = w.any("Level");
        return l.localPosition().y + l.sprite()->size.y * l.localScale().y / 2;
    }
    size_t count(const std::string& event) { return static_cast<size_t>(std::count(w.trace.events.begin(), w.trace.events.end(), event)); }
    TestWorld w;
};

TEST_F(Finish, TheBearComesAfterTheCueDrinksAndIsHappy) {
    w.seconds(2);
    EXPECT_FALSE(w.any("Bear").activeInWorld());  // no cue, no visit
    const float fullTop = levelTop();
    w.any("Glass").setActive(true);
    // 0.45 s is just short of Delay; the next 0.1 s passes it.
    w.seconds(0.45);
    EXPECT_FALSE(w.any("Bear").activeInWorld());
    w.seconds(0.1);
    ASSERT_TRUE(w.any("Bear").activeInWorld());
    // Now 1.1 s after the cue: the walk from x 12 to x 2 ended at about 1.0, and the sip has just
    // begun.
    w.seconds(0.55);
    EXPECT_NEAR(w.any("Bear").worldPosition().x, 2, 0.01);
    EXPECT_TRUE(w.any("SipFace").activeInWorld());
    EXPECT_FALSE(w.any("HappyFace").activeInWorld());
    SceneObject& level = w.any("Level");
    EXPECT_TRUE(level.sprite()->enabled);
    // The drink goes down: the emptied part grows from the top, whose edge stays put.
    const float early = level.localScale().y;
    EXPECT_NEAR(levelTop(), fullTop, 0.02);
    w.seconds(0.5);
    EXPECT_GT(level.localScale().y, early + 0.3f);
    EXPECT_NEAR(levelTop(), fullTop, 0.02);
    // About 2.2 s after the cue, past the sip's end at 2.0, so the level is back at the scene's
    // own size and place.
    w.seconds(0.6);
    EXPECT_NEAR(level.localScale().y, 1, 0.01);
    EXPECT_NEAR(level.localPosition().y, 1, 0.01);
    EXPECT_FALSE(w.any("SipFace").activeInWorld());
    EXPECT_TRUE(w.any("HappyFace").activeInWorld());
    EXPECT_GE(count("sound pop"), 2u);
    EXPECT_EQ(count("sound cheer"), 1u);
    w.seconds(3);
    EXPECT_EQ(count("sound cheer"), 1u);  // once a finish
}

TEST_F(Finish, TheRecorderPutsWhatTheFinishShowsOnTheShelfOnce) {
    EXPECT_TRUE(loadShelf(w.engine()).empty());
    w.any("Glass").setActive(true);
    w.step(3);
    auto drinks = loadShelf(w.engine());
    ASSERT_EQ(drinks.size(), 1u);
    // FillLemon and Straw are the active children, and each name is taken from the same index as
    // its object. The recorder is given no glass, so that stays 0.
    EXPECT_EQ(drinks[0], (DrinkRecipe{"lemonade", "lemon", 0, {"straw"}}));
    // Switching Glass off and on gives a second cue in the same scene, which must not add a second
    // drink.
    w.any("Glass").setActive(false);
    w.step(1);
    w.any("Glass").setActive(true);
    w.step(3);
    EXPECT_EQ(loadShelf(w.engine()).size(), 1u);
}

TEST_F(Finish, AFinishWhoseChoiceCannotBeToldStoresNothingAndSaysWhy) {
    // With both fills inactive no entry of ChoiceFrom matches.
    w.any("FillLemon").setActive(false);
    resetCheckFailures();
    setCheckQuiet(true);
    w.any("Glass").setActive(true);
    w.step(3);
    setCheckQuiet(false);
    EXPECT_EQ(checkFailures(), 1);
    EXPECT_NE(lastCheckFailure().find("no drink to record for 'lemonade'"), std::string::npos);
    EXPECT_TRUE(loadShelf(w.engine()).empty());
    // Clears the expected failure, so that it does not count in a later test.
    resetCheckFailures();
}

}  // namespace
}  // namespace dk
