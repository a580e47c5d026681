// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine-side switches a grown-up sets in the corner (or a school's file presets): how the
// child plays (pointer or switch scanning, the scan's pace, tap to place) and reduced motion.
// Worked out from the front end's config once, the same on every front end.

#include "app/front_config.h"
#include "platform/access_mode.h"

namespace dk {

class Engine;

struct EngineSwitches {
    bool switchAccess = false;
    double scanSeconds = 1.5;  ///< clamped to 0.5..5
    bool tapToPlace = false;
    bool reducedMotion = false;
};

/// What this run's command line or page address asks for (--access switch, --scan-seconds,
/// --tap-to-place, --reduced-motion; access=, scan=, tap=, motion=): it wins over the config for
/// this run only and is never saved. Nothing asked = nothing overridden.
struct SwitchOverrides {
    bool switchAccess = false;
    double scanSeconds = 1.5;  ///< with switchAccess
    bool tapToPlace = false;
    bool reducedMotion = false;
};

/// The overrides a run's access settings and reduced-motion flag ask for.
SwitchOverrides switchOverrides(const AccessSettings& runAccess, bool runReducedMotion);

/// `switches` with what `overrides` asks for laid over them.
EngineSwitches withOverrides(EngineSwitches switches, const SwitchOverrides& overrides);

/// The switches for `config`; `systemPrefersReducedMotion`: what the system asks for when the
/// grown-up left reduced motion on automatic (the page's prefers-reduced-motion; false on the
/// desktop).
EngineSwitches engineSwitches(const FrontConfig& config, bool systemPrefersReducedMotion);

/// Hands the switches to the engine, at start and after every change in the corner.
void applyEngineSwitches(Engine& engine, const EngineSwitches& switches);

}  // namespace dk
