// SPDX-License-Identifier: GPL-3.0-or-later
// The game as the web page runs it, on the real scenes: taps from the page's pointer, the
// stored consent surviving a reload, links through the gate into a new tab (never in kiosk
// mode, where their buttons are hidden), quitting, the test hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/page_game.h"
#include "platform/input.h"

namespace dk {
namespace {

// One step of the game's clock. Moving `now` on by this much owes the next pass one frame, so
// tests count time in multiples of it, or in fractions when no frame should fall due.
constexpr double kStep = FrameClock::kStep;

// A browser page reduced to what outlives a reload (storage, console, opened tabs, clock) and the
// game, which `open` replaces. The services hold the fixture's address, through `&storage` and the
// captured `this`, so a fixture must not be copied or moved while its game lives. `game` is
// declared last and therefore destroyed first, before the storage it points to.
struct PageFixture {
    MemoryTextStorage storage;
    std::vector<std::string> console;
    std::vector<std::string> tabs;
    double now = 50;
    std::unique_ptr<PageGame> game;

    // Loads the page, or reloads it when called again: storage, console, tabs and `now` carry
    // over, and only the game is new. A failed assertion here returns from `open` alone, so the
    // calling test still goes on.
    void open(const std::string& query) {
        PageServices s;
        s.storage = &storage;
        s.warn = [this](const std::string& l) { console.push_back(l); };
        s.openTab = [this](const std::string& url) {
            tabs.push_back(url);
            return true;
        };
        s.assetsDir = DK_SOURCE_DIR "/assets";
        // A fixed seed keeps the gate's questions the same from run to run. The tests still ask
        // the gate for its product instead of writing the number down.
        s.gateSeed = 5;
        // On a reload the new game is built before the assignment destroys the old one, so for a
        // moment both exist over the same storage.
        game = std::make_unique<PageGame>(parsePageQuery(query, nullptr), s, now);
        game->resize(1280, 720);
        ASSERT_EQ(game->start(), "");
    }
    /// Passes at 60 a second for `seconds`.
    void run(double seconds) {
        // Rounded, not cut off, so that a product falling just under a whole number does not lose
        // a pass: 0.1 s gives 6 passes, 0.5 s gives 30.
        const long frames = std::lround(seconds * 60);
        for (long i = 0; i < frames; ++i) game->frame(now += kStep);
    }
    /// A tap between two passes, as quick as a finger can be.
    void tap(Vec2 p) {
        // No pass runs between down and up, so the game has to remember a press that is already
        // over when it next looks. The 6 passes afterwards give it time to act.
        game->pointerDown(p);
        game->pointerUp(p);
        run(0.1);
    }
    void tapName(const std::string& name) {
        // The point is looked up at the moment of the tap, so a resize or a moved button is
        // followed. Without a point the assertion leaves only this helper, and nothing is tapped.
        auto p = game->screenPointOf(name);
        ASSERT_TRUE(p) << name;
        tap(*p);
    }
    bool shown(const std::string& name) { return game->screenPointOf(name).has_value(); }
    /// Types `answer` on the gate's pad.
    void type(int answer) {
        // Digits go in from the left, and each digit's value is its index into the layout's keys:
        // 56 taps `keys[5]`, then `keys[6]`. The answer must not be negative, as a minus sign
        // would give an index below zero.
        for (char d : std::to_string(answer)) {
            const Rect& r = game->loop().layout().keys[d - '0'];
            tap({r.x + r.w / 2, r.y + r.h / 2});
        }
    }
    // A plain text search, so it relies on the stored settings being written with exactly one
    // space after the colon.
    bool consentStored() { return storage.texts[kStoredSettingsKey].find("\"accept\": 1") != std::string::npos; }
};

/// How a grown-up in front of the gate may leave it.
enum class GateEnd { RightAnswer, TapOutside, BackKey, WrongAnswer };
/// Answers or puts away the gate that is up.
void endGate(PageFixture& page, GateEnd end) {
    GrownUpGate& gate = page.game->gate();
    switch (end) {
        case GateEnd::RightAnswer:
            page.type(gate.product());
            break;
        case GateEnd::WrongAnswer:
            // One more than the product is wrong whatever question the seed brought up.
            page.type(gate.product() + 1);
            break;
        case GateEnd::TapOutside:
            // The window's top left corner, which the gate's panel leaves free at the fixture's
            // 1280x720.
            page.tap({4, 4});
            break;
        case GateEnd::BackKey:
            page.game->key(keys::Back);
            // Unlike `tap`, `key` runs no passes of its own, so they are added here to let the key
            // take effect.
            page.run(0.1);
            break;
    }
}

TEST(PageGame, ConsentTickedByATapIsStillThereAfterAReload) {
    PageFixture page;
    page.open("");
    page.run(0.5);
    ASSERT_TRUE(page.shown("@PolicyAcceptBtn_OnClick"));
    page.tapName("@PolicyAcceptBtn_OnClick");
    page.run(1);
    EXPECT_FALSE(page.shown("@PolicyAcceptBtn_OnClick"));
    EXPECT_NE(page.storage.texts[kStoredSettingsKey].find("\"accept\": 1"), std::string::npos);

    page.open("");  // the same storage: a reload
    page.run(0.5);
    EXPECT_EQ(page.game->engine().activeSceneName(), "01MainMenu");
    EXPECT_FALSE(page.shown("@PolicyAcceptBtn_OnClick"));
    // The console is not cleared by `open`, so this covers both the first load and the reload.
    EXPECT_TRUE(page.console.empty());
}

TEST(PageGame, PolicyLinkGoesThroughTheGateIntoANewTabAndNeverInKiosk) {
    // `gateShows` also says whether the link button exists. In the kiosk case there is nothing to
    // tap, so `rightAnswer` plays no part there.
    struct Case {
        const char* query;
        bool rightAnswer;
        bool gateShows, tabOpens;
    } cases[] = {
        {"", true, true, true},
        {"", false, true, false},
        {"?kiosk=1", true, false, false},
    };
    for (const Case& c : cases) {
        PageFixture page;
        page.open(c.query);
        page.run(0.5);
        // In kiosk mode the consent panel has no link button at all.
        ASSERT_EQ(page.shown("@Vist_Web_OnClick"), c.gateShows) << c.query;
        if (page.shown("@Vist_Web_OnClick")) page.tapName("@Vist_Web_OnClick");
        EXPECT_EQ(page.game->gate().visible(), c.gateShows) << c.query;
        EXPECT_TRUE(page.tabs.empty()) << c.query << ": nothing before a grown-up answers";
        if (page.game->gate().visible()) {
            GrownUpGate& gate = page.game->gate();
            std::string answer = std::to_string(gate.product() + (c.rightAnswer ? 0 : 1));
            for (char d : answer) {
                const Rect& r = page.game->loop().layout().keys[d - '0'];
                page.tap({r.x + r.w / 2, r.y + r.h / 2});
            }
        }
        // The right answer closes the gate, a wrong one leaves it up with its pad shut, and in a
        // kiosk it never came up: only the second case expects true.
        EXPECT_EQ(page.game->gate().visible(), c.gateShows && !c.rightAnswer) << c.query << ": shut for a pause after a wrong answer";
        // Comparing the whole list checks the address and also that it was opened just once. The
        // fixture sets no address of its own, so the default configuration's is expected.
        EXPECT_EQ(page.tabs, c.tabOpens ? std::vector<std::string>{FrontConfig{}.privacyUrl} : std::vector<std::string>{}) << c.query;
    }
}

// Each way out of the gate is checked three times over: in the storage, in the tabs opened and on
// the panel, then once more after a reload. Consent stored too early, as the link is tapped, would
// fail at the check made before the gate is answered.
TEST(PageGame, ThePolicyLinkStoresConsentOnlyWhenThePolicyIsShown) {
    const struct Case {
        const char* what;
        GateEnd end;
        bool consent;
    } cases[] = {
        {"the right answer opens the policy: consent, the panel goes", GateEnd::RightAnswer, true},
        {"a tap beside the gate puts it away: no consent, the panel stays", GateEnd::TapOutside, false},
        {"the back key puts it away: no consent, the panel stays", GateEnd::BackKey, false},
        {"a wrong answer: no consent, the panel stays", GateEnd::WrongAnswer, false},
    };
    for (const Case& c : cases) {
        PageFixture page;
        page.open("");
        page.run(0.5);
        page.tapName("@Vist_Web_OnClick");
        ASSERT_TRUE(page.game->gate().visible()) << c.what;
        EXPECT_FALSE(page.consentStored()) << c.what << ": nothing before a grown-up answers";
        EXPECT_TRUE(page.shown("@PolicyAcceptBtn_OnClick")) << c.what;
        endGate(page, c.end);
        page.run(0.5);
        EXPECT_EQ(page.consentStored(), c.consent) << c.what;
        EXPECT_EQ(page.tabs.size(), c.consent ? 1u : 0u) << c.what;
        EXPECT_EQ(page.shown("@PolicyAcceptBtn_OnClick"), !c.consent) << c.what;
        page.open("");  // a reload asks again where nothing was agreed
        page.run(0.5);
        EXPECT_EQ(page.shown("@PolicyAcceptBtn_OnClick"), !c.consent) << c.what << ", after a reload";
    }
}

TEST(PageGame, MoreGamesShowsTheHouseCardAfterTheGateAndItsCloseButtonPutsItAway) {
    for (GateEnd end : {GateEnd::RightAnswer, GateEnd::TapOutside}) {
        const bool right = end == GateEnd::RightAnswer;
        PageFixture page;
        page.open("");
        page.run(0.5);
        page.tapName("@PolicyAcceptBtn_OnClick");
        page.run(1);
        page.tapName("@MoreGamesBtn_Onclick");
        EXPECT_TRUE(page.game->gate().visible()) << "a way out of the game: a grown-up first";
        EXPECT_FALSE(page.game->ads().cardVisible());
        endGate(page, end);
        ASSERT_EQ(page.game->ads().cardVisible(), right) << "right " << right;
        EXPECT_TRUE(page.tabs.empty()) << "the card opens no page";
        if (!right) continue;
        // Asked for, it waits for its close button (shown at once) and pauses the game.
        page.run(HouseAds::kCardLength + 1);
        ASSERT_TRUE(page.game->ads().cardVisible());
        EXPECT_TRUE(page.game->ads().closeVisible());
        // Counted while the card is already up. The 30 passes that follow would add frames if the
        // game were not paused.
        uint64_t frames = page.game->engine().frameCount();
        page.run(0.5);
        EXPECT_EQ(page.game->engine().frameCount(), frames) << "the game waits behind the card";
        const Rect& close = page.game->loop().layout().close;
        page.tap({close.x + close.w / 2, close.y + close.h / 2});
        EXPECT_FALSE(page.game->ads().cardVisible());
        EXPECT_EQ(page.game->engine().activeSceneName(), "01MainMenu");
    }
    // A kiosk has no more-games button at all (KioskHidesTheMenusWaysOutAsTheDesktopDoes), and
    // its opener shows no card even if asked.
    PageFixture kiosk;
    kiosk.open("?kiosk=1");
    kiosk.run(0.5);
    // Asks the engine directly, since the button that would normally lead here is hidden in a
    // kiosk.
    kiosk.game->engine().showHouseCard();
    kiosk.run(0.1);
    EXPECT_FALSE(kiosk.game->gate().visible());
    EXPECT_FALSE(kiosk.game->ads().cardVisible());
}

TEST(PageGame, ExitButtonQuitsOnlyOutsideKioskAndTheFramesStop) {
    for (bool kiosk : {false, true}) {
        PageFixture page;
        page.open(kiosk ? "?kiosk=1" : "");
        page.run(0.5);
        page.game->key(keys::Back);  // the back key opens the exit panel, outside a kiosk
        page.run(0.5);
        ASSERT_EQ(page.shown("@CheckExitPanel"), !kiosk) << "kiosk " << kiosk << ": the panel's no button";
        // In kiosk mode there is no panel, so no yes button to tap.
        ASSERT_EQ(page.shown("@ExitGame"), !kiosk) << "kiosk " << kiosk;
        if (!kiosk) page.tapName("@ExitGame");
        EXPECT_EQ(page.game->quitAsked(), !kiosk);
        // Read after the tap's own passes, so the quit has already taken effect. The comparison
        // below works both ways: 30 more passes must leave the count alone after quitting and must
        // raise it in a kiosk, where the game plays on.
        uint64_t frames = page.game->engine().frameCount();
        page.run(0.5);
        EXPECT_EQ(page.game->engine().frameCount() == frames, !kiosk) << "kiosk " << kiosk;
    }
}

TEST(PageGame, KioskHidesTheMenusWaysOutAsTheDesktopDoes) {
    // The menu's buttons that leave the game, by the handlers they call.
    const char* waysOut[] = {"@ExitPressed", "@PolicyBtn_OnClick", "@RateUsBtn_Onclick", "@MoreGamesBtn_Onclick"};
    for (bool kiosk : {false, true}) {
        PageFixture page;
        page.open(kiosk ? "?kiosk=1" : "");
        page.run(0.5);
        page.tapName("@PolicyAcceptBtn_OnClick");
        page.run(1);
        for (const char* name : waysOut) EXPECT_EQ(page.shown(name), !kiosk) << name << " kiosk " << kiosk;
        EXPECT_TRUE(page.shown("@SoundSettings_OnClick")) << "kiosk " << kiosk << ": the switches stay";
        EXPECT_TRUE(page.shown("PlayButton")) << "kiosk " << kiosk;
    }
}

TEST(PageGame, HiddenPageRunsNoFramesAndOwesNoTimeAfterwards) {
    // Time away is tried both ways: passes that still arrive but must run nothing, and no passes
    // at all, where only the clock moves on.
    for (bool passesWhileHidden : {true, false}) {  // a browser runs no animation frames then
        PageFixture page;
        page.open("?scene=04MakeJuice");
        EXPECT_EQ(page.game->engine().activeSceneName(), "04MakeJuice");
        page.run(0.2);
        uint64_t frames = page.game->engine().frameCount();
        page.game->setHidden(true, page.now);
        if (passesWhileHidden) {
            page.game->frame(page.now += 10);
            EXPECT_FALSE(page.game->frame(page.now += kStep));
        }
        page.now += 30;
        EXPECT_EQ(page.game->engine().frameCount(), frames);
        page.game->setHidden(false, page.now);
        EXPECT_TRUE(page.game->frame(page.now += kStep));
        // More than 40 seconds went by in the first case and 30 in the second, yet one step after
        // the page returns exactly one frame is run.
        EXPECT_EQ(page.game->engine().frameCount(), frames + 1) << "no catching up on the hidden time";
    }
}

TEST(PageGame, NewPictureOnlyWhenSomethingChanged) {
    PageFixture page;
    page.open("");
    // `page.now` is not moved in this test. The times are offsets from the moment of opening, so
    // 0.25, 0.5 and 0.6 of a step owe no frame, and 1.5 is the first to pass a whole step.
    EXPECT_TRUE(page.game->frame(page.now + kStep / 4)) << "the first pass always draws";
    EXPECT_FALSE(page.game->frame(page.now + kStep / 2)) << "no frame owed, nothing new";
    page.game->resize(1024, 768);
    // Still within the first step, so no frame is due: the new size alone calls for the picture.
    EXPECT_TRUE(page.game->frame(page.now + kStep * 0.6));
    EXPECT_EQ(page.game->drawList().outW, 1024);
    EXPECT_EQ(page.game->drawList().outH, 768);
    EXPECT_TRUE(page.game->frame(page.now + kStep * 1.5)) << "a frame ran";
    page.game->resize(0, -3);
    page.game->frame(page.now + kStep * 1.6);
    EXPECT_EQ(page.game->drawList().outW, 1) << "a collapsed canvas still gets a picture";
}

TEST(PageGame, StopAtRunsExactlyThatManyFramesAndBadStartsAreSaid) {
    PageFixture page;
    page.open("?scene=03MakeMilkShake&stopAt=90&seed=3");
    // Runs frames by number, without the clock, so the count is exactly 90 and `now` stays where
    // it was.
    page.game->runFrames(*page.game->options().stopAt);
    EXPECT_EQ(page.game->engine().frameCount(), 90u);
    EXPECT_EQ(page.game->engine().activeSceneName(), "03MakeMilkShake");
    EXPECT_EQ(page.game->ads().mode(), HouseAds::Mode::Record) << "drawn as the desktop's headless screenshot";
    PageFixture shown;
    shown.open("?scene=01MainMenu");
    shown.run(0.5);
    EXPECT_TRUE(shown.game->ads().bannerVisible()) << "a played page shows the banner";

    PageFixture unknown;
    // `open` asserts that the start succeeded, so an unknown scene is no failure: the game falls
    // back to the menu and says so in one console line that names the scene.
    unknown.open("?scene=NoSuchScene");
    EXPECT_EQ(unknown.game->engine().activeSceneName(), "01MainMenu");
    ASSERT_EQ(unknown.console.size(), 1u);
    EXPECT_NE(unknown.console[0].find("NoSuchScene"), std::string::npos);
}

TEST(PageGame, ScreenPointOfTakesThePlayNamesAndRefusesTheRest) {
    PageFixture page;
    page.open("");
    page.run(0.2);
    for (const char* good : {"PlayButton", "@ExitPressed", "%MainMenuScriptNew", "PolicyPanel"}) EXPECT_TRUE(page.shown(good)) << good;
    // Malformed names, unknown ones and an index beyond what exists all give no point, so a caller
    // can test the result instead of expecting an error.
    for (const char* bad : {"", "NoSuchThing", "A//B", "@", "%", "PlayButton/#99", "/"}) EXPECT_FALSE(page.shown(bad)) << bad;
    auto p = page.game->screenPointOf("PlayButton");
    ASSERT_TRUE(p);
    EXPECT_GT(p->x, 0);
    EXPECT_LT(p->x, 1280);
    EXPECT_GT(p->y, 0);
    EXPECT_LT(p->y, 720);
}

// The page holds a new scene's first picture until its pictures are there: the pass that
// loads the scene ends with that picture, and the frames still owed run in the next pass.
TEST(PageGame, APassThatLoadsAnotherSceneEndsWithItsFirstPicture) {
    // The frame count at which the scene changed, with `framesAPass` owed to each pass; the
    // taps (play, then the loading screen's next button) come at the same frames either way.
    auto change = [](int framesAPass) -> uint64_t {
        PageFixture page;
        // Stored before `open`, so the menu comes up without the consent panel and the first tap
        // can go straight to the play button.
        page.storage.texts[kStoredSettingsKey] = R"({"accept": 1})";
        page.open("");
        // At multiples of every pass size tried, so each run taps at the same frame.
        const std::pair<uint64_t, const char*> taps[] = {{36, "PlayButton"}, {36 + 6 * 60, "NextButton"}};
        size_t next = 0;
        for (int pass = 0; pass < 1200; ++pass) {
            if (next < std::size(taps) && page.game->engine().frameCount() >= taps[next].first) {
                auto p = page.game->screenPointOf(taps[next].second);
                EXPECT_TRUE(p) << taps[next].second;
                // `EXPECT_TRUE` does not stop the run, and the point is dereferenced next. The 0
                // returned here also fails the caller's check against 36.
                if (!p) return 0;
                page.game->pointerDown(*p);
                page.game->pointerUp(*p);
                ++next;
            }
            // Taken before the pass, so a load within it shows as a difference. The first load
            // seen ends the run and must be the selection, so the loading screen in between may
            // not count as a scene load.
            const int loads = page.game->sceneLoads();
            page.game->frame(page.now += framesAPass * kStep);
            if (page.game->sceneLoads() != loads) {
                const uint64_t at = page.game->engine().frameCount();
                EXPECT_EQ(page.game->engine().activeSceneName(), "02Selection");
                EXPECT_TRUE(page.game->frame(page.now += framesAPass * kStep)) << "the next pass runs the new scene";
                EXPECT_GT(page.game->engine().frameCount(), at);
                return at;
            }
        }
        ADD_FAILURE() << "the selection never came";
        return 0;
    };
    const uint64_t oneAPass = change(1);
    // Guards the comparisons below: if every run failed and returned 0, they would all agree.
    ASSERT_GT(oneAPass, 36u);
    // If a pass ran all its owed frames regardless, the count would be rounded up to the pass
    // size: a scene loaded at frame 401 would be reported as 404 with 4 frames a pass.
    for (int frames : {2, 3, 4})
        EXPECT_EQ(change(frames), oneAPass) << frames << " frames owed a pass: it stops at the one that loaded the scene";
}

TEST(PageGame, ScenePicturesCoverWhatTheSceneAndTheOverlayDraw) {
    PageFixture page;
    page.open("");
    const std::vector<std::string> menu = page.game->scenePictures("01MainMenu");
    auto has = [](const std::vector<std::string>& list, const std::string& p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    };
    for (const char* p :
         {"shell/bg_menu.svg", "shell/btn_play.svg", "shell/btn_music_off.svg", "shell/ad_banner.svg", "shell/gate_tile.svg"})
        EXPECT_TRUE(has(menu, p)) << p;
    // Two seconds of the menu as really drawn, overlay included. Each image must be in the list,
    // or the page would come to draw a picture it was never told to fetch.
    for (int i = 0; i < 120; ++i) {
        page.game->frame(page.now += kStep);
        const DrawList& list = page.game->drawList();
        for (const DrawCmd& c : list.cmds) {
            if (c.kind != DrawKind::Image) continue;
            EXPECT_TRUE(has(menu, list.str(c))) << list.str(c) << " is drawn but not listed";
        }
    }
    // Asked while the menu is still the running scene: the list is made for the scene named, not
    // the one being played.
    const std::vector<std::string> juice = page.game->scenePictures("04MakeJuice");
    EXPECT_TRUE(has(juice, "shell/ad_banner.svg")) << "a scene read from its file, with the overlay's";
    EXPECT_GT(juice.size(), 30u);
    EXPECT_NE(juice, menu);
    EXPECT_TRUE(page.game->scenePictures("NoSuchScene").empty());
    // A name that climbs out of the scenes' folder gets the same empty list as an unknown one.
    EXPECT_TRUE(page.game->scenePictures("../secrets").empty());
}

}  // namespace
}  // namespace dk
