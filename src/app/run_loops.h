#pragma once
// The two ways the game runs: in a window at 60 frames a second of real time, or headless with
// fixed 1/60 s frames as fast as the machine allows.

#include "app/front_config.h"
#include "app/game_host.h"
#include "app/grown_up_gate.h"
#include "app/house_ads.h"
#include "app/options.h"

namespace dk {

/// Set by the host's quit callback; the loops end after the current frame.
struct RunControl {
    bool quit = false;
};

/// Returns the process exit code.
int runHeadless(GameHost& host, const Options& options, RunControl& control);

struct DesktopParts {
    FrontConfig& config;
    FrontConfigFile& configFile;
    HouseAds& ads;
    GrownUpGate& gate;
    bool mute = false;
    std::string iconSvg;
};
int runDesktop(GameHost& host, const Options& options, RunControl& control, DesktopParts& parts);

}  // namespace dk
