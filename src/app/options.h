// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of drink-kitchen.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/access_mode.h"

namespace dk {

struct Options {
    bool headless = false;
    std::string screenshot;         ///< PNG to write; "" = none
    double screenshotAt = 0;        ///< game seconds
    std::optional<long> frames;     ///< stop after this many frames
    std::optional<double> seconds;  ///< ... or this much game time
    std::string dataDir;
    std::string scene;
    bool trace = false;
    std::optional<bool> fullscreen;  ///< --fullscreen / --windowed (remembered)
    bool mute = false;
    bool kiosk = false;
    bool noAds = false;
    bool reducedMotion = false;  ///< calm effects: fewer particles, nothing spinning, gentler shakes
    AccessSettings access;       ///< --access, --scan-seconds, --tap-to-place
    std::string lang;            ///< --lang CODE; "" = from the environment
    bool help = false;
    bool version = false;
    std::string play;                ///< play script to run
    std::optional<uint64_t> monkey;  ///< monkey seed
    int monkeyEvents = 100000;
};

/// Parses argv; false (and `error`) for an unknown option or a bad value. An option's value is
/// the next word or follows '=' (--scene=02Selection).
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string* error);
const char* usageText();
/// What --version prints: the version, the copyright and the licences.
std::string versionText(const char* version);

/// The frame a run ends at (--frames, --seconds, the smaller), or -1 for "until the game quits".
long lastFrame(const Options& options);
/// The frame whose picture --screenshot writes (at least 1: the first frame is the first one
/// drawn), or -1 without --screenshot.
long screenshotFrame(const Options& options);

}  // namespace dk
