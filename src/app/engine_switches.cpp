// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/engine_switches.h"

#include <algorithm>

#include "platform/engine.h"

namespace dk {

// Turns settings into the values the engine plays with: a stored config becomes a set of switches,
// a run's own requests are laid over it, and the result reaches the engine in two calls. The scan
// pace is clamped to the same range both here and when an override replaces it. No state is kept,
// so a changed config takes effect only once the set is worked out and applied again.
EngineSwitches engineSwitches(const FrontConfig& config, bool systemPrefersReducedMotion) {
    EngineSwitches s;
    s.switchAccess = config.switchAccess;
    s.scanSeconds = std::clamp(config.scanSeconds, FrontConfig::kMinScan, FrontConfig::kMaxScan);
    s.tapToPlace = config.tapToPlace;
    s.reducedMotion = reducedMotionFor(config.reducedMotion, systemPrefersReducedMotion);
    return s;
}

SwitchOverrides switchOverrides(const AccessSettings& runAccess, bool runReducedMotion) {
    SwitchOverrides o;
    o.switchAccess = runAccess.mode == AccessMode::Switch;
    o.scanSeconds = runAccess.scanSeconds;
    o.tapToPlace = runAccess.tapToPlace;
    o.reducedMotion = runReducedMotion;
    return o;
}

EngineSwitches withOverrides(EngineSwitches switches, const SwitchOverrides& overrides) {
    if (overrides.switchAccess) {
        switches.switchAccess = true;
        switches.scanSeconds = std::clamp(overrides.scanSeconds, FrontConfig::kMinScan, FrontConfig::kMaxScan);
    }
    // Or-ing lets a run turn these on but not off: false in the overrides means not asked, so a
    // config's true stays true.
    switches.tapToPlace = switches.tapToPlace || overrides.tapToPlace;
    switches.reducedMotion = switches.reducedMotion || overrides.reducedMotion;
    return switches;
}

void applyEngineSwitches(Engine& engine, const EngineSwitches& switches) {
    AccessSettings access;
    access.mode = switches.switchAccess ? AccessMode::Switch : AccessMode::Pointer;
    access.scanSeconds = switches.scanSeconds;
    access.tapToPlace = switches.tapToPlace;
    engine.setAccess(access);
    engine.setReducedMotion(switches.reducedMotion);
}

}  // namespace dk
