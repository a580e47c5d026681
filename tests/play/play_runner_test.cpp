// SPDX-License-Identifier: GPL-3.0-or-later
// runPlayScript on a whole GameHost: exit codes, the message on stdout, the trace, shots and
// the temporary data folder, on a fixture assets folder written to disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/options.h"
#include "app/play/play_runner.h"
#include "app/screenshot.h"

namespace dk {
namespace {

namespace fs = std::filesystem;

// Creates the missing parent folders first, because an ofstream does not make them and the file
// would silently not appear. An existing file is truncated, so a test can write the same path
// again.
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// Each test gets its own root folder with a tiny assets tree, and TearDown removes it with
// whatever the test put there. No host is built in SetUp: tests build one themselves or through
// play(), so they can add scene files or change the options beforehand.
class PlayRunner : public ::testing::Test {
protected:
    void SetUp() override {
        root = makeTempDataDir();
        // A fatal failure here keeps the test body from running. With an empty root the paths
        // below would be relative and land in the working directory.
        ASSERT_FALSE(root.empty());
        // A play without a start line begins in Menu, the first name listed. Door, which a later
        // test adds, is reached by its start line without being listed here.
        writeFile(root / "assets/scenes/build.json", R"(["Menu", "Kitchen"])");
        // Jar is active by default and Lid is switched off, which gives the plays one child of
        // Shelf for each outcome of an active check.
        writeFile(root / "assets/scenes/Menu.json", R"({"scene": "Menu", "background": "#FFE8C7", "objects": [
          {"name": "Sun", "position": [2, 1, 0], "sprite": {"image": "test/dot.svg", "size": [3, 3]}},
          {"name": "Shelf", "children": [{"name": "Jar"}, {"name": "Lid", "active": false}]}]})");
        writeFile(root / "assets/scenes/Kitchen.json", R"({"scene": "Kitchen", "objects": [{"name": "Stove"}]})");
        writeFile(root / "assets/sprites/test/dot.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><circle cx="50" cy="50" r="45" fill="#F2A33A"/></svg>)");
        options.assetsDir = (root / "assets").string();
        options.soundsDir = (root / "sounds").string();
        options.dataDir = (root / "data").string();
        fs::create_directories(options.dataDir);
    }
    void TearDown() override { removeTempDataDir(root.string()); }

    struct Run {
        int rc;
        std::string out;
    };
    /// Runs `text` as a play on a host with the desktop's screenshots (`shots`) or none.
    Run play(const std::string& text, PlayOptions po = {}, bool shots = true) {
        // The script always goes to the same path, because name() rebuilds that path for the
        // expected messages. The host is new on every call, so a second play in one test shares
        // only the files under root with the first.
        fs::path file = root / "test.play";
        writeFile(file, text);
        GameHost host(options, nullptr, nullptr, [] {});
        if (shots) host.setScreenshotWriter(writeScreenshot);
        // Capture starts after the host is built, so `out` holds only what is printed from here
        // on, and tests can compare it whole.
        testing::internal::CaptureStdout();
        int rc = runPlayScript(host, file.string(), po);
        // Copied out now because the host dies when this function returns. It stays empty when the
        // runner gave up before loading a scene.
        lastScene = host.engine().activeSceneName();
        return {rc, testing::internal::GetCapturedStdout()};
    }
    std::string name() const { return (root / "test.play").string(); }

    fs::path root;
    HostOptions options;
    std::string lastScene;
};

TEST_F(PlayRunner, APlayThatHoldsExitsZeroAndPrintsNothing) {
    Run r = play("expect scene Menu\nexpect active Shelf/Jar\nexpect inactive Shelf/Lid\nexpect position Sun 2 1\nwait 0.5\n");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(PlayRunner, StartsInTheSceneOfTheStartLine) {
    Run r = play("start Kitchen\nexpect scene Kitchen\nexpect active Stove\n");
    EXPECT_EQ(r.rc, 0) << r.out;
}

TEST_F(PlayRunner, AFailingCheckExitsOneNamingFileLineAndWhatWasFound) {
    Run r = play("# menu\nwait 0.1\n\nexpect active Shelf/Lid\nexpect scene Nope\n");
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out, "play: " + name() + ":4: expect active Shelf/Lid: Shelf has no active child named Lid\n");
}

TEST_F(PlayRunner, AFailedEngineCheckFailsTheLineDuringWhichItHappened) {
    // The button's click targets its own object by id and asks for a scene named Nowhere, which
    // the fixture does not have. The play line itself is valid, so the failure can come only from
    // the engine.
    writeFile(root / "assets/scenes/Door.json", R"({"scene": "Door", "objects": [
      {"id": "go", "name": "Go", "ui": {"size": [2, 2], "button": {"onClick": [
        {"target": {"ref": "go"}, "handler": "SceneLoadByName", "arg": "Nowhere"}]}},
       "scripts": [{"class": "LoadingAnimationOperations"}]}]})");
    // play() captures stdout only. The engine's own message goes to stderr, so it is captured
    // around the call.
    testing::internal::CaptureStderr();
    Run r = play("start Door\nexpect scene Door\ntap Go\nexpect scene Door\n");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out, "play: " + name() + ":3: tap Go: 1 failed engine check(s) while it ran (see stderr)\n");
    EXPECT_NE(err.find("Nowhere"), std::string::npos) << err;
}

TEST_F(PlayRunner, AnUnparsableScriptExitsTwoBeforeAnythingRuns) {
    testing::internal::CaptureStderr();
    // The first line would fail with exit code 1 if it ran. Getting 2 and no loaded scene shows
    // that the whole script is parsed before any line is executed.
    Run r = play("expect scene Nope\nwait 1\nwait soon\n");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.rc, 2);
    // The leading newline in the pattern means the message must start a line of its own, after
    // some earlier output on stderr.
    EXPECT_NE(err.find("\nplay: " + name() + ":3: wait soon: expected seconds (a number from 0 to 3600), found 'soon'\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(r.out, "") << "a play that cannot run says so on stderr";
    EXPECT_EQ(lastScene, "") << "no scene was loaded";
}

TEST_F(PlayRunner, AMissingFileExitsTwo) {
    GameHost host(options, nullptr, nullptr, [] {});
    testing::internal::CaptureStderr();
    int rc = runPlayScript(host, (root / "nothing.play").string(), {});
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 2);
    EXPECT_NE(out.find("nothing.play:0: (the file): cannot be read"), std::string::npos) << out;
}

// A play passes only by running its checks: a file that cannot be read, or that holds no
// command at all, is an error before anything runs, like a line that does not parse.
TEST_F(PlayRunner, AFileWithNothingToRunExitsTwo) {
    fs::create_directories(root / "a-folder.play");
    // Neither file has anything to run: comments and blanks are skipped, and a start line alone
    // does not count as a command.
    writeFile(root / "comments.play", "# to do\n\n   # later\n");
    writeFile(root / "start-only.play", "start Kitchen\n");
    struct Case {
        std::string file;
        const char* says;
    } cases[] = {
        {(root / "a-folder.play").string(), ":0: (the file): cannot be read: Is a directory"},
        {"/dev/null", ":0: (the file): cannot be read: not a regular file (a character device)"},
        {"/dev/zero", ":0: (the file): cannot be read: not a regular file (a character device)"},
        {(root / "comments.play").string(), ":0: (the file): holds no command"},
        {(root / "start-only.play").string(), ":0: (the file): holds no command"},
    };
    // A new host for each case, so that the empty scene name checked at the end belongs to this
    // file and not to an earlier one.
    for (const Case& c : cases) {
        GameHost host(options, nullptr, nullptr, [] {});
        testing::internal::CaptureStderr();
        int rc = runPlayScript(host, c.file, {});
        std::string out = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, 2) << c.file;
        // rfind with position 0 tests for a prefix, leaving the rest of the message open. Line
        // number 0 stands for the file as a whole.
        EXPECT_EQ(out.rfind("play: " + c.file + c.says, 0), 0u) << out;
        EXPECT_EQ(host.engine().activeSceneName(), "") << c.file << ": no scene was loaded";
    }
}

TEST_F(PlayRunner, TheTraceNumbersFramesFromZero) {
    PlayOptions po;
    po.trace = true;
    Run r = play("wait 1\nstart Kitchen\n");  // a parse error: nothing is traced
    EXPECT_EQ(r.rc, 2);
    EXPECT_EQ(r.out.find("scene"), std::string::npos);
    r = play("start Kitchen\nwait 1\n", po);
    EXPECT_EQ(r.rc, 0);
    // Frame number, seconds with three decimals, then the event. The exact comparison also shows
    // that the second of waiting adds no line.
    EXPECT_EQ(r.out, "0 0.000 scene Kitchen\n");
}

TEST_F(PlayRunner, ShotWritesAPng) {
    Run r = play("wait 0.1\nshot " + (root / "menu.png").string() + "\n");
    ASSERT_EQ(r.rc, 0) << r.out;
    std::ifstream png(root / "menu.png", std::ios::binary);
    // Zero-filled, so a missing or short file compares unequal instead of reading indeterminate
    // bytes. A PNG starts with a non-text byte and then the letters PNG, hence the offset of 1
    // below.
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(PlayRunner, WithoutAScreenshotWriterAShotIsRefusedAndNothingIsWritten) {
    // The missing writer is noticed only when the shot line runs, so this is a failed line with
    // exit code 1 and not a script error with 2.
    Run r = play("wait 0.1\nshot " + (root / "menu.png").string() + "\nwait 0.1\n", {}, false);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out, "play: " + name() + ":2: shot " + (root / "menu.png").string() +
                         ": no screenshot written: screenshots are not available in this build\n");
    EXPECT_FALSE(fs::exists(root / "menu.png"));
}

// `expect stored` holds only when the value is saved for the next run as well, so a play on a
// full disk (here a data folder that cannot be made: a file is in its way) fails it, and
// `expect save failed` is how a play expects that.
TEST_F(PlayRunner, ExpectStoredChecksWhatIsSavedAndASaveThatFailedCanBeExpected) {
    writeFile(root / "in-the-way", "a file, not a folder");
    // A path below an ordinary file cannot be created by any user, whereas permission bits would
    // not stop a test run as root.
    const std::string unwritable = (root / "in-the-way/data").string();
    const std::string accept = "expect scene 01MainMenu\ntap PolicyAcceptButton\n";
    struct Case {
        const char* what;
        std::string dataDir;
        std::string play;
        int rc;
        const char* says;
    } cases[] = {
        {"saved", options.dataDir, accept + "expect stored accept 1\n", 0, ""},
        {"not saved", unwritable, accept + "expect stored accept 1\n", 1,
         ":3: expect stored accept 1: stored accept is 1 in the game, but the saved settings hold nothing under it (the save failed)\n"},
        {"a failed save expected", unwritable, accept + "expect save failed\n", 0, ""},
        {"a save that worked", options.dataDir, accept + "expect save failed\n", 1,
         ":3: expect save failed: the latest change of the settings was saved\n"},
    };
    for (const Case& c : cases) {
        HostOptions game = options;
        // These plays need the game's real main menu and its accept button, which the fixture's
        // scenes lack.
        game.assetsDir = DK_SOURCE_DIR "/assets";
        game.dataDir = c.dataDir;
        // The first and last cases share this folder. Without the removal, settings saved by an
        // earlier case could satisfy a check in a later one. The first case also shows that a data
        // folder that is absent at the start does not prevent saving.
        fs::remove_all(options.dataDir);
        fs::path file = root / "test.play";
        writeFile(file, c.play);
        GameHost host(game, nullptr, nullptr, [] {});
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int rc = runPlayScript(host, file.string(), {});
        std::string err = testing::internal::GetCapturedStderr();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(rc, c.rc) << c.what << "\n" << out << err;
        // An empty `says` means stdout must be empty; otherwise it is the tail that follows the
        // script's path.
        EXPECT_EQ(out, *c.says ? "play: " + name() + c.says : "") << c.what;
        // The failed save is reported on stderr even when the play expects it and exits 0.
        if (c.dataDir == unwritable) { EXPECT_NE(err.find("settings: could not save"), std::string::npos) << c.what << ": " << err; }
    }
}

TEST_F(PlayRunner, AShotThatCannotBeWrittenFailsTheLine) {
    Run r = play("shot /nonexistent-folder/x.png\n");
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out.rfind("play: " + name() + ":1: shot /nonexistent-folder/x.png: no screenshot written: ", 0), 0u) << r.out;
}

TEST_F(PlayRunner, ASoundsFolderWithoutClipsIsPassedOver) {
    // An empty sounds folder beside the scenes must not silence the game (and its trace).
    unsetenv("DK_SOUNDS");
    fs::path sounds = root / "assets/sounds";
    fs::create_directories(sounds);
    std::string exe = (root / "bin/drink-kitchen").string();
    EXPECT_NE(GameHost::findSounds(exe, options.assetsDir), sounds.string());
    // Four bytes are not a playable clip, so the folder is chosen for holding a .wav file, not for
    // what the file contains.
    writeFile(sounds / "click.wav", "RIFF");
    EXPECT_EQ(GameHost::findSounds(exe, options.assetsDir), sounds.string());
}

TEST(MonkeyOptions, AHundredThousandEventsUnlessToldOtherwise) {
    Options o;
    std::string error;
    ASSERT_TRUE(parseOptions({"--headless", "--monkey", "9"}, o, &error)) << error;
    EXPECT_EQ(o.monkeyEvents, 100000);
    // Parsed into the same Options as before, so this also shows that an explicit count replaces
    // the value already there.
    ASSERT_TRUE(parseOptions({"--monkey", "9", "--events", "20000"}, o, &error)) << error;
    EXPECT_EQ(o.monkeyEvents, 20000);
}

TEST(TempDataDir, IsFreshEachTimeAndRemovedOnlyWhenItIsOurs) {
    // Both folders exist before either is removed, so the second name cannot be a reuse of the
    // first.
    std::string a = makeTempDataDir(), b = makeTempDataDir();
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(fs::is_directory(a));
    EXPECT_TRUE(fs::is_empty(a));
    // Gives the folder some content, so its removal has to be recursive.
    writeFile(fs::path(a) / "settings.json", "{}");
    removeTempDataDir(a);
    removeTempDataDir(b);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));

    // Lies in the system's temporary folder too, so being there is not enough for a folder to be
    // removed.
    fs::path other = fs::temp_directory_path() / "not-a-play-folder-test";
    fs::create_directories(other);
    removeTempDataDir(other.string());
    EXPECT_TRUE(fs::exists(other)) << "only folders made for plays are removed";
    fs::remove(other);
}

}  // namespace
}  // namespace dk
