// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the page's address asks of the game: `kiosk=1` (links and quitting off), `lang=CODE`
// (the texts' language instead of the browser's), `motion=reduced` (calm effects whatever the
// browser prefers), `access=switch`, `scan=S` and `tap=1` (playing by switches, the scanning
// ring's seconds, tap to place), and the test hooks `scene=NAME` (start there
// instead of the first scene of the build), `stopAt=N` (run exactly N frames as fast as
// possible, draw, then stop) and `seed=N`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/access_mode.h"

namespace dk {

struct PageOptions {
    bool kiosk = false;
    std::string lang;            ///< "" = the browser's languages
    bool reducedMotion = false;  ///< motion=reduced; else the settings and the browser decide
    std::string scene;           ///< "" = the first scene of the build
    AccessSettings access;
    std::optional<long> stopAt;
    std::optional<uint64_t> seed;
};

/// Longest stopAt taken: an hour of frames.
inline constexpr long kMaxStopAt = 60L * 60 * 60;

/// Reads a query string (with or without its leading '?'). Parameters it does not know are
/// for someone else and ignored; a known one with a bad value keeps its default and is named
/// in `problems` ("" when there were none).
PageOptions parsePageQuery(std::string_view query, std::string* problems);

}  // namespace dk
