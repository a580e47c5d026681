// SPDX-License-Identifier: GPL-3.0-or-later
// The front end's config file and its house-ads rules.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/front_config.h"
#include "app/house_ads.h"
#include "app/options.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace dk {
namespace {

// Checks three things: how the config file is loaded and saved, when house ads show, and which
// command lines are accepted. The config tests work on a real file in a temporary folder made
// afresh for each test, since what reaches the disk matters as much as what load returns. The ad
// tests feed HouseAds its clock by hand through update, so minutes pass without waiting and a call
// to show is judged by the last time given. The option tests only hand word lists to parseOptions,
// then read the filled Options or the message.
class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::makeTempFolder("dk-config-");
        // A fatal failure in SetUp keeps the test body from running. Without it an empty dir would
        // turn the path in write into "/config.json", at the root of the disk.
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // and a load right after sees the whole text. Earlier content is replaced.
    void write(const std::string& text) { std::ofstream(dir + "/config.json") << text; }
    std::string dir;
};

TEST_F(ConfigFileTest, MissingFileGivesDefaultsAndSavesRoundTrip) {
    FrontConfigFile file(dir);
    FrontConfig c = file.load();
    EXPECT_FALSE(c.fullscreen);
    EXPECT_TRUE(c.ads);
    EXPECT_EQ(c.storeUrl.rfind("https://", 0), 0u);
    c.fullscreen = true;
    c.ads = false;
    c.studioUrl = "https://studio.example.org/";
    ASSERT_TRUE(file.save(c));
    // A second FrontConfigFile does the reading, so the values must have come from the disk and
    // not from anything the first object remembers.
    FrontConfig back = FrontConfigFile(dir).load();
    EXPECT_TRUE(back.fullscreen);
    EXPECT_FALSE(back.ads);
    EXPECT_EQ(back.studioUrl, "https://studio.example.org/");
    EXPECT_FALSE(std::filesystem::exists(dir + "/settings.json"));  // never among the game's settings
}

TEST_F(ConfigFileTest, BrokenFilesFallBackToDefaultsWithOneLine) {
    struct Case {
        const char* text;
        bool fullscreen, ads;
        bool storeIsDefault;
    } cases[] = {
        {"{ not json", false, true, true},
        {"[1, 2, 3]", false, true, true},
        {"", false, true, true},
        {R"({"window": "fullscreen", "ads": "off"})", true, false, true},
        {R"({"window": 3, "ads": "off"})", false, false, true},  // the bad part only
        {R"({"ads": "maybe", "links": {"store": "file:///etc/passwd"}})", false, true, true},
        {R"j({"links": {"store": "javascript:alert(1)"}})j", false, true, true},
        {R"({"links": {"store": "https://shop.example.org/dk"}})", false, true, false},
        {R"({"links": "https://x.org"})", false, true, true},
    };
    FrontConfig defaults;
    for (const Case& c : cases) {
        write(c.text);
        // Capturing has to begin before the file object is made and loaded, or a complaint printed
        // by either would escape the count below.
        testing::internal::CaptureStderr();
        FrontConfigFile file(dir);
        FrontConfig got = file.load();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(got.fullscreen, c.fullscreen) << c.text;
        EXPECT_EQ(got.ads, c.ads) << c.text;
        // Compares two truths, not two addresses: the shop.example.org case must differ from the
        // default, while a file: or javascript: link must leave the default in place.
        EXPECT_EQ(got.storeUrl == defaults.storeUrl, c.storeIsDefault) << c.text;
        std::string problem;
        // The same text is parsed again without a file, to learn whether the parser finds fault
        // with it. That decides which half of the check applies: silence, or one line on stderr
        // and a refused save.
        parseFrontConfig(c.text, &problem);
        if (problem.empty()) {
            EXPECT_TRUE(err.empty()) << c.text;
        } else {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.text << ": " << err;
            // A grown-up's broken edit is left for them to mend, not overwritten.
            EXPECT_FALSE(file.save(got)) << c.text;
        }
    }
}

// What is wrong with a broken file is said as a grown-up mending it needs it: a text that is
// no JSON is not called "not a JSON object", and one with a NUL byte, text after the object or
// a key given twice is not taken as if it were clean.
TEST_F(ConfigFileTest, ABrokenFileIsDescribedAsItIs) {
    // The text is a std::string because one case holds a NUL byte, which would end a C string
    // early. Positions count from 1: {"ads": "off"} is 14 bytes long, so the NUL after it is byte
    // 15, and in the case with two objects a space comes next and the second brace is at column
    // 16.
    struct Case {
        std::string text;
        const char* says;  ///< "" = no problem
    } cases[] = {
        {R"({"ads": 1e999})", "not valid JSON: a number too large for any number type"},
        {R"({"ads": NaN})", "not valid JSON: parse error at line 1, column 9"},
        {R"({"ads": "off", "window": "full)",
         "not valid JSON: parse error at line 1, column 31: syntax error while parsing value - "
         "invalid string: missing closing quote; last read: '\"full' (cut short?)"},
        {R"({"ads": "off")", "unexpected end of input; expected '}' (cut short?)"},
        {std::string(R"({"ads": "off"})") + '\0' + "garbage", "a NUL byte at byte 15"},
        {R"({"ads": "off", "ads": "on"})", "the key \"ads\" is given twice (the last is used)"},
        {R"([1, 2, 3])", "not a JSON object"},
        {R"({"ads": "off"} {"ads": "on"})", "not valid JSON: parse error at line 1, column 16"},
        {R"({"ads": "off"})", ""},
    };
    for (const Case& c : cases) {
        std::string problem;
        parseFrontConfig(c.text, &problem);
        // An empty expectation needs its own comparison: find("") succeeds in any text, so the
        // search below would pass whatever the problem said.
        if (!*c.says) {
            EXPECT_EQ(problem, "") << c.text;
            continue;
        }
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.text << ": " << problem;
        // Only the array case may use these words, as [1, 2, 3] is valid JSON of the wrong kind.
        // The other faults must be named for what they are.
        if (std::string(c.says) != "not a JSON object") { EXPECT_EQ(problem.find("not a JSON object"), std::string::npos) << c.text; }
    }
}

// A save that cannot be made says so (once, until one works again), leaves the old file as it
// was and no temporary file behind; a file that cannot be read is never saved over.
TEST_F(ConfigFileTest, AFailedSaveSaysSoAndLeavesTheOldFile) {
    namespace tf = testing_faults;
    // The starting file is a valid config, so a refused save can't be put down to broken content,
    // and its exact text is the yardstick for "unchanged" afterwards.
    const std::string before = serializeFrontConfig(FrontConfig{});
    struct Case {
        const char* name;
        const char* says;
        // Both steps are plain function pointers, so the lambdas in the table can't capture
        // anything and get the folder as an argument. This one runs before the child starts, the
        // next one inside it.
        std::string (*folder)(const std::string& dir);  // the data folder to save into
        void (*inChild)(const std::string& dir);
    };
    const Case cases[] = {
        {"a full disk", "could not save", [](const std::string& home) { return home; }, [](const std::string&) { tf::limitFileSize(0); }},
        {"a folder that cannot be made", "could not save", [](const std::string& home) { return home + "/config.json/inside"; },
         [](const std::string&) {}},
        {"a file that cannot be read", "cannot read",
         [](const std::string& home) {
             tf::lockForAnotherUser(home + "/config.json", home);
             return home;
         },
         [](const std::string&) { tf::becomeAnotherUser(); }},
    };
    for (const Case& c : cases) {
        // Rewritten for each case, so that every one starts from the same content. The second case
        // needs it to be a regular file: no folder can be made beneath config.json.
        write(before);
        std::string folder = c.folder(dir);
        tf::ChildOutcome run = tf::inChild([&] {
            c.inChild(dir);
            FrontConfigFile file(folder);
            FrontConfig config = file.load();
            config.fullscreen = true;
            bool saved = file.save(config);
            config.fullscreen = false;
            // save stands on the left of || so that it is called a second time after the first has
            // failed; the other way round would work only by luck of the first result. The child
            // returns 1 if either save claims success.
            saved = file.save(config) || saved;  // said once, not once a save
            return saved ? 1 : 0;
        });
        EXPECT_EQ(run.exitCode, 0) << c.name << ": the save must fail";
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(folder + "/config.json"), std::string::npos) << c.name << ": " << run.err;
        EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 2) << c.name << ": " << run.err;
        // The last case locks the file, so its permissions are put back before the content is read
        // for the comparison.
        chmod((dir + "/config.json").c_str(), 0644);
        std::ifstream in(dir + "/config.json");
        std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(after, before) << c.name;
        for (auto& e : std::filesystem::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "config.json") << c.name << ": left behind";
    }
}

// The times also show where the three minutes start. The first card opens at 121 and is closed at
// 122.6; at 302 that is 181 seconds after opening but only 179.4 after closing, and the next card
// is allowed, so the wait runs from the opening.
TEST(HouseAds, CardsWaitTwoMinutesAndThreeBetween) {
    HouseAds ads(HouseAds::Mode::Show, 1000);
    // Times in the test are relative to a start at 1000. With a start at 0, a wait wrongly
    // measured from zero would go unnoticed; here 60 means 1060, which must still be too early.
    auto at = [&](double t) { ads.update(1000 + t); };
    at(60);
    ads.showInterstitial();
    EXPECT_FALSE(ads.cardVisible());  // declined: the first two minutes
    at(121);
    ads.showInterstitial();
    EXPECT_TRUE(ads.cardVisible());
    EXPECT_FALSE(ads.closeVisible());
    at(122.6);
    EXPECT_TRUE(ads.closeVisible());
    ads.tapClose();
    EXPECT_FALSE(ads.cardVisible());
    at(200);
    ads.showInterstitial();
    EXPECT_FALSE(ads.cardVisible());  // declined: within three minutes of the last
    at(302);
    ads.showInterstitial();
    EXPECT_TRUE(ads.cardVisible());
    at(306.9);
    EXPECT_TRUE(ads.cardVisible());
    at(307.1);
    EXPECT_FALSE(ads.cardVisible());  // closed itself after 5 s
    // All four requests are recorded, including the two that were declined. Closing a card, by tap
    // or by time, adds no entry.
    EXPECT_EQ(ads.calls(), (std::vector<std::string>{"interstitial", "interstitial", "interstitial", "interstitial"}));
}

// A long run asks for banners on every scene: only the latest calls are kept, so its memory
// stays flat.
TEST(HouseAds, KeepsOnlyTheLatestCalls) {
    // The loop makes 200000 calls, and the request after it must be the last entry with the final
    // banner-hide just before it. So the oldest entries are the ones dropped, and the order is
    // kept.
    HouseAds ads(HouseAds::Mode::Record, 0);
    for (int i = 0; i < 100000; ++i) {
        ads.showBanner(BannerPosition::Bottom, BannerSize::Adaptive);
        ads.hideBanner();
    }
    ads.showInterstitial();
    ASSERT_EQ(ads.calls().size(), HouseAds::kKeptCalls);
    EXPECT_EQ(ads.calls().back(), "interstitial");
    EXPECT_EQ(ads.calls()[ads.calls().size() - 2], "banner-hide");
}

TEST(HouseAds, CloseIsIgnoredUntilItShows) {
    HouseAds ads(HouseAds::Mode::Show, 0);
    // 500 seconds is well past the first two minutes, so the card does open. The tap comes half a
    // second later, before the close button shows.
    ads.update(500);
    ads.showInterstitial();
    ads.update(500.5);
    ads.tapClose();
    EXPECT_TRUE(ads.cardVisible());
}

TEST(HouseAds, HeadlessAndOffRecordButShowNothing) {
    for (auto mode : {HouseAds::Mode::Record, HouseAds::Mode::Off}) {
        HouseAds ads(mode, 0);
        ads.initialize();
        ads.showBanner(BannerPosition::Bottom, BannerSize::Adaptive);
        // Moves the clock past the opening wait, so that a card staying hidden is due to the mode
        // and not to the time.
        ads.update(1000);
        ads.showInterstitial();
        EXPECT_FALSE(ads.cardVisible());
        EXPECT_FALSE(ads.bannerVisible());
        ads.hideBanner();
        EXPECT_EQ(ads.calls(), (std::vector<std::string>{"init", "banner-show", "interstitial", "banner-hide"}));
    }
    // The same banner call in Show mode does make it visible, which gives the checks above their
    // meaning.
    HouseAds shown(HouseAds::Mode::Show, 0);
    shown.showBanner(BannerPosition::Bottom, BannerSize::Adaptive);
    EXPECT_TRUE(shown.bannerVisible());
    shown.hideBanner();
    EXPECT_FALSE(shown.bannerVisible());
}

TEST(Options, ParsesTheCommandLine) {
    Options o;
    std::string error;
    // --events comes with --monkey because it is refused alone.
    ASSERT_TRUE(parseOptions({"--headless", "--screenshot", "a.png", "--at", "2.5", "--frames", "30", "--scene", "01MainMenu", "--no-ads",
                              "--kiosk", "--windowed", "--monkey", "7", "--events", "50"},
                             o, &error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 2.5);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.scene, "01MainMenu");
    EXPECT_TRUE(o.noAds && o.kiosk);
    EXPECT_EQ(o.fullscreen, false);
    EXPECT_EQ(o.monkey, 7u);
    EXPECT_EQ(o.monkeyEvents, 50);

    struct Bad {
        std::vector<std::string> args;
    } bad[] = {{{"--frames"}},       {{"--frames", "x"}}, {{"--frames", "-3"}}, {{"--at", "soon"}},    {{"--seconds", "nan"}},
               {{"--monkey", "-1"}}, {{"--bogus"}},       {{"--scene"}},        {{"--screenshot", ""}}};
    for (const Bad& b : bad) {
        Options x;
        std::string err;
        EXPECT_FALSE(parseOptions(b.args, x, &err)) << b.args[0];
        EXPECT_FALSE(err.empty());
    }
}

// Every number option has a sane range: a huge value is refused with the range, not run for
// ever or turned into frame 1 by an overflow.
TEST(Options, NumbersOutsideTheirRangeAreRefused) {
    // Both ends of each range are accepted, and 100000001 events is one too many. The accepted
    // rows carry --monkey because --events needs it; the refused --events row lacks it and must
    // still get the range message.
    struct Case {
        std::vector<std::string> args;
        const char* says;  // empty: accepted
    } cases[] = {
        {{"--seconds", "1e300"}, "--seconds needs seconds from 0 to 1000000 (got '1e300')"},
        {{"--seconds", "2e17"}, "--seconds needs seconds from 0 to 1000000"},
        {{"--at", "1e300", "--screenshot", "x.png"}, "--at needs seconds from 0 to 1000000"},
        {{"--at", "-0.5"}, "--at needs seconds from 0 to 1000000"},
        {{"--frames", "99999999999"}, "--frames needs a whole number of frames from 0 to 100000000"},
        {{"--frames", "2e17"}, "--frames needs a whole number of frames"},
        {{"--events", "100000001"}, "--events needs a whole number of events from 0 to 100000000"},
        {{"--seconds"}, "--seconds needs seconds from 0 to 1000000"},
        {{"--seconds", "1000000", "--at", "1000000", "--frames", "100000000", "--events", "100000000", "--monkey", "1"}, ""},
        {{"--seconds", "0", "--at", "0", "--frames", "0", "--events", "0", "--monkey", "1"}, ""},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        bool ok = parseOptions(c.args, o, &error);
        std::string said = c.says;
        EXPECT_EQ(ok, said.empty()) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "") << ": " << error;
        if (!said.empty()) { EXPECT_NE(error.find(said), std::string::npos) << error; }
    }
    Options o;
    std::string error;
    // Parsed once more to see that the largest values arrive unchanged, neither cut down nor
    // wrapped round.
    ASSERT_TRUE(parseOptions({"--seconds", "1000000", "--frames", "100000000", "--events", "100000000", "--monkey", "1"}, o, &error));
    EXPECT_EQ(o.seconds, 1e6);
    EXPECT_EQ(o.frames, 100000000);
    EXPECT_EQ(o.monkeyEvents, 100000000);
}

}  // namespace
}  // namespace dk
