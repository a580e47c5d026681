// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grown-ups' corner: what a grown-up sets from inside the game once past the gate. A list
// of rows, each a setting of the front end's config (FrontConfig) stepped back and forth, or a
// button; a key the system file locks shows its value and cannot be stepped. Every change is
// handed to the front end at once (to save it and to pass it to the engine). Clearing the
// progress asks a second time before it happens.

#include <functional>
#include <string>
#include <vector>

#include "app/config_policy.h"
#include "app/front_config.h"

namespace dk {

enum class CornerRow {
    Sound,
    Music,
    Ads,
    Language,
    Access,
    Scan,
    TapToPlace,
    Motion,
    PlayLimit,
    LeaveKiosk,     ///< a button, only while the run is in kiosk mode
    ClearProgress,  ///< a button; asks again first
};

class GrownUpsCorner {
public:
    /// The steps the volumes move by.
    static constexpr int kVolumeStep = 10;
    static constexpr double kScanStep = 0.5;

    struct Hooks {
        /// A setting changed (the new config, and which row changed it).
        std::function<void(const FrontConfig&, CornerRow)> changed;
        /// The grown-up confirmed clearing the progress.
        std::function<void()> clearProgress;
        /// The corner was put away.
        std::function<void()> closed;
    };

    /// `languages`: the catalogues' codes the game has (English is added first, "" for the
    /// system's language before it). `kiosk`: this run is in kiosk mode (config or --kiosk).
    GrownUpsCorner(FrontConfig& config, const ConfigPolicy& policy, std::vector<std::string> languages, bool kiosk, Hooks hooks);

    void open() {
        m_visible = true;
        m_confirming = false;
    }
    void close() {
        bool was = m_visible;
        m_visible = false;
        m_confirming = false;
        if (was && m_hooks.closed) m_hooks.closed();
    }
    bool visible() const { return m_visible; }
    bool kiosk() const { return m_kiosk; }

    /// The rows shown now, top to bottom (the scan speed only for switch play, leaving kiosk
    /// only in kiosk mode).
    std::vector<CornerRow> rows() const;
    /// Buttons are pressed; the others are stepped.
    static bool isButton(CornerRow row) { return row == CornerRow::LeaveKiosk || row == CornerRow::ClearProgress; }
    /// Set by the school's file: shown, not changeable.
    bool locked(CornerRow row) const;
    /// Some row shown now is locked.
    bool anyLocked() const;
    /// Moves a setting one choice back (-1) or on (+1), at its ends it stays; false when
    /// nothing changed (locked, at the end, a button).
    bool step(CornerRow row, int direction);
    /// Whether step() would change something.
    bool canStep(CornerRow row, int direction) const;
    /// A button: leaving kiosk happens at once, clearing asks first (confirming()).
    void press(CornerRow row);
    bool confirming() const { return m_confirming; }
    /// The answer to "clear the progress?": yes clears it, either way the question goes.
    void confirm(bool yes);

    /// The row's name, in the grown-up's language.
    static std::string label(CornerRow row);
    /// What it is set to now, in the grown-up's language ("" for a button).
    std::string value(CornerRow row) const;
    /// The name of the language `code` in itself ("Deutsch"); "" for the system's choice.
    static std::string languageName(const std::string& code);
    const FrontConfig& config() const { return m_config; }

private:
    void changed(CornerRow row);
    /// The step itself, on `c`.
    bool stepConfig(FrontConfig& c, CornerRow row, int direction) const;

    FrontConfig& m_config;
    const ConfigPolicy& m_policy;
    std::vector<std::string> m_languages;
    bool m_kiosk;
    Hooks m_hooks;
    bool m_visible = false;
    bool m_confirming = false;
};

/// The config key a row sets ("" for clearing the progress).
const char* cornerRowKey(CornerRow row);

}  // namespace dk
