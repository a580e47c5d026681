// SPDX-License-Identifier: GPL-3.0-or-later
// The level carousel, the stored progress that locks and unlocks level buttons, scene stepping
// by build index and the end panel.
#include <gtest/gtest.h>

#include "levels/fun_test_support.h"
#include "shell/level_selection.h"
#include "shell/lock_level.h"
#include "shell/mini_end.h"
#include "shell/nextlevel.h"
#include "shell/open_scene.h"
#include "shell/scene_button.h"

namespace dk {
namespace {

// Checks how a player moves between levels: paging the carousel, opening level buttons from stored
// progress, stepping through scenes in build order and showing the end panel. Each test loads a
// small JSON scene into its own FunWorld and calls the script methods directly or taps at a
// position, then reads back object state, settings and the event trace. Progress lives in the
// "level" setting, which LockLevel writes and a level button reads once at its start, so a change
// shows after the next load. A requested scene change is looked at after a further frame.
std::string carousel(int pages) {
    std::string children;
    for (int i = 0; i < pages; ++i) children += std::string(i ? "," : "") + R"({"name": "Page)" + std::to_string(i) + R"("})";
    // The sound service is part of the scene because the carousel plays an effect while it loads.
    // The two page buttons have no click action here, so most tests call the script directly and
    // one test adds the bindings itself.
    return std::string(R"({"objects": [)") + kSoundManagerObject + R"(,
      {"id": "prev", "name": "Prev", "ui": {"size": [1, 1], "button": {}}},
      {"id": "next", "name": "Next", "ui": {"size": [1, 1], "button": {}}},
      {"name": "Carousel", "children": [)" +
           children + R"(],
       "scripts": [{"class": "Level_Selection", "fields": {"PreviousButton": {"ref": "prev"}, "NextButton": {"ref": "next"}}}]}
    ]})";
}

// Holds a reference to the world and looks objects up at each call, so it keeps no pointers into
// the scene; the world must outlive it.
struct Carousel {
    explicit Carousel(FunWorld& w) : world(w) {}
    FunWorld& world;
    Level_Selection& script() { return *world.obj("Carousel").script<Level_Selection>(); }
    bool prev() { return world.obj("Prev").uiButton()->interactable; }
    bool next() { return world.obj("Next").uiButton()->interactable; }
    // One flag for each page in child order, taken from the page's own active flag, so a
    // comparison catches a second page left showing as well as a missing one.
    std::vector<bool> shown() {
        std::vector<bool> out;
        for (auto* p : world.obj("Carousel").children()) out.push_back(p->activeSelf());
        return out;
    }
};

TEST(LevelCarousel, ThreePagesStepFromTheFirstToTheLast) {
    FunWorld w;
    w.loadSceneText("hub", carousel(3));
    Carousel c(w);
    EXPECT_EQ(c.shown(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(c.prev());
    EXPECT_TRUE(c.next());
    EXPECT_EQ(w.sounds(), (std::vector<int32_t>{1}));  // played while the hub loads

    c.script().ChangeLevel(1);
    EXPECT_EQ(c.shown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(c.prev());
    EXPECT_TRUE(c.next());
    c.script().ChangeLevel(1);
    EXPECT_EQ(c.shown(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(c.prev());
    // Page 2 is the last of three, so the next button goes off while the previous one stays on.
    EXPECT_FALSE(c.next());
    EXPECT_EQ(w.sounds(), (std::vector<int32_t>{1, 1, 0, 1, 0}));  // each step: shown, then click
}

// Page 0 is the first and the last page at once, so both end conditions hold together and both
// buttons are off.
TEST(LevelCarousel, OnePageHasNowhereToGo) {
    FunWorld w;
    w.loadSceneText("hub", carousel(1));
    Carousel c(w);
    EXPECT_EQ(c.shown(), (std::vector<bool>{true}));
    EXPECT_FALSE(c.prev());
    EXPECT_FALSE(c.next());
}

TEST(LevelCarousel, AnIndexOutsideThePagesHidesEveryPage) {
    // One below the first page, one past the last (2) and one far outside. Since none of them
    // equals 0 or 2, neither end condition applies and both buttons stay usable.
    for (int index : {-1, 3, 7}) {
        SCOPED_TRACE(index);
        FunWorld w;
        w.loadSceneText("hub", carousel(3));
        Carousel c(w);
        c.script().SelectLevel(index);
        EXPECT_EQ(c.shown(), (std::vector<bool>{false, false, false}));
        EXPECT_TRUE(c.prev());
        EXPECT_TRUE(c.next());
    }
}

TEST(LevelCarousel, SelectLevelLeavesThePageCounterAlone) {
    FunWorld w;
    w.loadSceneText("hub", carousel(3));
    Carousel c(w);
    c.script().SelectLevel(2);
    // The counter is still 0, so the step gives 0 + 1 = 1. Had SelectLevel moved it to 2, the step
    // would reach 3, which is outside the pages and would hide them all.
    c.script().ChangeLevel(1);  // steps from page 0, the page last reached by a step
    EXPECT_EQ(c.shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(c.script().currentPage(), 1);
}

TEST(LevelCarousel, TheButtonsStepThroughTheirBoundArgument) {
    FunWorld w;
    std::string scene = carousel(3);
    // Rewrites a button in the scene text so that a click calls ChangeLevel with its own step, and
    // places it at x = step * 4 so that a tap can hit one button and not the other.
    auto bind = [&](const std::string& id, int step) {
        // This must match the text from carousel() character for character. If it does not, find
        // returns npos and replace throws std::out_of_range, so a change to the layout there has
        // to be repeated here.
        std::string from =
            R"("id": ")" + id + R"(", "name": ")" + (id == "prev" ? "Prev" : "Next") + R"(", "ui": {"size": [1, 1], "button": {}})";
        std::string to =
            R"("id": ")" + id + R"(", "name": ")" + (id == "prev" ? "Prev" : "Next") + R"(", "position": [)" + std::to_string(step * 4) +
            R"(, 0], "ui": {"size": [1, 1], "button": {"onClick": [{"target": {"ref": "carousel"}, "handler": "ChangeLevel", "arg": )" +
            std::to_string(step) + "}]}}";
        scene.replace(scene.find(from), from.size(), to);
    };
    bind("prev", -1);
    bind("next", 1);
    // The bindings refer to the id "carousel", which the plain scene does not define. 19 is the
    // length of the text being replaced.
    scene.replace(scene.find(R"({"name": "Carousel")"), 19, R"({"id": "carousel", "name": "Carousel")");
    w.loadSceneText("hub", scene);
    Carousel c(w);
    auto tap = [&](Vec2 p) {
        w.pointerDownAt(p);
        w.pointerUp();
    };
    tap({4, 0});
    tap({4, 0});
    EXPECT_EQ(c.shown(), (std::vector<bool>{false, false, true}));
    tap({4, 0});  // not interactable on the last page: nothing happens
    EXPECT_EQ(c.shown(), (std::vector<bool>{false, false, true}));
    // One step back from page 2 lands on page 1, which shows that the ignored tap did not move the
    // counter to 3.
    tap({-4, 0});
    EXPECT_EQ(c.shown(), (std::vector<bool>{false, true, false}));
}

// ---------------------------------------------------------------- locked and unlocked buttons
const char* kLevelButtons = R"({"objects": [
  {"name": "Menu", "scripts": [{"class": "LockLevel"}, {"class": "MiniEnd"}]},
  {"name": "CoverA", "sprite": {"image": "fun/lock_cover.svg"}, "children": [
    {"name": "ButtonA", "sprite": {"image": "fun/card_mud.svg", "enabled": false},
     "colliders": [{"type": "box", "size": [1, 1]}],
     "scripts": [{"class": "SceneButton"}, {"class": "UnlockLEvel", "fields": {"levelRequirement": REQ}}]}]}
]})";

TEST(LevelButtons, OpenExactlyWhenTheStoredLevelReachesTheRequirement) {
    struct Case {
        int stored;
        int requirement;
        bool open;
    };
    // -100 marks a case in which nothing is stored at all, as opposed to a stored 0. The pairs
    // cover a level below, equal to and above the requirement; an equal level opens the button, as
    // 2 against 2 shows.
    const Case cases[] = {
        {-100, 0, true},  // fresh install: "level" absent reads 0
        {-100, -1, true}, {-100, 1, false}, {2, 2, true}, {2, 3, false}, {5, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << k.stored << " requirement " << k.requirement);
        FunWorld w;
        if (k.stored != -100) w.settings.set("level", k.stored);
        std::string scene = kLevelButtons;
        // REQ in the scene text is a placeholder and not valid JSON, so it has to be replaced
        // before the scene is loaded.
        scene.replace(scene.find("REQ"), 3, std::to_string(k.requirement));
        w.loadSceneText("levels", scene);
        // The button compares progress with its requirement on its first frame, so the checks need
        // this step.
        w.step();
        SceneObject& button = w.obj("ButtonA");
        EXPECT_EQ(button.script<SceneButton>()->enabled(), k.open);
        EXPECT_EQ(w.obj("CoverA").sprite()->enabled, !k.open);  // the lock cover
        EXPECT_EQ(button.sprite()->enabled, k.open);
    }
}

TEST(LevelButtons, ALockedButtonTakesNoPress) {
    FunWorld w;
    std::string scene = kLevelButtons;
    // Nothing is stored, so the level reads 0 and a requirement of 1 keeps the button locked.
    scene.replace(scene.find("REQ"), 3, "1");
    // Gives the button a real action, saving a level on release, so that a press getting through
    // would leave a trace in the settings. 24 is the length of the plain script entry, and the
    // Menu object gets an id below so that the reference resolves.
    scene.replace(scene.find(R"({"class": "SceneButton"})"), 24,
                  R"({"class": "SceneButton", "fields": {"targetObject": {"ref": "menu"}, "ActionUp": "SaveLevel", "itemNumber": 4}})");
    scene.replace(scene.find(R"({"name": "Menu")"), 15, R"({"id": "menu", "name": "Menu")");
    w.loadSceneText("levels", scene);
    w.step();
    w.pointerDownAt({0, 0});
    w.pointerUp();
    // Looks for the key itself, because reading it with a default could not tell a missing value
    // from a stored one.
    EXPECT_EQ(w.settings.values.count("level"), 0u);
}

TEST(LevelProgress, SaveLevelKeepsTheLargerProgress) {
    struct Case {
        std::vector<int> saves;
        int stored;
    };
    const Case cases[] = {
        {{2}, 2},
        {{5, 2}, 5},  // replaying an early activity does not lock the later ones again
        {{2, 5}, 5},
        {{0}, 0},
    };
    for (const Case& k : cases) {
        FunWorld w;
        w.loadSceneText("levels", R"({"objects": [{"name": "Menu", "scripts": [{"class": "LockLevel"}]}]})");
        for (int s : k.saves) w.obj("Menu").script<LockLevel>()->SaveLevel(s);
        // The default of -1 lies outside the cases, so the {0} case passes only if the 0 was
        // really written.
        EXPECT_EQ(w.settings.getInt("level", -1), k.stored);
    }
}

TEST(LevelProgress, ASavedLevelOpensItsButtonAtTheNextLoad) {
    FunWorld w;
    std::string scene = kLevelButtons;
    scene.replace(scene.find("REQ"), 3, "1");
    w.loadSceneText("levels", scene);
    w.step();
    w.obj("Menu").script<LockLevel>()->SaveLevel(1);
    w.step();
    EXPECT_FALSE(w.obj("ButtonA").script<SceneButton>()->enabled());  // read once, at its start
    // Loads the same scene again in the same world, so the settings survive while the button
    // script starts afresh and reads the new level.
    w.load("levels");
    w.step();
    EXPECT_TRUE(w.obj("ButtonA").script<SceneButton>()->enabled());
}

// ---------------------------------------------------------------- scene stepping
struct Stepping : ::testing::Test {
    // Puts three identical scenes in memory and makes them the build list, so a, b and c have the
    // build indices 0, 1 and 2 that next and previous step through.
    void SetUp() override {
        for (const char* n : {"a", "b", "c"})
            w.memory.files[std::string("scenes/") + n + ".json"] =
                R"({"objects": [{"name": "Buttons", "scripts": [{"class": "nextlevel"}, {"class": "OpenScene", "fields": {"sceneName": "c"}}]}]})";
        w.engine().setBuildList({"a", "b", "c"});
    }
    nextlevel& buttons() { return *w.obj("Buttons").script<nextlevel>(); }
    FunWorld w;
};

TEST_F(Stepping, NextPreviousResetAndHomeFollowTheBuild) {
    struct Case {
        const char* from;
        void (nextlevel::*op)();
        const char* to;
        // True where there is no scene to go to: the current one must stay loaded and a message
        // must appear on stderr.
        bool staysWithNote;
    };
    const Case cases[] = {
        {"a", &nextlevel::next, "b", false},     {"b", &nextlevel::next, "c", false},
        {"c", &nextlevel::next, "c", true},                                               // no scene after the last
        {"b", &nextlevel::previous, "a", false}, {"a", &nextlevel::previous, "a", true},  // no scene before the first
        {"c", &nextlevel::home, "a", false},     {"b", &nextlevel::reset, "b", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.from) + " -> " + k.to);
        w.load(k.from);
        // Drops the event left by loading the starting scene; otherwise a case that stays put
        // would look like a reload.
        w.trace.events.clear();
        testing::internal::CaptureStderr();
        (buttons().*k.op)();
        w.step();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(w.engine().activeSceneName(), k.to);
        EXPECT_EQ(!err.empty(), k.staysWithNote) << err;
        // The scene name alone cannot tell a reset of b from doing nothing, since both end in b.
        // The trace event for a load separates the two.
        bool reloaded = std::find(w.trace.events.begin(), w.trace.events.end(), std::string("scene ") + k.to) != w.trace.events.end();
        EXPECT_EQ(reloaded, !k.staysWithNote);
    }
}

TEST_F(Stepping, NextHidesTheBannerFirst) {
    w.load("a");
    buttons().next();
    w.step();
    // Compares the whole call list, so a second hide or a different ad call during the step would
    // also fail.
    EXPECT_EQ(w.ads.calls, (std::vector<std::string>{"banner-hide"}));
    EXPECT_EQ(w.engine().activeSceneName(), "b");
}

TEST_F(Stepping, OpenSceneOpensByNameAndRefusesAnUnknownName) {
    w.load("a");
    w.obj("Buttons").script<OpenScene>()->Open();
    w.step();
    EXPECT_EQ(w.engine().activeSceneName(), "c");
    w.obj("Buttons").script<OpenScene>()->sceneName = "99Nowhere";
    testing::internal::CaptureStderr();
    w.obj("Buttons").script<OpenScene>()->Open();
    // The capture ends before the next frame, so the refusal has to be reported by Open() itself.
    // The step after it gives a wrongly requested load the chance to show.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("99Nowhere"), std::string::npos);
    w.step();
    EXPECT_EQ(w.engine().activeSceneName(), "c");
}

TEST(EndPanel, GameoverShowsThePanel) {
    FunWorld w;
    w.loadSceneText("end", R"({"objects": [
      {"id": "panel", "name": "Panel", "active": false},
      {"name": "End", "scripts": [{"class": "MiniEnd", "fields": {"panel": {"ref": "panel"}}}]}]})");
    // find() passes over inactive objects, so a null result means the panel is hidden. No frame
    // runs between the two checks, so gameover() has to show it at once.
    EXPECT_EQ(w.engine().find("Panel"), nullptr);
    w.obj("End").script<MiniEnd>()->gameover();
    EXPECT_NE(w.engine().find("Panel"), nullptr);
}

}  // namespace
}  // namespace dk
