// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu on its real scene: the banner, the one-time consent panel, the back key and
// the exit panel, the link buttons, and that panels keep presses off the menu behind them.
#include <gtest/gtest.h>

#include "shell_world.h"

namespace dk {
namespace {

using test::ShellWorld;

// Plays the real 01MainMenu scene through ShellWorld with taps and key presses, then reads the
// outcome from the panels, the stored settings, the ad calls and the event trace. Stored consent
// has to be set before start, because the scene decides then whether the consent panel comes up.
// Tests of the menu itself store "accept" as 1 first, since that panel would keep their presses
// off the buttons. Where clicks are counted, the trace is cleared once the part under test begins.
class MainMenuTest : public ::testing::Test {
protected:
    // The world is a parameter, so that a test can also start a second one as a later run or a
    // variant.
    void start(ShellWorld& world) {
        world.load("01MainMenu");
        world.step();
    }
    ShellWorld w;
};

TEST_F(MainMenuTest, StartPutsTheBannerUpAtTheBottom) {
    start(w);
    // The whole list is compared, so both the order and the absence of further calls matter: the
    // banner is hidden once before it is shown.
    EXPECT_EQ(w.ads.calls, (std::vector<std::string>{"init", "banner-hide", "banner-show"}));
}

TEST_F(MainMenuTest, FirstRunShowsConsentAcceptKeepsItUpThenItsAnimationHidesItAndLaterRunsSkipIt) {
    start(w);
    ASSERT_TRUE(w.active("PolicyPanel"));
    w.seconds(0.4);  // the card's pop-in
    w.trace.events.clear();
    w.tap("PolicyAcceptButton");
    // The accept handler leaves the panel up with a double click; consent is stored at once.
    EXPECT_TRUE(w.active("PolicyPanel"));
    EXPECT_EQ(w.settings.values["accept"], 1);
    EXPECT_EQ(w.traced("sound click"), 2);
    // secondsUntil returns -1 if the panel never goes, which the lower bound below catches too.
    double gone = w.secondsUntil([&] { return !w.active("PolicyPanel"); }, 2);
    EXPECT_GT(gone, 0.2) << "the hide animation plays first";
    EXPECT_LT(gone, 0.5);
    EXPECT_EQ(w.traced("sound click"), 2) << "PolicyTick plays no sound";

    // A new ShellWorld resets the process-wide shell state and takes over only the stored values,
    // so the consent can come from nowhere else. The reset reaches w's state as well, so w is not
    // driven after this.
    ShellWorld next;
    next.carrySettingsFrom(w);
    start(next);
    EXPECT_FALSE(next.active("PolicyPanel"));
}

TEST_F(MainMenuTest, StartShowsThePanelOnlyWithoutConsentWhateverTheScene) {
    struct Case {
        std::optional<int> accept;
        bool activeInScene;
        bool shown;
    };
    // An absent value or 0 counts as no consent, and any of the non-zero values here, 7 as well as
    // 1, as consent. With the value absent, the start shows a panel the scene has inactive and
    // hides one it has active.
    for (const Case& c : {Case{std::nullopt, false, true}, Case{std::nullopt, true, false}, Case{0, false, true}, Case{1, true, false},
                          Case{1, false, false}, Case{7, true, false}}) {
        ShellWorld world;
        if (c.accept) world.settings.values["accept"] = *c.accept;
        // The edit changes the copy in memory and has to come before start, which loads it.
        world.editScene("01MainMenu", [&](nlohmann::json& j) {
            for (auto& o : j["objects"])
                if (o["name"] == "PolicyPanel") o["active"] = c.activeInScene;
        });
        start(world);
        EXPECT_EQ(world.active("PolicyPanel"), c.shown)
            << "accept " << (c.accept ? std::to_string(*c.accept) : "absent") << ", in scene " << c.activeInScene;
        // count is used because reading through [] would itself add the key.
        EXPECT_EQ(world.settings.values.count("accept"), c.accept ? 1u : 0u) << "starting writes no consent";
    }
}

TEST_F(MainMenuTest, PolicyLinkStoresConsentHidesThePanelAndOpensThePolicyPage) {
    start(w);
    w.seconds(0.4);
    // The panel is gone right after the tap, with no step between, unlike the tick, which leaves
    // it to an animation.
    w.tap("PolicyLinkButton");
    EXPECT_FALSE(w.active("PolicyPanel"));
    EXPECT_EQ(w.settings.values["accept"], 1);
    EXPECT_EQ(w.links.opened, std::vector<std::string>{"https://example.invalid/privacy"});
}

TEST_F(MainMenuTest, PrivacyButtonShowsAndHidesThePanelWithoutTouchingConsent) {
    w.settings.values["accept"] = 1;
    start(w);
    w.tap("PrivacyButton");
    EXPECT_TRUE(w.active("PolicyPanel"));
    w.seconds(0.4);          // the card's pop-in
    w.tap("PrivacyButton");  // the button stays within reach over the panel
    EXPECT_FALSE(w.active("PolicyPanel"));
    EXPECT_EQ(w.settings.values["accept"], 1);
}

TEST_F(MainMenuTest, PrivacyButtonPutsAFirstRunsPanelAwayAndTheNextRunAsksAgain) {
    start(w);
    w.seconds(0.4);
    w.tap("PrivacyButton");
    EXPECT_FALSE(w.active("PolicyPanel"));
    // Putting the panel away is no answer: no key is written, not even a 0, so the next run finds
    // nothing stored.
    EXPECT_EQ(w.settings.values.count("accept"), 0u);

    ShellWorld next;
    next.carrySettingsFrom(w);
    next.load("01MainMenu");
    next.step();
    EXPECT_TRUE(next.active("PolicyPanel"));
}

TEST_F(MainMenuTest, BackKeyTwiceShowsTheExitPanelWithTwoClicksThenHidesItWithOne) {
    w.settings.values["accept"] = 1;
    start(w);
    w.trace.events.clear();
    w.pressKey(keys::Back);
    EXPECT_TRUE(w.active("ExitPanel"));
    // Showing gives two clicks and hiding one, so the running total goes from 2 to 3.
    EXPECT_EQ(w.traced("sound click"), 2);
    w.pressKey(keys::Back);
    EXPECT_FALSE(w.active("ExitPanel"));
    EXPECT_EQ(w.traced("sound click"), 3);
    EXPECT_FALSE(w.quitAsked);
}

TEST_F(MainMenuTest, BackKeyNeverClosesTheConsentPanel) {
    start(w);
    ASSERT_TRUE(w.active("PolicyPanel"));
    // With no consent stored, the back key neither stands in for the tick nor brings up the exit
    // panel over the consent panel.
    w.pressKey(keys::Back);
    w.pressKey(keys::Back);
    EXPECT_TRUE(w.active("PolicyPanel"));
    EXPECT_FALSE(w.active("ExitPanel"));
}

TEST_F(MainMenuTest, BackKeyDuringTheLoadingScreenIsHeldAndTheScreenGoesOnByItself) {
    w.settings.values["accept"] = 1;
    start(w);
    w.tap("PlayButton");
    // Before the ad break, during it, and once the next button shows.
    for (double wait : {0.5, 1.1, 1.6}) {
        // The waits add up, with 0.1 s more after each press, so the presses come at about 0.5,
        // 1.7 and 3.4 s after the tap.
        w.seconds(wait);
        // Cleared on each round, so the count of 0 speaks of this press and not of the play
        // button's click.
        w.trace.events.clear();
        w.pressKey(keys::Back);
        w.seconds(0.1);
        EXPECT_FALSE(w.active("ExitPanel")) << "after " << wait;
        EXPECT_EQ(w.traced("sound click"), 0) << "after " << wait;
        EXPECT_TRUE(w.active("LoadingScreen")) << "after " << wait;
        EXPECT_EQ(w.engine().activeSceneName(), "01MainMenu");
    }
    ASSERT_TRUE(w.active("NextButton")) << "the screen went on to its next button";
    w.tap("NextButton");
    // The scene change asked for by the tap is looked for only after a step.
    w.step();
    EXPECT_EQ(w.engine().activeSceneName(), "02Selection");
}

TEST_F(MainMenuTest, ExitPanelButtons) {
    w.settings.values["accept"] = 1;
    start(w);
    w.trace.events.clear();
    w.tap("ExitButton");
    EXPECT_TRUE(w.active("ExitPanel"));
    EXPECT_EQ(w.traced("sound click"), 0) << "the exit button shows the panel silently";
    w.seconds(0.4);  // the card's pop-in
    w.tap("ExitNoButton");
    EXPECT_FALSE(w.active("ExitPanel"));
    EXPECT_EQ(w.traced("sound click"), 1);
    EXPECT_FALSE(w.quitAsked);

    // The trace is not cleared here: opening again adds no click, so the yes button's click brings
    // the total to 2.
    w.tap("ExitButton");
    w.seconds(0.4);
    w.tap("ExitYesButton");
    EXPECT_TRUE(w.quitAsked);
    EXPECT_EQ(w.traced("sound click"), 2);
}

TEST_F(MainMenuTest, LinkButtons) {
    w.settings.values["accept"] = 1;
    start(w);
    w.trace.events.clear();
    w.tap("MoreGamesButton");
    // Comparing the whole trace also proves that no page was opened, since that would leave a
    // "url" line, as the rate button does below.
    EXPECT_EQ(w.trace.events, std::vector<std::string>{"sound link"}) << "more games only plays its sound";
    w.trace.events.clear();
    w.tap("RateButton");
    EXPECT_EQ(w.trace.events, (std::vector<std::string>{"sound link", "url https://example.invalid/store"}));
}

TEST_F(MainMenuTest, APanelKeepsPressesOffTheMenuBehindIt) {
    start(w);  // first run: the consent panel is up
    // Both taps land where the buttons are drawn, but the panel lies over them. A loading screen
    // or a stored "MusicOn" would show that a press had got through.
    w.tap("PlayButton");
    w.tap("MusicButton");
    EXPECT_FALSE(w.active("LoadingScreen"));
    EXPECT_EQ(w.settings.values.count("MusicOn"), 0u);
}

TEST_F(MainMenuTest, PlayButtonOpensTheLoadingScreenWithAClick) {
    w.settings.values["accept"] = 1;
    start(w);
    w.trace.events.clear();
    w.tap("PlayButton");
    EXPECT_TRUE(w.active("LoadingScreen"));
    EXPECT_EQ(w.traced("sound click"), 1);
    // The loading screen opens within the menu scene; the scene changes only later, from its next
    // button.
    EXPECT_EQ(w.engine().activeSceneName(), "01MainMenu");
}

TEST_F(MainMenuTest, KioskConsentPanelAsksOnlyForTheTickAndCentresTheButtonsLeft) {
    const std::string withShield =
        "Hello grown-ups! This game collects no personal data. Tap the shield to read our privacy policy, or the tick "
        "to agree.";
    const std::string kioskText = "Hello grown-ups! This game collects no personal data. Tap the tick to agree.";
    for (bool kiosk : {false, true}) {
        ShellWorld world;
        // Set before start, because the panel's text and button places are already settled when
        // the scene has started.
        world.kiosk = kiosk;
        start(world);
        world.seconds(0.4);  // the card's pop-in
        ASSERT_TRUE(world.active("PolicyPanel"));
        EXPECT_EQ(world.obj("PolicyText").uiText()->text, kiosk ? kioskText : withShield) << "kiosk " << kiosk;
        Vec3 accept = world.obj("PolicyAcceptButton").localPosition();
        // Without the shield beside it, the tick moves from x 2 to the middle.
        EXPECT_FLOAT_EQ(accept.x, kiosk ? 0.f : 2.f) << "kiosk " << kiosk;
        EXPECT_FLOAT_EQ(accept.y, -2.f) << "the tick stays on its row";
        world.tap("PolicyAcceptButton");  // clicks where it is drawn now
        EXPECT_EQ(world.settings.values["accept"], 1) << "kiosk " << kiosk;

        // The consent panel has to be gone first, because the back key does not open the exit
        // panel while it is up.
        world.seconds(0.5);  // the card's hide animation
        world.pressKey(keys::Back);
        // A kiosk has no leaving it: the back key asks nothing there.
        ASSERT_EQ(world.active("ExitPanel"), !kiosk) << "kiosk " << kiosk;
        if (kiosk) continue;
        world.seconds(0.4);
        // Off a kiosk the no button keeps its place left of the middle, as the yes button is there
        // too.
        Vec3 no = world.obj("ExitNoButton").localPosition();
        EXPECT_FLOAT_EQ(no.x, -2.f);
        EXPECT_FLOAT_EQ(no.y, -1.9f);
        world.tap("ExitNoButton");
        EXPECT_FALSE(world.active("ExitPanel"));
    }
}

// A page with nowhere to go back to cannot be left: only the exit goes, the links stay.
TEST_F(MainMenuTest, WhereQuittingWouldDoNothingTheExitButtonAndTheYesGo) {
    for (bool canQuit : {true, false}) {
        ShellWorld world;
        world.canQuit = canQuit;
        world.settings.values["accept"] = 1;
        start(world);
        EXPECT_EQ(world.active("ExitButton"), canQuit) << "can quit " << canQuit;
        for (const char* link : {"PrivacyButton", "RateButton", "MoreGamesButton"}) EXPECT_TRUE(world.active(link)) << link;
        // Unlike on a kiosk, the back key still opens the exit panel when quitting is impossible.
        world.pressKey(keys::Back);
        ASSERT_TRUE(world.active("ExitPanel"));
        world.seconds(0.4);
        EXPECT_EQ(world.active("ExitYesButton"), canQuit) << "can quit " << canQuit;
        // With the yes button gone, the no button moves from x -2 to 0 and remains the way to
        // close the panel.
        EXPECT_FLOAT_EQ(world.obj("ExitNoButton").localPosition().x, canQuit ? -2.f : 0.f) << "can quit " << canQuit;
        world.tap("ExitNoButton");
        EXPECT_FALSE(world.active("ExitPanel"));
        EXPECT_FALSE(world.quitAsked);
    }
}

}  // namespace
}  // namespace dk
