// SPDX-License-Identifier: GPL-3.0-or-later
// Scene flow: the scene button's message contract, the selection screen and the loading
// screen's timeline, on the real shell scenes where they can be.
#include <gtest/gtest.h>

#include "shell/scene_button.h"
#include "shell_world.h"

namespace dk {
namespace {

using test::ShellWorld;

// Records every message it gets, with the argument exactly as it came.
struct Receiver : Script {
    // Kept in arrival order, so with one tap recorded got[0] is the press message and got[1] the
    // release message.
    std::vector<std::pair<std::string, HandlerArg>> got;
};
}  // namespace
}  // namespace dk
DK_SCRIPT_NAME(dk::Receiver);

namespace dk {
namespace {

// Builds the script class by hand and gives it one recording handler per message name. SetUp calls
// this before loading kButtons, because the first object there names the "Receiver" class.
void addReceiver(ScriptRegistry& registry) {
    ScriptClass cls = ClassBuilder<Receiver>("Receiver").build();
    // The handler captures the name as a plain pointer. That stays valid after the loop because it
    // points at a string literal, which lives as long as the program.
    for (const char* name : {"Press", "SaveLevel"})
        cls.handlers.push_back(HandlerInfo{
            name, ArgKind::Int, false, [name](Script& s, const HandlerArg& a) { static_cast<Receiver&>(s).got.emplace_back(name, a); }});
    registry.add(std::move(cls));
}

// Each button differs from "Level" in one respect that matters: "Plain" has no itemNumber,
// "NoTarget" no targetObject, "NoDown" no ActionDown, and "Off" is disabled. The reference "r" is
// the target's id, while the tests look it up by its name, "Target".
const char* kButtons = R"({"objects": [
  {"id": "r", "name": "Target", "scripts": [{"class": "Receiver"}]},
  {"name": "Level", "position": [-4, 0], "colliders": [{"type": "box", "size": [2, 2], "trigger": true}],
   "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "r"}, "ActionDown": "Press", "ActionUp": "SaveLevel", "itemNumber": 3}}]},
  {"name": "Plain", "position": [0, 0], "colliders": [{"type": "box", "size": [2, 2], "trigger": true}],
   "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "r"}, "ActionDown": "Press", "ActionUp": "SaveLevel"}}]},
  {"name": "NoTarget", "position": [4, 0], "colliders": [{"type": "box", "size": [2, 2], "trigger": true}],
   "scripts": [{"class": "SceneButton", "fields": {"ActionDown": "Press"}}]},
  {"name": "NoDown", "position": [4, 3], "colliders": [{"type": "box", "size": [2, 2], "trigger": true}],
   "scripts": [{"class": "SceneButton", "fields": {"targetObject": {"ref": "r"}, "ActionUp": "SaveLevel"}}]},
  {"name": "Off", "position": [-4, 3], "colliders": [{"type": "box", "size": [2, 2], "trigger": true}],
   "scripts": [{"class": "SceneButton", "enabled": false, "fields": {"targetObject": {"ref": "r"}, "ActionDown": "Press"}}]}
]})";

class SceneButtons : public ::testing::Test {
protected:
    void SetUp() override {
        addReceiver(w.registry);
        w.loadSceneText("buttons", kButtons);
        w.step();
    }
    // Looks the script up afresh at each call and does not check for null, so it may only be used
    // while the kButtons scene is loaded.
    Receiver& receiver() { return *w.obj("Target").script<Receiver>(); }
    ShellWorld w;
};

// HandlerArg is a variant whose empty state is std::monostate. A button without itemNumber must
// therefore send "no argument", which is not the same as sending the number 0.
TEST_F(SceneButtons, ReleaseOverTheButtonSendsActionUpWithItsItemNumberOrNoArgument) {
    struct Case {
        const char* button;
        HandlerArg expected;
    };
    for (const Case& c : {Case{"Level", HandlerArg(int32_t{3})}, Case{"Plain", HandlerArg()}}) {
        // Both cases share one world, so the messages of the first tap have to go before the
        // second. Otherwise "Plain" would be checked against a list of four.
        receiver().got.clear();
        w.tap(c.button);
        ASSERT_EQ(receiver().got.size(), 2u) << c.button;
        EXPECT_EQ(receiver().got[0].first, "Press");
        EXPECT_TRUE(std::holds_alternative<std::monostate>(receiver().got[0].second)) << "ActionDown carries no argument";
        EXPECT_EQ(receiver().got[1].first, "SaveLevel");
        EXPECT_EQ(receiver().got[1].second, c.expected) << c.button;
        // Checked after the release: gm still points at the button that was tapped.
        EXPECT_EQ(GameManager::Instance().gm.get(), &w.obj(c.button));
    }
}

TEST_F(SceneButtons, PressSlideOffAndReleaseSendsOnlyActionDown) {
    w.pointerDownAt({-4, 0});
    // gm is already set here, while the pointer is still down, so it is the press and not the
    // release that sets it.
    EXPECT_EQ(GameManager::Instance().gm.get(), &w.obj("Level"));
    w.pointerMoveTo({-1, 0});  // onto another button: still no message
    w.pointerMoveTo({-7, 2});
    w.pointerUp();
    // One entry covers both halves of the rule: "Level" sends no release message once the pointer
    // has left it, and "Plain", which the pointer crossed, sends nothing either.
    ASSERT_EQ(receiver().got.size(), 1u);
    EXPECT_EQ(receiver().got[0].first, "Press");
}

TEST_F(SceneButtons, APressThatSendsNothingLeavesGmAtTheButtonBefore) {
    w.tap("Plain");
    // The address can be compared throughout the test because no scene is loaded in between.
    SceneObject* plain = &w.obj("Plain");
    for (const char* silent : {"NoTarget", "NoDown", "Off"}) {
        w.tap(silent);
        EXPECT_EQ(GameManager::Instance().gm.get(), plain) << silent;
    }
    // NoDown still sends its release; the switched-off button sends nothing at all.
    ASSERT_EQ(receiver().got.size(), 3u);
    // The count runs: "Plain" adds two messages, "NoTarget" none, "NoDown" one and "Off" none,
    // which makes three. Index 2 is therefore the release of "NoDown".
    EXPECT_EQ(receiver().got[2].first, "SaveLevel");
}

TEST_F(SceneButtons, AfterASceneChangeGmHoldsNoLiveObject) {
    w.tap("Plain");
    // Shows that gm was set before the scene change; without this the last check would also pass
    // if the tap had done nothing.
    ASSERT_TRUE(GameManager::Instance().gm);
    w.load("02Selection");
    EXPECT_FALSE(GameManager::Instance().gm);
}

// Taps the real pictures, so this covers the whole way from the on-screen point to the scene that
// opens. Each case gets its own world because a tap leaves the selection screen.
TEST(Selection, EachPictureOpensTheStationItShows) {
    struct Case {
        const char* picture;
        const char* station;
    };
    for (const Case& c : {Case{"PickMilkShake", "03MakeMilkShake"}, Case{"PickJuice", "04MakeJuice"},
                          Case{"PickFruitBoard", "06FruitBoard"}, Case{"PickFunCorner", "05FunCorner"}, Case{"HomeButton", "01MainMenu"}}) {
        ShellWorld w;
        w.load("02Selection");
        w.step();
        w.tap(c.picture);
        w.step();
        EXPECT_EQ(w.engine().activeSceneName(), c.station) << c.picture;
    }
}

// Sends the message straight to the menu script, past the pictures. Read with the test above:
// tapping "PickMilkShake" arrives at 03MakeMilkShake, but the handler SelectMilkShake opens
// 04MakeJuice. Handler targets and picture wiring must therefore be changed together.
TEST(Selection, TheHandlersAreSwappedAsTheirNamesSay) {
    struct Case {
        const char* handler;
        const char* station;
    };
    for (const Case& c : {Case{"SelectMilkShake", "04MakeJuice"}, Case{"SelectJuice", "03MakeMilkShake"}}) {
        ShellWorld w;
        w.load("02Selection");
        w.engine().sendToScripts(w.obj("SelectionMenu"), c.handler);
        w.step();
        EXPECT_EQ(w.engine().activeSceneName(), c.station) << c.handler;
    }
}

TEST(Selection, BackKeyGoesHomeWithAClick) {
    ShellWorld w;
    w.settings.values["accept"] = 1;
    w.load("01MainMenu");
    w.step();
    // The menu was loaded first so that its sound service, which lives on across scene loads, is
    // there to play the click.
    w.load("02Selection");
    w.step();
    // Drops what loading the two scenes traced, so the count below holds only the click of the
    // back key.
    w.trace.events.clear();
    w.pressKey(keys::Back);
    w.step();
    EXPECT_EQ(w.engine().activeSceneName(), "01MainMenu");
    EXPECT_EQ(w.traced("sound click"), 1);
}

// The back key goes up a level unless something that holds it shows; a held press is not
// kept for later.
TEST(BackKey, GoesUpUnlessAnActiveObjectHoldsIt) {
    // The tag sits on a child of "Overlay", so the holder's own switch and its parent's can be set
    // independently. The key is held only when both are on.
    const char* scene = R"({"objects": [
      {"name": "Screen", "scripts": [{"class": "BackKeyScene", "fields": {"sceneName": "02Selection"}}]},
      {"name": "Overlay", "active": false, "children": [{"name": "Holder", "tag": "HoldsBackKey"}]}
    ]})";
    struct Case {
        const char* what;
        bool overlayOn, holderOn;
        bool goesUp;
    };
    for (const Case& c : {Case{"nothing holds it", false, true, true}, Case{"the holder shows", true, true, false},
                          Case{"the holder is off", true, false, true}, Case{"its parent is off", false, true, true}}) {
        ShellWorld w;
        w.loadSceneText("screen", scene);
        w.step();
        // Walks all objects because the engine's find returns only active ones, and "Overlay"
        // starts switched off. A missing name throws, which ends the test before a null pointer
        // can be used.
        auto named = [&](const std::string& name) {
            for (SceneObject* o : w.engine().allObjects())
                if (o->name() == name) return o;
            throw std::runtime_error("no object " + name);
        };
        named("Holder")->setActive(c.holderOn);
        named("Overlay")->setActive(c.overlayOn);
        w.pressKey(keys::Back);
        w.step();
        EXPECT_EQ(w.engine().activeSceneName(), c.goesUp ? "02Selection" : "screen") << c.what;
        if (!c.goesUp) {
            // With the holder gone, half a second gives a remembered press about 30 frames in
            // which to act. The scene must still be the same afterwards.
            named("Overlay")->setActive(false);
            w.seconds(0.5);
            EXPECT_EQ(w.engine().activeSceneName(), "screen") << c.what << ": the held press is gone";
            // Shows that the key works again once nothing holds it, so the earlier silence came
            // from the holder.
            w.pressKey(keys::Back);
            w.step();
            EXPECT_EQ(w.engine().activeSceneName(), "02Selection") << c.what << ": the next press goes up";
        }
    }
}

TEST(Selection, APictureTakesNoPressWhereTheChildMissesIt) {
    ShellWorld w;
    w.load("02Selection");
    w.step();
    w.pointerDownAt({0, 0.45f});  // the gap between the two pictures
    w.pointerUp();
    // The step matters although nothing should happen: it gives a scene change asked for by the
    // press the chance to show.
    w.step();
    EXPECT_EQ(w.engine().activeSceneName(), "02Selection");
}

// The loading screen of the main menu, opened by the play button.
class LoadingScreen : public ::testing::Test {
protected:
    void SetUp() override {
        w.settings.values["accept"] = 1;  // no consent panel in the way
        w.load("01MainMenu");
        w.step();
        // The tap starts the loading screen's timeline. No step follows, so a test that reads the
        // engine time first thing counts from the tap itself.
        w.tap("PlayButton");
    }
    ShellWorld w;
};

TEST_F(LoadingScreen, AdBreakAt1_5sInterstitialAt2sNextButtonAt3s) {
    ASSERT_TRUE(w.active("LoadingScreen"));
    EXPECT_FALSE(w.active("AdsBreak"));
    EXPECT_FALSE(w.active("NextButton"));
    double t0 = w.engine().time();
    // -1 stands for "not seen yet". Each value is written once, on the first frame its condition
    // holds.
    double breakAt = -1, adAt = -1, nextAt = -1, breakGone = -1;
    // Four seconds at 60 steps a second, one second more than the last event needs.
    for (int i = 0; i < 4 * 60; ++i) {
        w.step();
        double t = w.engine().time() - t0;
        if (breakAt < 0 && w.active("AdsBreak")) breakAt = t;
        if (adAt < 0 && w.adCalls("interstitial") == 1) adAt = t;
        if (nextAt < 0 && w.active("NextButton")) nextAt = t;
        // Waits for breakAt first, because the overlay is also off before it appears and would
        // otherwise count as gone on the first frame.
        if (breakAt > 0 && breakGone < 0 && !w.active("AdsBreak")) breakGone = t;
    }
    // On the frame each is due: the overlay counts its 0.5 s from the moment the loading
    // screen's delayed call switches it on, not from the frame after.
    const double frame = 1.0 / 60;
    // Half a frame is about 0.008 s and a whole one about 0.017 s, so an event that comes a single
    // frame early or late fails.
    EXPECT_NEAR(breakAt, 1.5, frame / 2);
    EXPECT_NEAR(adAt, 2.0, frame / 2);
    EXPECT_NEAR(nextAt, 3.0, frame / 2);
    // Also catches an overlay that never goes away: breakGone would still be -1, which is below
    // adAt.
    EXPECT_GT(breakGone, adAt) << "the card's animation takes the overlay down after the ad call";
    EXPECT_LT(breakGone, nextAt);
    EXPECT_EQ(w.logged("InterstitialCalled"), 1);
    EXPECT_EQ(w.adCalls("interstitial"), 1);
}

TEST_F(LoadingScreen, NextButtonLeadsToTheSelectionScreen) {
    // The button appears at 3.0 s; the extra 0.1 s is six frames of margin.
    w.seconds(3.1);
    w.tap("NextButton");
    w.step();
    EXPECT_EQ(w.engine().activeSceneName(), "02Selection");
}

TEST_F(LoadingScreen, TheOverlaySwitchedOnAgainAsksForNoSecondInterstitial) {
    w.seconds(3.1);
    ASSERT_EQ(w.adCalls("interstitial"), 1);
    // Reached through the script's own reference, because the overlay is switched off again by now
    // and a search by name finds only active objects.
    SceneObject* overlay = w.engine().get(w.obj("LoadingScreen").script<LoadingAnimationOperations>()->AdsBreak.id());
    ASSERT_NE(overlay, nullptr);
    ASSERT_FALSE(overlay->activeSelf());
    overlay->setActive(true);
    // Far longer than the 0.5 s the overlay counts before its ad call, so a second request would
    // have shown up by now.
    w.seconds(3);
    EXPECT_EQ(w.adCalls("interstitial"), 1);
    EXPECT_EQ(w.logged("InterstitialCalled"), 1);
}

TEST_F(LoadingScreen, DelayedCallsDueAfterTheSceneIsLeftDoNotRun) {
    // Leaves before the first delayed call, due at 1.5 s. The four seconds that follow run past
    // every due time of the timeline, so a call that outlived its scene would be counted.
    w.seconds(0.5);
    w.load("02Selection");
    w.seconds(4);
    EXPECT_EQ(w.adCalls("interstitial"), 0);
    EXPECT_EQ(w.logged("InterstitialCalled"), 0);
}

TEST(LoadingScreenSceneLoad, LoadsLevelToLoadOrElseTheSelectionScreen) {
    struct Case {
        const char* levelToLoad;
        const char* expected;
    };
    for (const Case& c : {Case{"", "02Selection"}, Case{"05FunCorner", "05FunCorner"}}) {
        ShellWorld w;
        w.load("01MainMenu");
        // LevelToLoad is static and outlives a world. The value does not leak into the next case
        // because ShellWorld resets the shell's state when it is built and when it is destroyed.
        LoadingAnimationOperations::LevelToLoad = c.levelToLoad;
        // The loading screen is still switched off, so it is taken from the target of the play
        // button's first click action. Sending "SceneLoad" to it directly skips the three-second
        // timeline.
        SceneObject* loading = w.engine().get(w.obj("PlayButton").uiButton()->onClick[0].target);
        ASSERT_NE(loading, nullptr);
        w.engine().sendToScripts(*loading, "SceneLoad");
        w.step();
        EXPECT_EQ(w.engine().activeSceneName(), c.expected);
    }
}

}  // namespace
}  // namespace dk
