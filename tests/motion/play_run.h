// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One play of the real game for the motion tests: run headless, with or without reduced
// motion, recording the trace with the frame of every event and, when asked, handing every
// picture to a watcher.

#include <functional>
#include <string>
#include <vector>

#include "app/game_host.h"

namespace dk::motion_test {

struct PlayRun {
    std::string name;   ///< for messages
    std::string file;   ///< a tests/plays file, or "" with `text`
    std::string text;   ///< the play itself when there is no file
    std::string shelf;  ///< drinks on the shelf before the play (the settings' list text)
};

struct PlayResult {
    int exitCode = -1;
    std::string failure;             ///< what the play printed when it failed
    std::vector<std::string> trace;  ///< "<frame> <event> <details>"
};

/// Runs the play; `eachFrame` (may be null) is called after every frame with the engine.
PlayResult runPlay(const PlayRun& play, bool reducedMotion, const std::function<void(Engine&)>& eachFrame);

/// The game's assets folder in the source tree.
std::string assetsFolder();

}  // namespace dk::motion_test
