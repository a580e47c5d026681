// SPDX-License-Identifier: GPL-3.0-or-later
// A window where there is no display: the game says so and ends, rather than running on a
// video driver that shows nothing until it is killed; a driver asked for by name is used.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "app/program.h"
#include "app/run_loops.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace dk {
namespace {

TEST(NoDisplay, AWindowWithNoDisplayIsRefusedUnlessADriverIsAskedFor) {
    const struct {
        const char* driver;  ///< SDL_VIDEODRIVER; null: none set
        int rc;
        const char* says;
    } cases[] = {
        {nullptr, 1, "drink-kitchen: cannot open a window (no display); use --headless for runs without one\n"},
        {"", 1, "drink-kitchen: cannot open a window (no display); use --headless for runs without one\n"},
        {"offscreen", 0, ""},
        {"dummy", 0, ""},
    };
    for (const auto& c : cases) {
        testing_support::TempFolder data;
        auto run = testing_faults::inChild([&] {
            ::alarm(60);  // a run that never ends fails here
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            if (c.driver) setenv("SDL_VIDEODRIVER", c.driver, 1);
            else unsetenv("SDL_VIDEODRIVER");
            FrontEnd front;
            front.assetsDir = DK_SOURCE_DIR "/assets";
            front.builtInSounds = true;
            front.window = [](GameHost& host, const Options& o, RunControl& control, DesktopParts& parts) {
                return runDesktop(host, o, control, parts);
            };
            return runProgram({"--mute", "--frames", "3", "--data-dir", data.path()}, front);
        });
        std::string what = c.driver ? std::string("SDL_VIDEODRIVER=") + c.driver : "no driver asked for";
        EXPECT_EQ(run.exitCode, c.rc) << what << "\n" << run.err;
        if (*c.says) {
            EXPECT_NE(run.err.find(c.says), std::string::npos) << what << "\n" << run.err;
            EXPECT_EQ(run.err.find("(to run without a display"), std::string::npos) << what << ": said once\n" << run.err;
        }
    }
}

}  // namespace
}  // namespace dk
