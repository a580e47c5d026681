// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' corner: behind the main menu's lock and the gate, every setting kept across a
// restart (the desktop's config.json) and a reload (the page's storage), a school's presets and
// locked keys, bad policy files, the play-time limit that closes the kitchen until a grown-up
// passes the gate, kiosk's long hold on the lock, and clearing the progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/config_policy.h"
#include "app/corner_host.h"
#include "app/engine_switches.h"
#include "app/page_game.h"
#include "platform/input.h"
#include "platform/sdl/offscreen.h"
#include "support/temp_folder.h"

namespace dk {

// Failures show the config as its file would say it.
void PrintTo(const FrontConfig& c, std::ostream* out) { *out << serializeFrontConfig(c); }

namespace {

// Page::run counts 60 frames to a second and moves the clock on by this step for each, so its
// seconds are true seconds only while the step is a sixtieth.
constexpr double kStep = FrameClock::kStep;

Vec2 centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// A page of the game with no browser, driven through its pointer and keys. Storage, console lines
// and the clock belong to the Page and outlive each game, so a second open() acts as a reload: a
// new game over the same storage. The game keeps a pointer to the storage and a callback into this
// Page, so it is declared last and destroyed first. Set policy, catalogues, size and stored texts
// before open(), which hands them over.
struct Page {
    MemoryTextStorage storage;
    std::vector<std::string> console;
    std::string policy;
    CatalogueReader catalogues;  ///< none: the texts in English
    double now = 50;
    int w = 1280, h = 720;
    std::unique_ptr<PageGame> game;

    // The old game goes before the new one is built, so the two never share the storage. An ASSERT
    // in these helpers returns from the helper alone: the test that called it runs on, with the
    // failure recorded.
    void open(const std::string& query = "") {
        game.reset();
        PageServices s;
        s.storage = &storage;
        s.warn = [this](const std::string& l) { console.push_back(l); };
        s.assetsDir = DK_SOURCE_DIR "/assets";
        s.gateSeed = 11;
        s.policyText = policy;
        s.catalogues = catalogues;
        game = std::make_unique<PageGame>(parsePageQuery(query, nullptr), s, now);
        game->resize(w, h);
        ASSERT_EQ(game->start(), "");
        run(0.5);
    }
    void run(double seconds) {
        // Rounded, not cut off, so a product a hair under a whole number does not lose a frame:
        // 0.1 seconds is 6 frames, 0.5 is 30.
        const long frames = std::lround(seconds * 60);
        // The clock moves before the frame is run, and it is not reset by open(), so a reloaded
        // game starts later than the one before it and time never runs backwards.
        for (long i = 0; i < frames; ++i) game->frame(now += kStep);
    }
    // Press and release come with no frame between them, the shortest touch there can be; the six
    // frames afterwards let the game act on it before the test looks.
    void tap(Vec2 p) {
        game->pointerDown(p);
        game->pointerUp(p);
        run(0.1);
    }
    void tapName(const std::string& name) {
        auto p = game->screenPointOf(name);
        ASSERT_TRUE(p) << name;
        tap(*p);
    }
    bool shown(const std::string& name) { return game->screenPointOf(name).has_value(); }
    /// Presses at `p`, holds for `seconds`, lets go.
    void hold(Vec2 p, double seconds) {
        game->pointerDown(p);
        run(seconds);
        game->pointerUp(p);
        run(0.1);
    }
    void answerGate(bool right = true) {
        GrownUpGate& gate = game->gate();
        ASSERT_TRUE(gate.visible());
        // The answer is worked out once, before the first key. A wrong one is the product plus
        // one, typed digit by digit just like the right one; no key is tapped to confirm, so the
        // last digit settles it.
        std::string answer = std::to_string(gate.product() + (right ? 0 : 1));
        for (char d : answer) tap(centre(game->loop().layout().keys[d - '0']));
    }
    void openCorner() {
        // The lock is tapped, not held, so this works outside kiosk only; kiosk tests use hold()
        // and answerGate() themselves.
        ASSERT_TRUE(game->loop().lockShown());
        tap(centre(game->loop().lockRect()));
        answerGate();
        ASSERT_TRUE(game->corner().visible());
    }
    /// Taps the row's arrow (direction < 0: back, else on) `times` times.
    void step(CornerRow row, int direction, int times = 1) {
        const std::vector<CornerRow> rows = game->corner().rows();
        // The row's place in rows() is also its place in the layout's rows. A row that is not
        // offered in this run gives rows.size(), which the next line turns into a failure instead
        // of a read past the end.
        auto at = static_cast<size_t>(std::find(rows.begin(), rows.end(), row) - rows.begin());
        ASSERT_LT(at, rows.size());
        for (int i = 0; i < times; ++i) {
            const CornerRowRects r = game->loop().cornerLayout().rows[at];  // laid out again every pass
            // A button row has one target whatever the direction, so callers pass 0 for it. On the
            // other rows 0 would count as a step on.
            tap(centre(GrownUpsCorner::isButton(row) ? r.button : direction < 0 ? r.minus : r.plus));
        }
    }
};

/// What a grown-up changes, and the config it should give.
struct Change {
    CornerRow row;
    int direction, times;
};
// Taps in one direction from the defaults. The times add up to 3+10+1+3+1+3+1+2+2 = 26, the number
// of saves the desktop test expects; a change here needs that number and changedConfig() changed
// too.
const Change kChanges[] = {
    {CornerRow::Sound, -1, 3},     {CornerRow::Music, -1, 10}, {CornerRow::Ads, -1, 1},
    {CornerRow::Language, 1, 3},   {CornerRow::Access, 1, 1},  {CornerRow::Scan, 1, 3},
    {CornerRow::TapToPlace, 1, 1}, {CornerRow::Motion, 1, 2},  {CornerRow::PlayLimit, 1, 2},
};
// Must stay the result of kChanges applied to a default config. Sound goes down from 100 by tens,
// so three steps give 70 and ten steps of music give 0. Scan time goes up by half seconds from
// 1.5, so three steps give 3.0. The play limit goes 0, 15, 30, so two steps give 30.
FrontConfig changedConfig() {
    FrontConfig c;
    c.soundVolume = 70;
    c.musicVolume = 0;
    c.ads = false;
    c.language = "de";  // automatic, English, then the catalogues in order: da, de
    c.switchAccess = true;
    c.scanSeconds = 3.0;
    c.tapToPlace = true;
    c.reducedMotion = MotionChoice::On;
    c.playLimitMinutes = 30;
    return c;
}

TEST(GrownUpsCorner, EverySettingSurvivesARestartOnTheDesktop) {
    const std::string dir = testing_support::makeTempFolder("dk-corner-");
    ASSERT_FALSE(dir.empty());
    {
        FrontConfigFile file(dir);
        FrontConfig config = file.load();
        ConfigPolicy none;
        int saves = 0;
        GrownUpsCorner corner(config, none, gameLanguages(), false,
                              {[&](const FrontConfig& c, CornerRow) { saves += file.save(c) ? 1 : 0; }, {}, {}});
        for (const Change& c : kChanges)
            for (int i = 0; i < c.times; ++i) EXPECT_TRUE(corner.step(c.row, c.direction)) << GrownUpsCorner::label(c.row);
        EXPECT_EQ(saves, 26) << "every change is saved at once";
    }
    // A new FrontConfigFile is used, after the corner and the first one are gone, so the values
    // can only have come from the disk.
    EXPECT_EQ(FrontConfigFile(dir).load(), changedConfig()) << "a restart finds them all";
    std::filesystem::remove_all(dir);
}

TEST(GrownUpsCorner, EverySettingSurvivesAReloadOfThePage) {
    Page page;
    page.open();
    page.openCorner();
    // The same changes as on the desktop, but made with taps on the laid-out arrows, so this also
    // covers the way from a touch to the corner's step.
    for (const Change& c : kChanges) page.step(c.row, c.direction, c.times);
    EXPECT_EQ(page.game->config(), changedConfig());
    page.tap(centre(page.game->loop().cornerLayout().close));
    EXPECT_FALSE(page.game->corner().visible());
    page.open();  // the same storage: a reload
    EXPECT_EQ(page.game->config(), changedConfig());
    // The console is kept across both opens, so this covers the first start, with nothing stored,
    // as well as the reload.
    for (const std::string& line : page.console) EXPECT_EQ(line.find("config"), std::string::npos) << line;
}

TEST(GrownUpsCorner, StepsStopAtTheEndsOfEachSetting) {
    FrontConfig config;
    ConfigPolicy none;
    GrownUpsCorner corner(config, none, gameLanguages(), false, {});
    // The cases share one config and run in order, each starting where the last one stopped. Scan
    // goes down 2 steps from 1.5 to 0.5, and the 9 steps after it start from there: 0.5 + 9 × 0.5
    // = 5.0. Changing the order changes the counts.
    struct Case {
        CornerRow row;
        int direction;
        int moves;  ///< steps that change something before the end
    } cases[] = {
        {CornerRow::Sound, 1, 0},      {CornerRow::Sound, -1, 10},   {CornerRow::Scan, -1, 2},     {CornerRow::Scan, 1, 9},
        {CornerRow::PlayLimit, -1, 0}, {CornerRow::PlayLimit, 1, 3}, {CornerRow::Language, -1, 0}, {CornerRow::Language, 1, 28},
        {CornerRow::Ads, 1, 0},        {CornerRow::Ads, -1, 1},
    };
    for (const Case& c : cases) {
        // The count stops at 100, so a setting that wraps round or has no end fails the comparison
        // below instead of looping for ever.
        int moves = 0;
        while (corner.step(c.row, c.direction) && moves < 100) ++moves;
        EXPECT_EQ(moves, c.moves) << GrownUpsCorner::label(c.row) << " " << c.direction;
        // canStep must agree with step: once step refuses, the arrow must count as spent too.
        EXPECT_FALSE(corner.canStep(c.row, c.direction));
    }
    EXPECT_DOUBLE_EQ(config.scanSeconds, 5.0);
    EXPECT_EQ(config.language, "sw");
}

TEST(GrownUpsCorner, OffersEveryLanguageTheGameHasTextsInByItsOwnName) {
    std::ifstream linguas(DK_SOURCE_DIR "/po/LINGUAS");
    ASSERT_TRUE(linguas) << "po/LINGUAS";
    // English is put in by hand, as the language the texts are written in and so one without a
    // catalogue to list.
    std::vector<std::string> catalogues{"en"};
    for (std::string line; std::getline(linguas, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        for (std::string code; words >> code;) catalogues.push_back(code);
    }
    std::vector<std::string> offered = gameLanguages();
    // Both lists are sorted, so the order of the corner's list is free, but a missing, extra or
    // doubled code still fails.
    std::sort(catalogues.begin(), catalogues.end());
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, catalogues);
    for (const std::string& code : offered) {
        const std::string name = GrownUpsCorner::languageName(code);
        // A name equal to its code is taken as the sign that the corner knows no name for that
        // language.
        EXPECT_NE(name, code) << "a language the corner has no name for";
        EXPECT_FALSE(name.empty()) << code;
    }
}

TEST(GrownUpsCorner, ALockedKeyKeepsTheSchoolsValue) {
    // The school: kiosk on, ads off, German, consent given; the child's own file says otherwise.
    const std::string policy = R"({"kiosk": true, "ads": "off", "language": "de", "consent": true, "links": false,)"
                               R"( "locked": ["kiosk", "ads", "language", "consent", "links"]})";
    Page page;
    page.policy = policy;
    // The child's file contradicts the school on ads, kiosk and language, so a locked value can
    // pass only by winning over it. Music is in this file alone and must come through untouched.
    page.storage.texts[kStoredConfigKey] = R"({"ads": "on", "kiosk": false, "language": "fr", "music_volume": 40})";
    page.open();
    const FrontConfig& c = page.game->config();
    EXPECT_FALSE(c.ads);
    EXPECT_TRUE(c.kiosk);
    EXPECT_EQ(c.language, "de");
    EXPECT_EQ(c.musicVolume, 40) << "a key the school does not lock is the child's";
    EXPECT_TRUE(page.game->engine().kiosk());
    EXPECT_FALSE(page.shown("@PolicyAcceptBtn_OnClick")) << "consent given by the school: no panel";
    // Kiosk: the lock wants its long hold.
    page.hold(centre(page.game->loop().lockRect()), FrontLoop::kLockHold + 0.2);
    page.answerGate();
    ASSERT_TRUE(page.game->corner().visible());
    GrownUpsCorner& corner = page.game->corner();
    for (CornerRow row : {CornerRow::Ads, CornerRow::Language, CornerRow::LeaveKiosk}) {
        EXPECT_TRUE(corner.locked(row)) << GrownUpsCorner::label(row);
        // Both directions are tried because ads already stand at off: a step back could change
        // nothing there even without the lock, while a step on would. For the kiosk row both are
        // taps on the same button.
        page.step(row, -1);
        page.step(row, 1);
        EXPECT_FALSE(corner.step(row, 1));
    }
    EXPECT_EQ(page.game->config().language, "de");
    EXPECT_FALSE(page.game->config().ads);
    EXPECT_TRUE(page.game->engine().kiosk()) << "kiosk cannot be left";
    EXPECT_FALSE(page.game->loop().overlay().cornerView.lockedNote.empty()) << "the corner says who set them";
    // Locks hold for single keys, not for the corner as a whole: music still goes from 40 to 50,
    // and the reload below finds it saved.
    page.step(CornerRow::Music, 1);
    EXPECT_EQ(page.game->config().musicVolume, 50);
    page.open();
    EXPECT_FALSE(page.game->config().ads) << "still after a reload";
    EXPECT_EQ(page.game->config().musicVolume, 50);
}

/// A folder with drink-kitchen/config.json holding `text`, as $XDG_CONFIG_DIRS names it.
struct SystemFolder {
    std::string dir = testing_support::makeTempFolder("dk-xdg-");
    explicit SystemFolder(const std::string& text) {
        std::filesystem::create_directories(dir + "/drink-kitchen");
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before a test reads it.
        std::ofstream(dir + "/drink-kitchen/config.json") << text;
    }
    ~SystemFolder() { std::filesystem::remove_all(dir); }
};

TEST(ConfigPolicy, TheSystemFileInXdgConfigDirsPresetsAndLocks) {
    SystemFolder school(R"({"ads": "off", "play_limit_minutes": 30, "sound_volume": 50, "locked": ["ads"]})");
    SystemFolder empty("{}");
    // Only the file goes; the drink-kitchen folder stays. The search must therefore look for the
    // file itself and pass over a folder that merely has the right name.
    std::filesystem::remove(empty.dir + "/drink-kitchen/config.json");
    // Tried from left to right: the relative entry is passed over, the empty folder has no file,
    // and the school's is the first hit, so the last entry does not matter.
    const std::string dirs = "relative/ignored:" + empty.dir + ":" + school.dir + ":/nonexistent";
    EXPECT_EQ(findSystemConfig(dirs), school.dir + "/drink-kitchen/config.json") << "the first folder that has one";
    std::vector<std::string> warnings;
    ConfigPolicy p = loadSystemPolicy(dirs, [&](const std::string& l) { warnings.push_back(l); });
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(p.locks("ads"));
    EXPECT_FALSE(p.locks("sound_volume"));

    const std::string home = testing_support::makeTempFolder("dk-home-");
    std::ofstream(home + "/config.json") << R"({"ads": "on", "sound_volume": 80})";
    FrontConfigFile file(home);
    // Two steps, and their order counts. The preset is what load() falls back on for keys the
    // user's file lacks, giving ads on, sound 80, limit 30; then apply() puts the locked keys over
    // that, which turns ads off and leaves the other two.
    FrontConfig c = p.apply(file.load(p.preset));
    EXPECT_FALSE(c.ads) << "locked: the school's";
    EXPECT_EQ(c.soundVolume, 80) << "preset only: the user's file wins";
    EXPECT_EQ(c.playLimitMinutes, 30) << "what the user's file lacks comes from the school";
    std::filesystem::remove_all(home);
}

TEST(ConfigPolicy, BadPolicyFilesGiveTheDefaultsWithAClearMessage) {
    struct Case {
        const char* text;
        const char* said;  ///< part of the message
        bool adsOff;       ///< the good part that is kept
        size_t locked;
    } cases[] = {
        {"{ not json", "", false, 0},
        {"[\"ads\"]", "not a JSON object", false, 0},
        {R"({"ads": "off", "locked": "ads"})", "locked must be a list", true, 0},
        {R"({"ads": "off", "locked": ["ads", "colour", 3]})", "\"colour\" is not a key", true, 1},
        {R"({"sound_volume": 300, "scan_seconds": 0.1, "locked": ["sound_volume"]})", "sound_volume must be", false, 1},
        {R"({"play_limit_minutes": 20, "reduced_motion": "sometimes"})", "play_limit_minutes must be 0, 15, 30 or 60", false, 0},
    };
    // Good parts of a bad file are kept. In the fourth text "colour" and 3 are dropped from the
    // list and "ads" stays, so one key is locked. In the fifth the volume 300 is refused, yet its
    // lock holds, on the default value. An empty `said` matches any message, so there only the
    // presence of one is checked.
    for (const Case& c : cases) {
        std::string problem;
        ConfigPolicy p = parseConfigPolicy(c.text, &problem);
        EXPECT_FALSE(problem.empty()) << c.text;
        EXPECT_NE(problem.find(c.said), std::string::npos) << c.text << ": " << problem;
        EXPECT_EQ(p.preset.ads, !c.adsOff) << c.text;
        EXPECT_EQ(p.locked.size(), c.locked) << c.text;
        FrontConfig defaults;
        defaults.ads = p.preset.ads;
        EXPECT_EQ(p.preset, defaults) << c.text << ": everything else as the game's defaults";
    }
    // Unreadable (a folder where the file should be): the defaults, and a line saying so.
    SystemFolder odd("");
    std::filesystem::remove(odd.dir + "/drink-kitchen/config.json");
    std::filesystem::create_directories(odd.dir + "/drink-kitchen/config.json");
    std::vector<std::string> warnings;
    ConfigPolicy p = loadSystemPolicy(odd.dir, [&](const std::string& l) { warnings.push_back(l); });
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot read the system settings"), std::string::npos) << warnings[0];
    EXPECT_EQ(p.preset, FrontConfig{});
    // In the page: a line on the console, and the game starts with its defaults.
    Page page;
    page.policy = "{\"ads\": maybe}";
    page.open();
    ASSERT_EQ(page.console.size(), 1u);
    EXPECT_NE(page.console[0].find("settings-policy.json"), std::string::npos) << page.console[0];
    EXPECT_EQ(page.game->config(), FrontConfig{});
}

TEST(PlayTimeLimit, TheKitchenClosesAtTheEndAndOnlyTheGateOpensIt) {
    Page page;
    page.storage.texts[kStoredConfigKey] = R"({"play_limit_minutes": 15})";
    page.open();
    page.tapName("@PolicyAcceptBtn_OnClick");
    page.run(1);
    PlayTimeLimit& limit = page.game->limit();
    EXPECT_EQ(limit.minutes(), 15);
    // Brings the time played to 898.5 of 900 seconds, whatever the start has used. One second more
    // gives 899.5, still open; the next gives 900.5, closed. The half second on each side keeps
    // the test off the exact end.
    limit.played(15 * 60 - 1.5 - limit.secondsPlayed());  // all but the last second and a half
    page.run(1);
    EXPECT_FALSE(page.game->loop().closed());
    page.run(1);
    ASSERT_TRUE(page.game->loop().closed());
    EXPECT_TRUE(page.game->loop().overlay().closed);
    // Nothing a child does opens it or moves the game on.
    const uint64_t frames = page.game->engine().frameCount();
    page.tap({640, 360});
    page.tap(centre(page.game->loop().lockRect()));  // where the menu's lock was
    page.game->key(keys::Back);
    page.game->key(' ');
    page.run(5);
    EXPECT_TRUE(page.game->loop().closed());
    EXPECT_FALSE(page.game->gate().visible());
    EXPECT_EQ(page.game->engine().frameCount(), frames) << "the game is paused";
    // The lock opens the gate; a wrong answer keeps it closed, the right one opens the corner.
    page.tap(centre(page.game->loop().closedLayout().lock));
    page.answerGate(false);
    EXPECT_TRUE(page.game->loop().closed());
    page.game->gate().close();
    // Waits out the gate's pause after the wrong answer, with half a second to spare, so that the
    // second try is taken.
    page.run(GrownUpGate::kPause + 0.5);
    page.tap(centre(page.game->loop().closedLayout().lock));
    page.answerGate();
    EXPECT_FALSE(page.game->loop().closed());
    EXPECT_TRUE(page.game->corner().visible());
    page.game->key(keys::Back);
    page.run(1);
    EXPECT_FALSE(page.game->corner().visible());
    EXPECT_GT(page.game->engine().frameCount(), frames) << "play goes on";
    // The right answer set the time played back to nothing. About a second has been played since
    // then, so 2.0 leaves room for the frames around it while the old 900 would fail.
    EXPECT_LT(limit.secondsPlayed(), 2.0) << "with the full time again";
}

TEST(GrownUpsCorner, TheLockIsATapAwayAndInKioskAThreeSecondHold) {
    struct Case {
        const char* query;
        double held;  ///< seconds; 0 = a tap
        bool opens;
    } cases[] = {
        {"", 0, true},
        {"?kiosk=1", 0, false},
        {"?kiosk=1", FrontLoop::kLockHold - 0.4, false},
        {"?kiosk=1", FrontLoop::kLockHold + 0.2, true},
    };
    for (const Case& c : cases) {
        // A new page for each case, with storage of its own, so a gate opened by one case is not
        // still there for the next.
        Page page;
        page.open(c.query);
        const Rect lock = page.game->loop().lockRect();
        EXPECT_LE(lock.y + lock.h, 720 - page.game->loop().bannerStrip(1280, 720).bottom) << "never under the banner";
        if (c.held > 0) page.hold(centre(lock), c.held);
        else page.tap(centre(lock));
        EXPECT_EQ(page.game->gate().visible(), c.opens) << c.query << " " << c.held;
        // The touch on the lock must not reach the game as its Back key as well.
        EXPECT_FALSE(page.game->engine().input().backPressed());
    }
    // The gate's close button puts it away.
    Page page;
    page.open();
    page.tap(centre(page.game->loop().lockRect()));
    ASSERT_TRUE(page.game->gate().visible());
    page.tap(centre(page.game->loop().layout().gateClose));
    EXPECT_FALSE(page.game->gate().visible());
    // Off the main menu there is no lock: not on its loading screen, nor past it.
    page.tapName("@PolicyAcceptBtn_OnClick");
    page.run(1);
    page.tapName("PlayButton");
    page.run(0.2);
    EXPECT_FALSE(page.game->loop().lockShown()) << "the loading screen";
    page.run(8);
    // Tapped only if it is there, because tapName() fails the test for a name that is not on
    // screen.
    if (page.shown("NextButton")) page.tapName("NextButton");
    page.run(2);
    EXPECT_NE(page.game->engine().activeSceneName(), "01MainMenu");
    EXPECT_FALSE(page.game->loop().lockShown());
}

TEST(GrownUpsCorner, LeavingKioskBringsTheWaysOutBack) {
    Page page;
    page.open("?kiosk=1");
    page.tapName("@PolicyAcceptBtn_OnClick");
    page.run(1);
    EXPECT_FALSE(page.shown("@ExitPressed"));
    page.hold(centre(page.game->loop().lockRect()), FrontLoop::kLockHold + 0.2);
    page.answerGate();
    // Unlike clearing the progress, this takes effect at the first tap, with no question in
    // between.
    page.step(CornerRow::LeaveKiosk, 0);
    EXPECT_FALSE(page.game->engine().kiosk());
    page.tap(centre(page.game->loop().cornerLayout().close));
    page.run(1);
    EXPECT_TRUE(page.shown("@ExitPressed")) << "the menu starts again with its buttons";
    // Kiosk came from the address here, so the config never had it on, and leaving must not write
    // it there.
    EXPECT_FALSE(page.game->config().kiosk);
}

TEST(GrownUpsCorner, ClearingTheProgressAsksAgainFirst) {
    Page page;
    page.storage.texts[kStoredSettingsKey] = R"({"accept": 1, "level": 6, "SoundOn": 0, "drinks": [{"name": "x"}]})";
    page.open();
    page.openCorner();
    page.step(CornerRow::ClearProgress, 0);
    ASSERT_TRUE(page.game->corner().confirming());
    page.tap(centre(page.game->loop().cornerLayout().no));
    EXPECT_FALSE(page.game->corner().confirming());
    EXPECT_EQ(page.game->engine().storedInt("level", -1), 6) << "kept";
    page.step(CornerRow::ClearProgress, 0);
    page.tap(centre(page.game->loop().cornerLayout().yes));
    // The fallback is -1, so a 0 here means the level is stored as 0, not that its key is gone.
    EXPECT_EQ(page.game->engine().storedInt("level", -1), 0);
    EXPECT_EQ(page.game->engine().storedList("drinks").value_or(""), "[]");
    EXPECT_EQ(page.game->engine().storedInt("SoundOn", -1), 0) << "the switches stay";
    EXPECT_EQ(page.game->engine().storedInt("accept", -1), 1) << "and the consent";
}

TEST(EngineSwitches, ReducedMotionFollowsTheSystemOnlyOnAutomatic) {
    // For On and Off the system says the opposite of the choice, so a choice that gave way to the
    // system would fail.
    struct Case {
        MotionChoice choice;
        bool system, reduced;
    } cases[] = {{MotionChoice::Auto, false, false},
                 {MotionChoice::Auto, true, true},
                 {MotionChoice::On, false, true},
                 {MotionChoice::Off, true, false}};
    for (const Case& c : cases) {
        FrontConfig config;
        config.reducedMotion = c.choice;
        EXPECT_EQ(engineSwitches(config, c.system).reducedMotion, c.reduced);
    }
}

TEST(EngineSwitches, WhatTheAddressAsksWinsForTheRunAndIsNeverSaved) {
    Page page;
    page.open("?access=switch&scan=2&tap=1&motion=reduced");
    EXPECT_EQ(page.game->engine().access().mode, AccessMode::Switch);
    EXPECT_DOUBLE_EQ(page.game->engine().access().scanSeconds, 2.0);
    EXPECT_TRUE(page.game->engine().access().tapToPlace);
    EXPECT_TRUE(page.game->engine().reducedMotion());
    // The browser reports its wish after the start, and may do so again during a run, so the
    // address has to win over later calls too.
    page.game->setBrowserPrefersReducedMotion(false);
    EXPECT_TRUE(page.game->engine().reducedMotion()) << "the address's wish outlasts the browser's";
    EXPECT_FALSE(page.game->config().switchAccess) << "nothing of it is written to the config";
    EXPECT_EQ(page.game->config().reducedMotion, MotionChoice::Auto);

    page.open();  // a reload without them: the grown-up's config rules again
    EXPECT_EQ(page.game->engine().access().mode, AccessMode::Pointer);
    EXPECT_FALSE(page.game->engine().access().tapToPlace);
    EXPECT_FALSE(page.game->engine().reducedMotion());
    page.game->setBrowserPrefersReducedMotion(true);
    EXPECT_TRUE(page.game->engine().reducedMotion()) << "automatic follows the browser";
}

TEST(GrownUpsCorner, ItsControlsAreThumbSizedOnAPhoneHeldEitherWay) {
    // Page sizes in CSS pixels of small phones, both ways up, with every row a run can show.
    for (auto [w, h] : {std::pair{667, 375}, std::pair{375, 667}, std::pair{844, 390}, std::pair{390, 844}, std::pair{1280, 720}}) {
        // The rows named in these tests come to 11. At 44 pixels each they would need 484, more
        // than the 375 of a phone on its side, so one column cannot hold them there.
        for (size_t rows : {9u, 10u, 11u}) {
            CornerLayout l = layoutCorner(w, h, rows, true);
            ASSERT_EQ(l.rows.size(), rows);
            EXPECT_GE(l.rowH, 44) << w << "x" << h << " rows " << rows << ": a fingertip's height of row to tap";
            for (const CornerRowRects& r : l.rows) {
                EXPECT_GE(r.plus.w, 34) << w << "x" << h << " rows " << rows << ": an arrow to see";
                // What is drawn and what is tapped are separate: an arrow may look as narrow as 34
                // pixels while its touch area keeps 44. The areas of one row's two arrows must
                // still not overlap, or a tap between them would be unclear.
                for (const Rect* hit : {&r.minusHit, &r.plusHit, &r.buttonHit}) {
                    EXPECT_GE(hit->w, 44) << w << "x" << h << " rows " << rows << ": a fingertip wide to tap";
                    EXPECT_GE(hit->h, 44) << w << "x" << h << " rows " << rows;
                }
                EXPECT_LE(r.minusHit.x + r.minusHit.w, r.plusHit.x) << w << "x" << h << ": the arrows' taps apart";
                for (const Rect* part : {&r.minus, &r.plus, &r.button}) {
                    EXPECT_TRUE(part->x >= l.panel.x && part->x + part->w <= l.panel.x + l.panel.w) << w << "x" << h;
                    // The half pixel here and below allows for rounding in the float layout.
                    EXPECT_LE(part->y + part->h, l.note.y + 0.5f) << w << "x" << h << ": above the note";
                    EXPECT_GE(part->y, l.close.y + l.close.h - 0.5f) << w << "x" << h << ": under the close button";
                }
                EXPECT_GE(r.value.w, r.plus.w) << w << "x" << h << ": room for the value";
            }
        }
    }
}

TEST(GrownUpsCorner, ShotsForALook) {
    // Written only when asked (DK_SHOTS=/some/folder), for a human look at the corner.
    const char* dir = std::getenv("DK_SHOTS");
    if (!dir) GTEST_SKIP() << "DK_SHOTS not set";
    const char* lang = std::getenv("DK_SHOTS_LANG");  // e.g. zh_CN; English if unset
    const std::string langQuery = lang ? std::string("lang=") + lang : "";
    // Gives the built catalogue's bytes unchanged, hence the binary mode, or nothing when that
    // language has not been built.
    const CatalogueReader built = [](const std::string& language) -> std::optional<std::string> {
        std::ifstream in(std::string(DK_BUILD_LOCALE) + "/" + language + "/LC_MESSAGES/drink-kitchen.mo", std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{844, 390}, std::pair{390, 844}}) {
        Page page;
        page.w = w;
        page.h = h;
        // One locked key, so that the pictures show a locked row and the note about it.
        page.policy = R"({"ads": "off", "locked": ["ads"]})";
        page.catalogues = built;
        page.open("?kiosk=1" + (lang ? "&" + langQuery : ""));
        page.tapName("@PolicyAcceptBtn_OnClick");
        page.run(1);
        std::string error, name = std::string(dir) + "/corner_" + std::to_string(w) + "x" + std::to_string(h);
        {
            Page menu;  // outside kiosk, with the banner: the lock beside the menu's own buttons
            menu.w = w;
            menu.h = h;
            menu.catalogues = built;
            menu.open(lang ? "?" + langQuery : "");
            menu.tapName("@PolicyAcceptBtn_OnClick");
            menu.run(1);
            sdl::renderPng(menu.game->drawList(), DK_SOURCE_DIR "/assets", name + "_menu.png", &error);
        }
        // Pressed by hand instead of through hold(), since a picture is wanted in the middle: one
        // at 1.5 seconds with the hold under way, then 2 more seconds to pass the limit and open
        // the gate before letting go.
        page.game->pointerDown(centre(page.game->loop().lockRect()));
        page.run(1.5);
        sdl::renderPng(page.game->drawList(), DK_SOURCE_DIR "/assets", name + "_hold.png", &error);
        page.run(2);
        page.game->pointerUp(centre(page.game->loop().lockRect()));
        page.run(0.1);
        sdl::renderPng(page.game->drawList(), DK_SOURCE_DIR "/assets", name + "_gate.png", &error);
        page.answerGate();
        page.run(0.1);
        sdl::renderPng(page.game->drawList(), DK_SOURCE_DIR "/assets", name + ".png", &error);
        page.step(CornerRow::ClearProgress, 0);
        sdl::renderPng(page.game->drawList(), DK_SOURCE_DIR "/assets", name + "_confirm.png", &error);
        // Answered with no, so the corner is back to its rows before Back closes it.
        page.tap(centre(page.game->loop().cornerLayout().no));
        page.game->limit().setMinutes(15);
        page.game->key(keys::Back);
        page.run(0.1);
        // Uses up the 15 minutes set above in one go; the frames after it let the loop notice and
        // close the kitchen for the last picture.
        page.game->limit().played(15 * 60);
        page.run(0.2);
        sdl::renderPng(page.game->drawList(), DK_SOURCE_DIR "/assets", name + "_closed.png", &error);
        EXPECT_TRUE(error.empty()) << error;
    }
}

}  // namespace
}  // namespace dk
