// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The front end's own settings, in config.json: window mode, whether house ads show, the three
// outbound addresses, and what a grown-up sets in the grown-ups' corner (volumes, language,
// how the child plays, the play-time limit, kiosk). Kept apart from the game's stored integers
// so the game never sees (or overwrites) them. It lives in the user's config folder
// ($XDG_CONFIG_HOME), or beside the settings when the run has a data folder of its own
// (--data-dir, play scripts). A system-wide file may preset and lock any key (app/config_policy.h).

#include <string>

#include "app/motion_choice.h"
#include "platform/failure_notice.h"

namespace dk {

struct FrontConfig {
    static constexpr int kMaxVolume = 100;
    static constexpr double kMinScan = 0.5, kMaxScan = 5.0;
    /// The play-time limits a grown-up may choose, in minutes (0: none).
    static constexpr int kPlayLimits[] = {0, 15, 30, 60};

    bool fullscreen = false;
    bool ads = true;
    std::string storeUrl = "https://www.pebblecup-games.com/drink-kitchen";
    std::string studioUrl = "https://www.pebblecup-games.com/";
    std::string privacyUrl = "https://www.pebblecup-games.com/privacy";
    std::string language;                                    ///< a catalogue's code; "" = from the environment
    int soundVolume = kMaxVolume, musicVolume = kMaxVolume;  ///< 0..100
    bool switchAccess = false;                               ///< "access": "switch" (scanning) rather than "pointer"
    double scanSeconds = 1.5;
    bool tapToPlace = false;
    MotionChoice reducedMotion = MotionChoice::Auto;
    int playLimitMinutes = 0;  ///< one of kPlayLimits
    bool kiosk = false;        ///< the command line's --kiosk forces it on for a run
    bool links = true;         ///< links out of the game at all (behind the gate)
    bool consent = false;      ///< the privacy consent, given for the children (a school's file)

    bool operator==(const FrontConfig&) const = default;
};

class FrontConfigFile {
public:
    /// `folder`/config.json; nothing is read until load().
    explicit FrontConfigFile(std::string folder);

    /// Reads the file. A missing file gives the defaults quietly; a broken file (not JSON, or
    /// values of the wrong kind) gives the defaults for what is broken, with one line on stderr,
    /// and is then left as it is (a grown-up's edit is not overwritten); so is a file that is
    /// there but cannot be read.
    /// `base`: what a key the file lacks is (the defaults, or a system file's presets).
    FrontConfig load(const FrontConfig& base = {});
    /// Writes `config` the crash-safe way (a temporary file of its own, flushed, renamed over
    /// the old one); false when it cannot, said once on stderr until a save works again.
    bool save(const FrontConfig& config);
    const std::string& path() const { return m_path; }
    /// Whether load() found no file at all (a first run: the defaults may be written out).
    bool missing() const { return m_missing; }

private:
    std::string m_folder;
    std::string m_path;
    bool m_broken = false;
    bool m_missing = false;
    FailureNotice m_notice;
};

/// The folder config.json is read from and saved to when the run uses the player's own folders:
/// `configFolder`, after moving a config.json an earlier version left in `dataFolder` there
/// (once: a config.json already in `configFolder` wins, and the old one is left alone). When
/// the move fails the old file stays and its folder is used for this run; `note` says why.
std::string settleConfigFolder(const std::string& dataFolder, const std::string& configFolder, std::string* note);

/// Parses config text over `base` (the defaults, or a system file's presets); `problem` gets a
/// description of anything ignored. Keys it does not know are left alone (a newer version's).
FrontConfig parseFrontConfig(const std::string& text, std::string* problem, const FrontConfig& base = {});
/// The keys of config.json, as a system file's "locked" names them.
bool isFrontConfigKey(const std::string& key);
/// Copies the value of config key `key` from `from` to `to` (one of isFrontConfigKey's).
void copyFrontConfigKey(const std::string& key, const FrontConfig& from, FrontConfig& to);
std::string serializeFrontConfig(const FrontConfig& config);

}  // namespace dk
