// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop front end's own settings, in config.json: window mode, whether house ads show,
// and the three outbound addresses. Kept apart from the game's stored integers so the game
// never sees (or overwrites) them. It lives in the user's config folder ($XDG_CONFIG_HOME),
// or beside the settings when the run has a data folder of its own (--data-dir, play scripts).

#include <string>

#include "platform/failure_notice.h"

namespace dk {

struct FrontConfig {
    bool fullscreen = false;
    bool ads = true;
    std::string storeUrl = "https://www.pebblecup-games.com/drink-kitchen";
    std::string studioUrl = "https://www.pebblecup-games.com/";
    std::string privacyUrl = "https://www.pebblecup-games.com/privacy";
};

class FrontConfigFile {
public:
    /// `folder`/config.json; nothing is read until load().
    explicit FrontConfigFile(std::string folder);

    /// Reads the file. A missing file gives the defaults quietly; a broken file (not JSON, or
    /// values of the wrong kind) gives the defaults for what is broken, with one line on stderr,
    /// and is then left as it is (a grown-up's edit is not overwritten); so is a file that is
    /// there but cannot be read.
    FrontConfig load();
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

/// Parses config text over the defaults; `problem` gets a description of anything ignored.
FrontConfig parseFrontConfig(const std::string& text, std::string* problem);
std::string serializeFrontConfig(const FrontConfig& config);

}  // namespace dk
