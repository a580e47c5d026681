// SPDX-License-Identifier: GPL-3.0-or-later
// The fun corner's real scenes: they load and run, the hub's locks follow the stored progress,
// and the progress outlives a restart of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "levels/fun_test_support.h"
#include "platform/check.h"
#include "platform/file_settings_store.h"
#include "shell/level_selection.h"
#include "shell/scene_button.h"
#include "side/remove_mud.h"

namespace dk {
namespace {

const char* kAssets = DK_SOURCE_DIR "/assets";

SceneObject* anyNamed(Engine& e, const std::string& name) {
    for (SceneObject* o : e.allObjects())
        if (o->name() == name) return o;
    return nullptr;
}

TEST(FunScenes, EachLoadsAndRunsWithoutAFault) {
    for (const char* scene : {"05FunCorner", "07MudCleaning", "08ItemHunt", "09FruitSlicing"}) {
        SCOPED_TRACE(scene);
        TestWorld real(kAssets);
        registerAllScripts(real.registry);
        int before = checkFailures();
        real.load(scene);
        real.seconds(6);
        EXPECT_EQ(checkFailures(), before);
    }
}

// Which level buttons of the hub work, page by page, for a stored progress.
std::vector<bool> openButtons(TestWorld& w) {
    std::vector<bool> open;
    Level_Selection& carousel = *w.obj("LevelSelection").script<Level_Selection>();
    for (const char* key : {"FruitBoard", "MudCleaning", "ItemHunt", "FruitSlicing"}) {
        w.step();  // a level button reads the progress on its first frame shown
        SceneObject& button = w.obj(std::string(key) + "Button");
        bool on = button.script<SceneButton>()->enabled();
        EXPECT_EQ(button.sprite()->enabled, on) << key;
        EXPECT_EQ(button.parent()->sprite()->enabled, !on) << key;  // the lock cover
        open.push_back(on);
        carousel.ChangeLevel(1);
    }
    return open;
}

TEST(FunScenes, TheHubOpensEachActivityOnceTheOneBeforeIsDone) {
    struct Case {
        int stored;
        std::vector<bool> open;
    };
    const Case cases[] = {
        {-1, {true, true, false, false}},  // a fresh install: the fruit board and the mud cleaning
        {1, {true, true, true, false}},    // mud cleaning done
        {2, {true, true, true, true}},     // item hunt done
        {3, {true, true, true, true}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored);
        TestWorld w(kAssets);
        registerAllScripts(w.registry);
        if (k.stored >= 0) w.settings.set("level", k.stored);
        w.load("05FunCorner");
        EXPECT_EQ(openButtons(w), k.open);
    }
}

struct Restart : ::testing::Test {
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("dk-fun-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        registerAllScripts(registry);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    /// A fresh run of the game on the same data folder.
    Engine& run() {
        engine.reset();
        store = std::make_unique<FileSettingsStore>(dir.string());
        EngineServices s;
        s.settings = store.get();
        engine = std::make_unique<Engine>(registry, assets, s);
        engine->loadBuildList();
        return *engine;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(InputState{});
    }
    /// Plays a level's end: the object its activity shows when it is done.
    void finish(const std::string& scene, const std::string& endObject) {
        std::string error;
        ASSERT_TRUE(engine->loadSceneNow(scene, &error)) << error;
        frames(1);
        SceneObject* end = anyNamed(*engine, endObject);
        ASSERT_NE(end, nullptr);
        end->setActive(true);
        frames(200);  // the panel at 0.8 s, the stars from 1.3 s, one every 0.5 s
        ASSERT_NE(engine->find("EndPanel"), nullptr);
        ASSERT_NE(engine->find("RewardStar2"), nullptr);
    }
    std::filesystem::path dir;
    ScriptRegistry registry;
    DirectoryAssets assets{kAssets};
    std::unique_ptr<FileSettingsStore> store;
    std::unique_ptr<Engine> engine;
};

TEST_F(Restart, ProgressAndItsLocksOutliveARestart) {
    run();
    finish("07MudCleaning", "NextBtnMenu");
    finish("08ItemHunt", "NextBtn");
    EXPECT_EQ(store->getInt("level", 0), 2);

    run();  // the game starts again
    EXPECT_EQ(engine->storedInt("level", 0), 2);
    finish("07MudCleaning", "NextBtnMenu");  // replaying the first activity keeps the progress
    EXPECT_EQ(store->getInt("level", 0), 2);

    run();
    std::string error;
    ASSERT_TRUE(engine->loadSceneNow("05FunCorner", &error)) << error;
    Level_Selection& carousel = *engine->find("LevelSelection")->script<Level_Selection>();
    carousel.ChangeLevel(2);
    frames(1);
    EXPECT_TRUE(engine->find("ItemHuntButton")->script<SceneButton>()->enabled());
    carousel.ChangeLevel(1);
    frames(1);
    EXPECT_TRUE(engine->find("FruitSlicingButton")->script<SceneButton>()->enabled());
}

TEST(FunScenes, TheHuntCompletesWithOneChimeAndTheRewardFollows) {
    TestWorld w(kAssets);
    registerAllScripts(w.registry);
    SoundManager::resetForTests();
    w.load("01MainMenu");  // the sound service comes from the menu and stays
    w.step();
    w.load("08ItemHunt");
    w.step();
    std::vector<SceneObject*> finds;
    for (SceneObject* o : w.engine().allObjects())
        if (o->name().rfind("Find", 0) == 0) finds.push_back(o);
    ASSERT_EQ(finds.size(), 16u);
    w.trace.events.clear();
    for (SceneObject* f : finds) {
        w.pointerDownAt(f->worldPosition().xy());
        w.pointerUp();
    }
    EXPECT_EQ(w.obj("FoundCount").uiText()->text, "16");
    w.seconds(6);
    EXPECT_EQ(std::count(w.trace.events.begin(), w.trace.events.end(), "sound complete"), 1);
    EXPECT_EQ(std::count(w.trace.events.begin(), w.trace.events.end(), "sound select"), 16 + 3);  // finds, then stars
    EXPECT_NE(w.engine().find("EndPanel"), nullptr);
    EXPECT_EQ(w.settings.getInt("level", 0), 2);
}

TEST(FunScenes, TheMudBrushLeavesForGoodAtTheEnd) {
    TestWorld w(kAssets);
    registerAllScripts(w.registry);
    w.load("07MudCleaning");
    w.step();
    Vec2 home = w.obj("Brush").worldPosition().xy();
    w.pointerDownAt(home);
    for (const char* spot : {"MudSpot1", "MudSpot2", "MudSpot3"}) {
        w.pointerMoveTo(w.obj(spot).worldPosition().xy());
        w.seconds(2.6);
        EXPECT_TRUE(w.obj("Brush").audio()->isPlaying());  // the scrub loop while it scrubs
    }
    w.pointerUp();  // the brush slides home, off the last spot
    w.seconds(2);
    EXPECT_EQ(RemoveMud::MudCleanCount, 4);
    EXPECT_NEAR(w.obj("Brush").worldPosition().x, -10, 0.01);
    EXPECT_FALSE(w.obj("Brush").audio()->isPlaying());
    w.pointerDownAt({-8.5, home.y});  // wherever a child taps now, the brush stays gone
    w.pointerUp();
    w.seconds(1);
    EXPECT_NEAR(w.obj("Brush").worldPosition().x, -10, 0.01);
}

}  // namespace
}  // namespace dk
