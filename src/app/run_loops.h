// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game in a window at 60 frames a second of real time (the desktop build; the headless
// loop is app/headless_loop.h).

#include "app/front_config.h"
#include "app/game_host.h"
#include "app/grown_up_gate.h"
#include "app/headless_loop.h"
#include "app/house_ads.h"
#include "app/options.h"

namespace dk {

class PolicySheet;
class SafeLinkOpener;

struct DesktopParts {
    FrontConfig& config;
    FrontConfigFile& configFile;
    HouseAds& ads;
    GrownUpGate& gate;
    bool mute = false;
    std::string iconSvg;
    PolicySheet* sheet = nullptr;     ///< the privacy policy's copy, shown when its page cannot be
    SafeLinkOpener* links = nullptr;  ///< polled every pass (an xdg-open that failed)
};
int runDesktop(GameHost& host, const Options& options, RunControl& control, DesktopParts& parts);

}  // namespace dk
