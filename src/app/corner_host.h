// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grown-ups' corner joined to a running game, the same for the desktop and the page: the
// corner and the play-time limit, and what each change does at once (saved in the front end's
// config, the volumes, the house ads, the language, the engine's switches, kiosk left, the
// progress cleared). A front end gives it the few things only it can do (CornerOutputs) and
// hands corner() and limit() to its FrontLoop.

#include <functional>
#include <string>
#include <vector>

#include "app/config_policy.h"
#include "app/engine_switches.h"
#include "app/grown_ups_corner.h"
#include "app/play_time_limit.h"

namespace dk {

class Engine;

struct CornerOutputs {
    std::function<void(const FrontConfig&)> save;
    /// 0..1 each: the sound effects' and the music's volume.
    std::function<void(float sounds, float music)> volumes;
    /// A language code, "" for the system's (the texts of the next scene follow it).
    std::function<void(const std::string&)> language;
    std::function<void(bool)> ads;
    /// Kiosk mode ends for this run (the window's close, the links).
    std::function<void()> leaveKiosk;
    /// What the system says of reduced motion while the grown-up leaves it on automatic.
    bool systemPrefersReducedMotion = false;
    /// What the run's command line or address asks for over the config (never saved).
    SwitchOverrides overrides;
};

/// The languages the game has texts in, by code (English first).
std::vector<std::string> gameLanguages();

/// Clears a child's progress: the unlocked drinks and the saved ones (the sound switches and
/// the consent stay).
void clearProgress(Engine& engine);

class CornerHost {
public:
    /// `config` and `policy` outlive this; `kiosk`: the run is in kiosk mode. Applies the
    /// config's volumes and switches at once.
    CornerHost(Engine& engine, FrontConfig& config, const ConfigPolicy& policy, bool kiosk, CornerOutputs outputs);
    CornerHost(const CornerHost&) = delete;
    CornerHost& operator=(const CornerHost&) = delete;

    GrownUpsCorner& corner() { return m_corner; }
    PlayTimeLimit& limit() { return m_limit; }
    /// The system's reduced-motion wish changed (the page's media query): it counts while the
    /// grown-up leaves reduced motion on automatic.
    void setSystemPrefersReducedMotion(bool reduced);

private:
    void changed(const FrontConfig& config, CornerRow row);
    void applyVolumes();
    void applySwitches(const FrontConfig& config);
    /// When the corner closes: the main menu starts again if what it shows changed (the
    /// language, kiosk's hidden buttons, the progress).
    void closed();

    Engine& m_engine;
    FrontConfig& m_config;
    CornerOutputs m_out;
    GrownUpsCorner m_corner;
    PlayTimeLimit m_limit;
    bool m_restartMenu = false;
};

}  // namespace dk
