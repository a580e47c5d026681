// SPDX-License-Identifier: GPL-3.0-or-later
// The folder of a play or a monkey run without --data-dir goes with the run: at its end, on
// Ctrl-C, SIGTERM and SIGHUP, and, after a SIGKILL, at a later run's start; a folder a run
// still holds is never swept.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/program.h"
#include "app/temp_data_dir.h"
#include "support/temp_folder.h"

namespace dk {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

/// The run folders in `base`.
std::vector<std::string> runFolders(const std::string& base) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(base))
        if (e.path().filename().string().rfind("drink-kitchen-play-", 0) == 0) out.push_back(e.path().string());
    return out;
}

void makeOld(const std::string& path) {
    struct timeval old[2];
    gettimeofday(&old[0], nullptr);
    old[0].tv_sec -= 120;
    old[1] = old[0];
    ASSERT_EQ(utimes(path.c_str(), old), 0);
}

// A monkey run long enough to be stopped while it runs, each way a run is stopped from outside.
TEST(TempDataDir, ARunStoppedBySignalLeavesNoFolderAndEndsByTheSignal) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        TempFolder base;
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("TMPDIR", base.path().c_str(), 1);
            std::signal(SIGINT, SIG_DFL);  // as a run started from a terminal has it
            std::freopen("/dev/null", "w", stdout);
            FrontEnd front;
            front.assetsDir = DK_SOURCE_DIR "/assets";
            front.builtInSounds = true;
            _exit(runProgram({"--headless", "--monkey", "7", "--events", "100000000"}, front));
        }
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (runFolders(base.path()).empty() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(runFolders(base.path()).size(), 1u) << strsignal(signal) << ": the run made its folder";
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // into the run, settings saved
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal) << ": ends as the signal ends it";
        if (signal == SIGKILL) {
            ASSERT_EQ(runFolders(base.path()).size(), 1u) << "nothing can clean up after SIGKILL";
            makeOld(runFolders(base.path()).front());
            EXPECT_EQ(sweepStaleTempDataDirs(base.path()), 1) << "a later run sweeps it";
        }
        EXPECT_TRUE(runFolders(base.path()).empty()) << strsignal(signal);
    }
}

// Only the folders of runs that are over go: a run's folder is held while it lasts, a new one
// may not be held yet, and nothing but our own run folders is touched.
TEST(TempDataDir, SweepingTakesOnlyStaleRunFoldersOfOurOwn) {
    TempFolder base;
    const std::string stale = base / "drink-kitchen-play-stale1", young = base / "drink-kitchen-play-young1";
    const std::string other = base / "dk-other-old", file = base / "drink-kitchen-play-afile";
    for (const std::string& d : {stale, young, other}) fs::create_directories(d);
    std::ofstream(stale + "/settings.json") << "{}\n";
    std::ofstream(file) << "not a folder";
    for (const std::string& p : {stale, other, file}) makeOld(p);

    const char* before = std::getenv("TMPDIR");
    const std::string tmpdir = before ? before : "";
    setenv("TMPDIR", base.path().c_str(), 1);
    std::string ran;
    {
        TempDataDir live;  // sweeps, then makes and holds its own
        ran = live.path();
        ASSERT_FALSE(ran.empty());
        EXPECT_EQ(fs::path(ran).parent_path(), fs::path(base.path()));
        EXPECT_FALSE(fs::exists(stale)) << "an old folder no run holds";
        EXPECT_TRUE(fs::exists(young)) << "a folder just made, perhaps not held yet";
        EXPECT_TRUE(fs::exists(other)) << "not a run folder";
        EXPECT_TRUE(fs::exists(file)) << "not a folder";
        makeOld(ran);
        EXPECT_EQ(sweepStaleTempDataDirs(base.path()), 0);
        EXPECT_TRUE(fs::exists(ran)) << "a run's folder is held while it lasts";
    }
    EXPECT_FALSE(fs::exists(ran)) << "and removed at its end";
    if (before) setenv("TMPDIR", tmpdir.c_str(), 1);
    else unsetenv("TMPDIR");
    std::vector<std::string> left = runFolders(base.path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{file, young}));
}

}  // namespace
}  // namespace dk
