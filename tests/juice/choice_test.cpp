// SPDX-License-Identifier: GPL-3.0-or-later
// The fruit and glass screens: each button records its code and swaps the screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/register_scripts.h"
#include "platform/testing/test_world.h"
#include "shell/game_manager.h"

namespace dk {
namespace {

// Fruit and Glass each refer to themselves as the screen to hide and to the next screen to show.
// The targets start inactive, so a later active state can only come from the handler. Broken
// carries both scripts with no fields, which leaves their references unset.
const char* kScreens = R"({"objects": [
  {"id": "fruit", "name": "Fruit", "scripts": [{"class": "JuiceSelections", "fields": {"JuicerMaking": {"ref": "juicer"}, "SelectionScreen": {"ref": "fruit"}}}]},
  {"id": "juicer", "name": "Juicer", "active": false},
  {"id": "glass", "name": "Glass", "active": false, "scripts": [{"class": "GlassSelection", "fields": {"GlassDecoration": {"ref": "deco"}, "SelectGlass": {"ref": "glass"}}}]},
  {"id": "deco", "name": "Deco", "active": false},
  {"name": "Broken", "scripts": [{"class": "JuiceSelections"}, {"class": "GlassSelection"}]}
]})";

// The chosen codes live in the GameManager singleton, which outlasts the world, so it is reset
// before each new world and again after the test.
class Choice : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    /// A new engine on the scene, for each case of a table.
    void fresh() {
        GameManager::resetForTests();
        m_world = std::make_unique<TestWorld>();
        TestWorld& world = *m_world;
        // The scene names its scripts by class, so the classes are registered before the text is
        // loaded.
        registerAllScripts(world.registry);
        world.loadSceneText("screens", kScreens);
        world.step();
    }
    void TearDown() override { GameManager::resetForTests(); }
    // Reaches inactive objects too, which the tests need to look at a screen that is hidden.
    SceneObject& any(const std::string& name) { return world().any(name); }
    TestWorld& world() { return *m_world; }
    std::unique_ptr<TestWorld> m_world;
};

TEST_F(Choice, FruitButtonsRecordTheFruitAndShowTheJuicer) {
    struct Case {
        const char* handler;
        int32_t code;
    };
    // Handlers are found by these strings, so the spelling must match the script's exactly.
    for (Case c : {Case{"SelectwaterMelon", 1}, Case{"SelectOrange", 2}, Case{"SelectBannana", 3}, Case{"SelectApple", 4}}) {
        // Each case hides Fruit and shows Juicer; without a new scene the next case would find
        // them already swapped and prove nothing.
        fresh();
        GameManager::Instance().JuiceToMake = 9;  // a previous visit's choice is overwritten
        world().engine().sendToScripts(any("Fruit"), c.handler);
        EXPECT_EQ(GameManager::Instance().JuiceToMake, c.code) << c.handler;
        EXPECT_TRUE(any("Juicer").activeSelf()) << c.handler;
        EXPECT_FALSE(any("Fruit").activeSelf()) << c.handler;
        EXPECT_EQ(GameManager::Instance().GlassNo, 0);
    }
}

TEST_F(Choice, GlassButtonsRecordTheGlassAndShowTheDecoration) {
    for (int32_t n = 1; n <= 4; ++n) {
        fresh();
        GameManager::Instance().JuiceToMake = 2;
        // Glass is inactive in kScreens; turning it on makes the later check show that the handler
        // hid it.
        any("Glass").setActive(true);
        world().engine().sendToScripts(any("Glass"), "Glass" + std::to_string(n));
        EXPECT_EQ(GameManager::Instance().GlassNo, n);
        EXPECT_TRUE(any("Deco").activeSelf());
        EXPECT_FALSE(any("Glass").activeSelf());
        EXPECT_EQ(GameManager::Instance().JuiceToMake, 2) << "the fruit stays as chosen";
    }
}

// Both messages go to the one object that holds both scripts. Each code must still be recorded
// though there is no screen to swap, and the separate Fruit screen must stay as it was.
TEST_F(Choice, ScreensNotSetInTheSceneOnlyRecordTheCode) {
    world().engine().sendToScripts(any("Broken"), "SelectApple");
    world().engine().sendToScripts(any("Broken"), "Glass3");
    EXPECT_EQ(GameManager::Instance().JuiceToMake, 4);
    EXPECT_EQ(GameManager::Instance().GlassNo, 3);
    EXPECT_TRUE(any("Fruit").activeSelf());
}

}  // namespace
}  // namespace dk
