// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Play scripts and the monkey: drive the real game headless through its real input path
// (screen points -> hit test -> pointer events -> contacts) and check what a player would see.

#include <cstdint>
#include <string>

#include "app/game_host.h"

namespace dk {

struct PlayOptions {
    bool trace = false;
};

/// Runs a play script against the game in `host` (constructed, no scene loaded yet: the
/// runner starts the scene of the `start` line, or the first scene of the build).
/// Returns 0 when every expect/until holds; 1 on the first failure, after printing
/// "play: FILE:LINE: <the line>: <what was found instead>" to stdout; 2 when the script
/// cannot be read or parsed (same message form, on stderr, before anything runs).
int runPlayScript(GameHost& host, const std::string& file, const PlayOptions& options);

/// Random input across the scenes of the build; prints events, frames and scenes visited.
/// Returns non-zero on any failed engine check (dk::checkFailures()). A quit (seen in the
/// trace) or a long idle starts again at the main menu, so the host's quit callback must not
/// end the process while the monkey runs.
int runMonkey(GameHost& host, uint64_t seed, int events);

/// A fresh, empty data folder under $TMPDIR (mkdtemp), so a play starts as a first run.
/// Returns "" when none could be made.
std::string makeTempDataDir();
/// Removes a folder made by makeTempDataDir() and what the game wrote in it; any other path
/// is left alone.
void removeTempDataDir(const std::string& dir);

}  // namespace dk
