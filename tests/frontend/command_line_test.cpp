// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's two spellings of a value, the short options and what --version says.
#include <gtest/gtest.h>

#include "app/options.h"

namespace dk {
namespace {

// Feeds argument lists to parseOptions and checks either the Options it fills or the error it
// reports. Lists that must parse go through one helper, which turns a refusal into a test failure
// showing the parser's own error; it needs at least one word, since that message prints args[0].
// Lists that must be refused call parseOptions directly, as false is the expected answer there.
// The version and usage texts are only searched for phrases, so the wording around those phrases
// is free to change.
Options parsed(const std::vector<std::string>& args) {
    Options o;
    std::string error;
    EXPECT_TRUE(parseOptions(args, o, &error)) << args[0] << ": " << error;
    return o;
}

// --name=value gives what --name value gives, for every option with a value.
TEST(CommandLine, ValueAfterAnEqualsSignIsTheNextWord) {
    struct Case {
        std::vector<std::string> spaced, joined;
    } cases[] = {
        {{"--screenshot", "a.png"}, {"--screenshot=a.png"}},
        {{"--at", "2.5"}, {"--at=2.5"}},
        {{"--frames", "30"}, {"--frames=30"}},
        {{"--seconds", "4"}, {"--seconds=4"}},
        {{"--scene", "02Selection"}, {"--scene=02Selection"}},
        {{"--data-dir", "/tmp/x=y"}, {"--data-dir=/tmp/x=y"}},  // only the first '=' splits
        {{"--lang", "pt_BR"}, {"--lang=pt_BR"}},
        {{"--play", "a.play"}, {"--play=a.play"}},
        {{"--monkey", "0x10", "--events", "50"}, {"--monkey=0x10", "--events=50"}},
    };
    // Every row compares all ten fields, not just the one its option names, so a joined value that
    // lands in the wrong field shows up too.
    for (const Case& c : cases) {
        Options a = parsed(c.spaced), b = parsed(c.joined);
        EXPECT_EQ(a.screenshot, b.screenshot) << c.joined[0];
        EXPECT_EQ(a.screenshotAt, b.screenshotAt) << c.joined[0];
        EXPECT_EQ(a.frames, b.frames) << c.joined[0];
        EXPECT_EQ(a.seconds, b.seconds) << c.joined[0];
        EXPECT_EQ(a.scene, b.scene) << c.joined[0];
        EXPECT_EQ(a.dataDir, b.dataDir) << c.joined[0];
        EXPECT_EQ(a.lang, b.lang) << c.joined[0];
        EXPECT_EQ(a.play, b.play) << c.joined[0];
        EXPECT_EQ(a.monkey, b.monkey) << c.joined[0];
        EXPECT_EQ(a.monkeyEvents, b.monkeyEvents) << c.joined[0];
    }
    // The value after '=' is taken whole: the next word stays an option.
    Options o = parsed({"--scene=01MainMenu", "--headless"});
    EXPECT_EQ(o.scene, "01MainMenu");
    EXPECT_TRUE(o.headless);
}

// The same messages as the spaced form, and switches refuse a value instead of ignoring it.
TEST(CommandLine, BadJoinedValuesAreRefusedClearly) {
    struct Case {
        std::vector<std::string> args;
        // Part of the error, looked up with find, so a row may quote just the beginning. The last
        // row shows that '=' does not work with a short option: -V=1 is reported as unknown, whole
        // word included.
        const char* says;
    } cases[] = {
        {{"--seconds="}, "--seconds needs seconds from 0 to 1000000 (got '')"},
        {{"--seconds=1e300"}, "--seconds needs seconds from 0 to 1000000 (got '1e300')"},
        {{"--frames=-3"}, "--frames needs a whole number of frames from 0 to 100000000"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--scene="}, "--scene needs a scene name"},
        {{"--monkey=-1"}, "--monkey needs a seed (a whole number)"},
        {{"--headless=yes"}, "--headless takes no value (got '--headless=yes')"},
        {{"--version=2"}, "--version takes no value"},
        {{"--bogus=1"}, "unknown option --bogus=1 (see --help)"},
        {{"-V=1"}, "unknown option -V=1 (see --help)"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, o, &error)) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << c.args[0] << ": " << error;
    }
}

TEST(CommandLine, ShortOptionsAndTheVersionText) {
    // parsed() also expects the parse to succeed, so each of these lines checks acceptance and the
    // flag together.
    EXPECT_TRUE(parsed({"-V"}).version);
    EXPECT_TRUE(parsed({"--version"}).version);
    EXPECT_TRUE(parsed({"-h"}).help);
    std::string text = versionText("1.2.3");
    // Searching backwards from position 0 can only match at the very start, so the name and
    // version must be the whole first line.
    EXPECT_EQ(text.rfind("drink-kitchen 1.2.3\n", 0), 0u) << text;
    for (const char* says : {"Copyright (C)", "GPL-3.0-or-later", "CC-BY-SA-4.0", "NO WARRANTY"})
        EXPECT_NE(text.find(says), std::string::npos) << says;
    std::string usage = usageText();
    for (const char* says : {"-V is --version", "--option=VALUE", "$XDG_CONFIG_HOME/drink-kitchen/"})
        EXPECT_NE(usage.find(says), std::string::npos) << says;
}

}  // namespace
}  // namespace dk
