// SPDX-License-Identifier: GPL-3.0-or-later
// The ad-break scripts on small overlays: when each asks for an ad, what it takes down, and
// that an overlay shown again within its scene asks for nothing more.
#include <gtest/gtest.h>

#include "shell_world.h"

namespace dk {
namespace {

using test::ShellWorld;

// Both overlays start inactive, so their timing begins when a test switches them on. The three
// pressable boxes are 1 wide and 3 apart, so a tap reaches one of them. Jelly and Plain run the
// same script and differ in tag.
const char* kOverlays = R"({"objects": [
  {"name": "AdvertOverlay", "active": false, "scripts": [{"class": "ShowAdvertisement"}]},
  {"name": "BarOverlay", "active": false, "children": [
    {"name": "BarHolder", "children": [{"name": "Bar", "scripts": [{"class": "LoadingBar"}]}]}]},
  {"name": "Jelly", "tag": "jally", "position": [-3, 0], "colliders": [{"type": "box", "size": [1, 1], "trigger": true}],
   "scripts": [{"class": "AdTest"}]},
  {"name": "Plain", "tag": "other", "position": [0, 0], "colliders": [{"type": "box", "size": [1, 1], "trigger": true}],
   "scripts": [{"class": "AdTest"}]},
  {"name": "AdButton", "position": [3, 0], "colliders": [{"type": "box", "size": [1, 1], "trigger": true}],
   "scripts": [{"class": "ShowAD"}, {"class": "AdsManager"}]}
]})";

class AdBreaks : public ::testing::Test {
protected:
    void SetUp() override { w.loadSceneText("ads", kOverlays); }
    // Searches the top-level objects only. A wrong name throws, which gtest reports as a failure
    // of that test.
    SceneObject& root(const std::string& name) {
        for (SceneObject* o : w.engine().roots())
            if (o->name() == name) return *o;
        throw std::runtime_error("no root " + name);
    }
    ShellWorld w;
};

TEST_F(AdBreaks, ShowAdvertisementAsksAt2sAndTakesItselfDownAt3sOncePerScene) {
    SceneObject& overlay = root("AdvertOverlay");
    overlay.setActive(true);
    // One frame for the newly active script to start before time is measured.
    w.step();
    // The waits add up to 1.9, 2.1 and 3.1 s, just before and after the ad at 2 s and past the
    // take-down at 3 s.
    w.seconds(1.9);
    EXPECT_EQ(w.adCalls("interstitial"), 0);
    w.seconds(0.2);
    EXPECT_EQ(w.adCalls("interstitial"), 1);
    EXPECT_EQ(w.logged("ad called"), 1);
    EXPECT_TRUE(overlay.activeSelf());
    w.seconds(1.0);
    EXPECT_FALSE(overlay.activeSelf());

    // Shown again without reloading the scene. Four seconds would cover both moments, yet the ad
    // count stays at 1.
    overlay.setActive(true);
    w.seconds(4);
    EXPECT_EQ(w.adCalls("interstitial"), 1);
    EXPECT_TRUE(overlay.activeSelf()) << "no second take-down either";
}

TEST_F(AdBreaks, LoadingBarLogsAt1_5sWithoutAnAdAndItsEndTakesDownItsGrandparent) {
    SceneObject& overlay = root("BarOverlay");
    overlay.setActive(true);
    w.step();
    // 1.45 s and then 1.55 s bracket the log line at 1.5 s.
    w.seconds(1.45);
    EXPECT_EQ(w.logged("InterstitialCalled"), 0);
    w.seconds(0.1);
    EXPECT_EQ(w.logged("InterstitialCalled"), 1);
    EXPECT_TRUE(w.ads.calls.empty());
    // Sent by hand in place of a real animation's end. From Bar the script goes up past BarHolder
    // to BarOverlay.
    w.engine().sendToScripts(w.obj("Bar"), "EndAnim");
    EXPECT_FALSE(overlay.activeSelf());
    // activeSelf is the object's own flag, so it stays true under a switched-off parent.
    EXPECT_TRUE(w.engine().get(overlay.child(0)->id())->activeSelf()) << "only the grandparent is switched off";
}

TEST_F(AdBreaks, PressedAdScriptsOnlyLog) {
    struct Case {
        const char* object;
        const char* line;
    };
    for (const Case& c : {Case{"Jelly", "Hey"}, Case{"Plain", "Hello"}, Case{"AdButton", "InterstitialCalled"}}) {
        // Emptied for each press, so the comparison proves exactly one line per tap, even for
        // AdButton, which carries two scripts.
        w.log.lines.clear();
        w.tap(c.object);
        EXPECT_EQ(w.log.lines, std::vector<std::string>{c.line}) << c.object;
    }
    EXPECT_TRUE(w.ads.calls.empty());
}

}  // namespace
}  // namespace dk
