// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// drink-kitchen's command line, shared by every build of the program: the desktop binary and
// the node headless program run the same options, exit codes, messages and trace. A build
// adds what only it has (a window, screenshots) through FrontEnd.

#include <functional>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/headless_loop.h"
#include "app/options.h"

namespace dk {

struct DesktopParts;

struct FrontEnd {
    std::string exePath;           ///< the program, to find its assets and sounds from
    std::string assetsDir;         ///< "" = GameHost::findAssets(exePath)
    bool builtInSounds = false;    ///< clip lengths from the synthesiser, not a sounds folder
    ScreenshotWriter screenshots;  ///< null: --screenshot and a play's `shot` are refused
    /// Runs the game in a window until it quits; null: this build has no window, and every
    /// run is headless.
    std::function<int(GameHost&, const Options&, RunControl&, DesktopParts&)> window;
    std::function<double()> clock;  ///< seconds of real time (the house ads' timing in a window)
};

/// Runs the program on its arguments (argv without the program name); returns the exit code.
int runProgram(const std::vector<std::string>& args, const FrontEnd& front);

}  // namespace dk
