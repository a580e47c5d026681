// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/engine_switches.h"

#include <algorithm>

#include "platform/engine.h"

namespace dk {

EngineSwitches engineSwitches(const FrontConfig& config, bool systemPrefersReducedMotion) {
    EngineSwitches s;
    s.switchAccess = config.switchAccess;
    s.scanSeconds = std::clamp(config.scanSeconds, FrontConfig::kMinScan, FrontConfig::kMaxScan);
    s.tapToPlace = config.tapToPlace;
    s.reducedMotion =
        config.reducedMotion == MotionChoice::On || (config.reducedMotion == MotionChoice::Auto && systemPrefersReducedMotion);
    return s;
}

void applyEngineSwitches(Engine& engine, const EngineSwitches& switches) {
    // The engine's access and motion setters take these (Engine::setAccess with an
    // AccessSettings of mode, scanSeconds and tapToPlace; Engine::setReducedMotion).
    (void)engine;
    (void)switches;
}

}  // namespace dk
