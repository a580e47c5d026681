// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game run headless: fixed 1/60 s frames as fast as the machine allows, no window and no
// sound device, until --frames, --seconds, the screenshot or the game quits.

#include "app/game_host.h"
#include "app/options.h"

namespace dk {

/// Set by the host's quit callback; the loops end after the current frame.
struct RunControl {
    bool quit = false;
};

/// Returns the process exit code.
int runHeadless(GameHost& host, const Options& options, RunControl& control);

}  // namespace dk
