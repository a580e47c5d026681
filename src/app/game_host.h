// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds a whole game around the engine: the script table, the assets, the settings store and
// the services, for the window and for headless runs alike.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/clip_library.h"
#include "platform/engine.h"
#include "platform/file_settings_store.h"

namespace dk {

struct HostOptions {
    std::string assetsDir;  ///< scenes/, sprites/
    /// Where the scenes are read from instead of the files under assetsDir (a build without a
    /// disk has them in memory); null = those files.
    std::shared_ptr<const AssetSource> assets;
    std::string soundsDir;       ///< the synthesised clips
    bool builtInSounds = false;  ///< clip lengths from the synthesiser instead (no sounds folder)
    std::string dataDir;         ///< settings folder; "" = the user's data folder
    bool trace = false;          ///< print the trace to stdout
    bool kiosk = false;          ///< no quitting, no links out: the game hides those buttons
    AccessSettings access;       ///< playing without a pointer
    bool canQuit = true;         ///< false: quitting would do nothing, so the exit button hides
    uint64_t seed = 0x5eed1234abcdULL;
    /// Where the game's settings are kept instead of settings.json in dataDir (the browser's
    /// storage); null = that file.
    std::shared_ptr<SettingsStore> settings;
};

/// Prints `<frame> <seconds> <event> <details>` lines.
class TracePrinter : public TraceSink {
public:
    explicit TracePrinter(std::FILE* out) : m_out(out) {}
    void attach(const Engine* e) { m_engine = e; }
    void event(std::string_view event, std::string_view details) override;
    /// Another sink that also sees every event (a play script's log check, say).
    TraceSink* also = nullptr;
    bool print = true;

private:
    std::FILE* m_out;
    const Engine* m_engine = nullptr;
};

/// The game's log lines on stderr, prefixed, in a traced run only: they are the scripts' own
/// notes for whoever follows a run, not news for a player starting the game.
class StderrLog : public GameLog {
public:
    void line(std::string_view text) override {
        if (print) std::fprintf(stderr, "game: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    bool print = false;
};

/// Writes the engine's current frame as a PNG (`assetsDir` holds the sprites); false with
/// `error` set when it cannot. Only a build that can draw offscreen has one (the desktop
/// registers its own); without, every screenshot is refused with kNoScreenshots.
using ScreenshotWriter = std::function<bool(Engine& engine, const std::string& assetsDir, const std::string& png, std::string* error)>;
inline constexpr const char* kNoScreenshots = "screenshots are not available in this build";

/// Loads `scene`, or the first scene of the engine's build list when it is "" (the list must
/// be loaded); "" on success, else the error.
std::string loadStartScene(Engine& engine, const std::string& scene);

class GameHost {
public:
    /// `ads`, `links`: the front end's services; null = headless recorders that do nothing.
    GameHost(const HostOptions& options, AdService* ads, LinkOpener* links, std::function<void()> quit);
    Engine& engine() { return *m_engine; }
    ClipLibrary& clips() { return m_clips; }
    SettingsStore& settings() { return *m_settings; }
    TracePrinter& tracePrinter() { return m_trace; }
    const HostOptions& options() const { return m_options; }
    /// Loads the build list and the first scene (or `scene`); "" on success, else the error.
    std::string start(const std::string& scene = "");

    void setScreenshotWriter(ScreenshotWriter writer) { m_screenshots = std::move(writer); }
    bool canScreenshot() const { return static_cast<bool>(m_screenshots); }
    /// The current frame as a PNG through the registered writer; refused when there is none.
    bool screenshot(const std::string& png, std::string* error);

    /// Finds the assets folder: $DK_ASSETS, next to the build tree, or the installed copy.
    static std::string findAssets(const std::string& exePath);
    static std::string findSounds(const std::string& exePath, const std::string& assetsDir);

private:
    HostOptions m_options;
    ScriptRegistry m_registry;
    std::shared_ptr<const AssetSource> m_assets;
    std::shared_ptr<SettingsStore> m_settings;
    ClipLibrary m_clips;
    TracePrinter m_trace{stdout};
    StderrLog m_log;
    NullAds m_nullAds;
    NullLinks m_nullLinks;
    std::unique_ptr<Engine> m_engine;
    ScreenshotWriter m_screenshots;
};

}  // namespace dk
