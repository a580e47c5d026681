// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game as the web page runs it: settings and front config in the page's storage, links
// through the grown-ups' gate into a new tab, house ads on the page's clock, the shared front
// loop fed with the page's pointer and keys, and a draw list for every new picture. Nothing
// here calls the browser (src/web binds these services to it), so the page's behaviour runs
// under test on the desktop too.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config_policy.h"
#include "app/corner_host.h"
#include "app/front_loop.h"
#include "app/game_host.h"
#include "app/grown_up_gate.h"
#include "app/house_ads.h"
#include "app/link_opener.h"
#include "app/page_query.h"
#include "app/page_storage.h"
#include "platform/draw_list.h"
#include "platform/translation.h"

namespace dk {

struct PageServices {
    TextStorage* storage = nullptr;             ///< the page's storage (null: nothing is kept)
    Warn warn;                                  ///< a line on the page's console
    SafeLinkOpener::ShowFn openTab;             ///< opens a passed address in a new tab
    std::shared_ptr<const AssetSource> assets;  ///< the scenes (null: files under assetsDir)
    std::string assetsDir;
    std::string soundsDir;  ///< the clips' folder; "" = the synthesiser's own
    uint64_t gateSeed = 1;  ///< the gate's sums differ from visit to visit
    /// The browser's languages, best first, as a colon list ("de-AT:de:en"); the query's
    /// `lang` goes before them.
    std::string browserLanguages;
    CatalogueReader catalogues;  ///< a language's compiled texts
    /// The host's settings-policy.json beside index.html, as fetched ("" when there is none):
    /// presets and locks, as a system-wide config.json has them on the desktop.
    std::string policyText;
    bool prefersReducedMotion = false;  ///< the browser's prefers-reduced-motion
    /// The page can leave (a window it may close, or somewhere to go back to): without, the
    /// game shows no exit button.
    bool canQuit = true;
};

/// The texts' language for a page: the query's `lang`, else the browser's list (English, the
/// game's own language, ends the search). What the player should hear of goes to `warn`.
Translation pageTranslation(const PageOptions& options, const PageServices& services);

class PageGame {
public:
    /// `now`: the page's clock in seconds (the house ads count from it). Sets the process's
    /// translation (pageTranslation) before the first scene loads.
    PageGame(const PageOptions& options, PageServices services, double now);
    PageGame(const PageGame&) = delete;
    PageGame& operator=(const PageGame&) = delete;

    /// Loads the build list and the start scene; an unknown `scene=` is said on the console
    /// and the first scene of the build starts instead. "" on success, else the error.
    std::string start();

    /// The canvas's size in pixels.
    void resize(int w, int h);
    /// The page went out of sight (another tab, the phone locked) or came back, at page time
    /// `now`. A browser runs no animation frames meanwhile: no time is owed for it afterwards.
    void setHidden(bool hidden, double now);
    /// Queued for the next pass, in canvas pixels, as the desktop polls its events.
    void pointerDown(Vec2 p) { m_events.push_back({FrontEvent::PointerDown, p}); }
    void pointerMove(Vec2 p) { m_events.push_back({FrontEvent::PointerMove, p}); }
    void pointerUp(Vec2 p) { m_events.push_back({FrontEvent::PointerUp, p}); }
    void key(int code) { m_events.push_back({FrontEvent::Key, {}, code}); }

    /// One pass at page time `now` (seconds): the queued events, then the frames owed. True
    /// when drawList() holds a new picture. A frame that loads another scene ends the pass, so
    /// its picture is the new scene's first: the page may hold it until the scene's pictures
    /// are there (sceneLoads() tells it one came).
    bool frame(double now);
    /// `frames` fixed frames at once with no real time (the page's stopAt), then the picture.
    void runFrames(long frames);

    const DrawList& drawList() const { return m_list; }
    Engine& engine() { return m_host->engine(); }
    GameHost& host() { return *m_host; }
    const PageOptions& options() const { return m_options; }
    GrownUpGate& gate() { return m_gate; }
    HouseAds& ads() { return m_ads; }
    const FrontLoop& loop() const { return m_loop; }
    /// How many times the scene shown changed since start (by a frame, not by start()).
    int sceneLoads() const { return m_sceneLoads; }
    /// The pictures scene `name` may show (the current one's from memory, others read from
    /// their files), and those of the overlay over any scene; empty for a scene that cannot
    /// be read.
    std::vector<std::string> scenePictures(const std::string& name);
    /// The game asked to quit (never in kiosk mode).
    bool quitAsked() const { return m_quit; }
    bool cursorVisible() { return engine().input().cursorVisible() || m_loop.overlayUp(); }
    /// Where the object a play would call `name` is now, in canvas pixels; none when the
    /// name is not one or no such object is there.
    std::optional<Vec2> screenPointOf(const std::string& name);
    /// The browser's prefers-reduced-motion changed: the game follows it unless the address
    /// asked for reduced motion.
    void setBrowserPrefersReducedMotion(bool reduced);
    /// Runs after every frame: the sound takes the frame's audio events there. Without one
    /// they are dropped.
    void setAfterFrame(std::function<void(Engine&)> afterFrame) { m_afterFrame = std::move(afterFrame); }
    /// Runs after every pass with whether the game is paused (the sound pauses with it).
    void setAfterPass(std::function<void(bool paused)> afterPass) { m_afterPass = std::move(afterPass); }
    /// Takes the grown-up's volumes (0..1, sounds and music), now and after every change.
    void setOutputVolumes(std::function<void(float sounds, float music)> volumes);
    const FrontConfig& config() const { return m_config; }
    const ConfigPolicy& policy() const { return m_policy; }
    GrownUpsCorner& corner() { return m_corner->corner(); }
    PlayTimeLimit& limit() { return m_corner->limit(); }

private:
    CornerOutputs cornerOutputs();
    void afterFrame();
    void buildPicture();
    /// A pass that runs nothing, with the game paused: the clock starts again from `now`.
    void pausedPass(double now);

    PageOptions m_options;
    PageServices m_services;
    MemoryTextStorage m_noStorage;
    WarnOnceStorage m_storage;
    StorageFrontConfig m_configStore;
    ConfigPolicy m_policy;
    FrontConfig m_config;
    HouseAds m_ads;
    GrownUpGate m_gate;
    SafeLinkOpener m_links;
    std::unique_ptr<GameHost> m_host;
    FrontLoop m_loop;
    std::unique_ptr<CornerHost> m_corner;
    bool m_kiosk = false;
    float m_volumes[2] = {1, 1};
    std::function<void(float, float)> m_volumeOut;
    DrawList m_list;
    std::vector<FrontEvent> m_events;
    std::function<void(Engine&)> m_afterFrame;
    std::function<void(bool)> m_afterPass;
    int m_w = 1280, m_h = 720;
    bool m_hidden = false;
    bool m_quit = false;
    bool m_drawn = false;
    bool m_resized = false;
    int m_sceneLoads = 0;
};

}  // namespace dk
