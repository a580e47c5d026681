// SPDX-License-Identifier: GPL-3.0-or-later
// The program every build shares: what a front end without a window or without screenshots
// (the node build) does with the same command line as the desktop's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/play/play_runner.h"
#include "app/program.h"
#include "app/run_loops.h"
#include "app/screenshot.h"

namespace dk {
namespace {

namespace fs = std::filesystem;

// Runs the whole program in process through runProgram, with a FrontEnd whose screenshots and
// window hooks a test may fill in. SetUp makes a temporary data folder for the test, and run()
// adds it to the arguments, captures both output streams and returns them with the exit code. A
// hook left unset shows what a build without that part does: screenshots are refused, and a run
// that would have had a window goes headless.
class Program : public ::testing::Test {
protected:
    void SetUp() override {
        dir = makeTempDataDir();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with an empty
        // dir.
        ASSERT_FALSE(dir.empty());
        front.assetsDir = DK_SOURCE_DIR "/assets";
    }
    void TearDown() override { removeTempDataDir(dir); }

    struct Run {
        int rc;
        std::string out, err;
    };
    // Takes the arguments by value because it appends the data folder to them.
    Run run(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", dir});
        // gtest allows one capture per stream at a time, so both are ended again before run
        // returns and the next run can start its own.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int rc = runProgram(args, front);
        std::string err = testing::internal::GetCapturedStderr();
        return {rc, testing::internal::GetCapturedStdout(), err};
    }
    std::string dir;
    FrontEnd front;
};

TEST_F(Program, WithoutScreenshotsEveryWayToAskForOneIsRefusedClearly) {
    std::string png = dir + "/shot.png";
    std::string play = dir + "/shot.play";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the program reads it. The shot is its second line, hence the ":2:" in the expected message.
    std::ofstream(play) << "wait 0.1\nshot " << png << "\n";
    struct Case {
        std::vector<std::string> args;
        int rc;
        std::string out;
        const char* err;  ///< null: whatever the game logs
    } cases[] = {
        {{"--headless", "--screenshot", png}, 2, "", "drink-kitchen: --screenshot: screenshots are not available in this build\n"},
        {{"--screenshot", png, "--at", "1"}, 2, "", "drink-kitchen: --screenshot: screenshots are not available in this build\n"},
        {{"--play", play},
         1,
         "play: " + play + ":2: shot " + png + ": no screenshot written: screenshots are not available in this build\n",
         nullptr},
    };
    for (const auto& c : cases) {
        Run r = run(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.args[0];
        EXPECT_EQ(r.out, c.out) << c.args[0];
        if (c.err) { EXPECT_EQ(r.err, c.err) << c.args[0]; }
        EXPECT_FALSE(fs::exists(png)) << c.args[0];
    }
}

TEST_F(Program, TheDesktopsScreenshotWriterIsTheOneTheRunsUse) {
    // With the hook filled in, the same kind of request that is refused without it has to succeed
    // and leave a file.
    front.screenshots = writeScreenshot;
    std::string png = dir + "/menu.png";
    Run r = run({"--headless", "--screenshot", png, "--at", "0.5"});
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_TRUE(fs::exists(png));
}

TEST_F(Program, WithoutAWindowEveryRunIsHeadlessAndAHeadlessRunNeverOpensOne) {
    // No window in this build: the run goes headless instead, to the last frame asked for.
    Run windowless = run({"--scene", "01MainMenu", "--frames", "30", "--trace"});
    EXPECT_EQ(windowless.rc, 0) << windowless.err;
    // rfind with start position 0 can match just at the beginning, so a result of 0 means "starts
    // with".
    EXPECT_EQ(windowless.out.rfind("0 0.000 scene 01MainMenu\n", 0), 0u) << windowless.out;

    bool opened = false;
    // Records the call and returns without opening anything, so the test needs no display.
    front.window = [&opened](GameHost&, const Options&, RunControl&, DesktopParts&) {
        opened = true;
        return 1;
    };
    std::vector<std::vector<std::string>> headless = {
        {"--headless", "--frames", "5"}, {"--play", dir + "/none.play"}, {"--monkey", "1", "--events", "10"}};
    for (const auto& args : headless) {
        // The result is dropped on purpose: none.play does not exist, and what counts here is that
        // the window hook stays untouched whatever the exit code.
        run(args);
        EXPECT_FALSE(opened) << args[0];
    }
}

}  // namespace
}  // namespace dk
