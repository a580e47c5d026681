// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the window module: beside the program first, then in its installed library folder;
// a module that is missing or broken gives a message naming where it was looked for, every time.
#include <gtest/gtest.h>

#include <fstream>

#include "app/window_loader.h"
#include "support/temp_folder.h"

namespace dk {
namespace {

TEST(WindowLoader, LooksBesideTheProgramThenInItsLibraryFolder) {
    EXPECT_EQ(windowModuleCandidates("/usr/games/drink-kitchen", "../lib/x86_64-linux-gnu/drink-kitchen"),
              (std::vector<std::string>{"/usr/games/drink-kitchen-window.so",
                                        "/usr/games/../lib/x86_64-linux-gnu/drink-kitchen/drink-kitchen-window.so"}));
    EXPECT_EQ(windowModuleCandidates("drink-kitchen", ""), (std::vector<std::string>{"./drink-kitchen-window.so"}));
}

TEST(WindowLoader, AMissingModuleIsNamedWithEveryPlaceLookedAtAndAskedAgainGivesTheSameAnswer) {
    testing_support::TempFolder dir;
    WindowLoader loader(dir / "drink-kitchen", "lib");
    for (int call = 0; call < 2; ++call) {
        std::string error;
        EXPECT_EQ(loader.get(&error), nullptr);
        EXPECT_NE(error.find("not installed"), std::string::npos) << error;
        EXPECT_NE(error.find(dir / "drink-kitchen-window.so"), std::string::npos) << error;
        EXPECT_NE(error.find(dir / "lib/drink-kitchen-window.so"), std::string::npos) << error;
    }
    EXPECT_EQ(loader.get(nullptr), nullptr);  // no message wanted: still no module, no crash
}

TEST(WindowLoader, AFileThatIsNoLibraryIsRefusedWithTheLoadersReason) {
    testing_support::TempFolder dir;
    std::ofstream(dir / "drink-kitchen-window.so") << "not a library";
    WindowLoader loader(dir / "drink-kitchen", "lib");
    std::string error;
    EXPECT_EQ(loader.get(&error), nullptr);
    EXPECT_NE(error.find("cannot load the window front end " + (dir / "drink-kitchen-window.so")), std::string::npos) << error;
}

}  // namespace
}  // namespace dk
