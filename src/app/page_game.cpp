// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/page_game.h"

#include "app/motion_choice.h"
#include "app/overlay.h"
#include "app/play/name_resolver.h"
#include "app/play/play_script.h"
#include "platform/language.h"
#include "platform/scene_draw_list.h"
#include "platform/scene_pictures.h"

namespace dk {

namespace {
// Shown as well as recorded ads give way to stopAt: it is tested first, so config.ads counts only
// in an ordinary run.
HouseAds::Mode adsMode(const FrontConfig& config, const PageOptions& o) {
    // A stopAt run is the page's headless screenshot: calls recorded, nothing shown, as the
    // desktop's --headless --screenshot has it.
    if (o.stopAt) return HouseAds::Mode::Record;
    return config.ads ? HouseAds::Mode::Show : HouseAds::Mode::Off;
}
SafeLinkOpener::Mode linkMode(const PageOptions& o, const FrontConfig& c) {
    // Kiosk from the query or from the stored configuration is enough, and switched-off links land
    // in the same mode; Window needs all three conditions to be clear.
    return o.kiosk || c.kiosk || !c.links ? SafeLinkOpener::Mode::Kiosk : SafeLinkOpener::Mode::Window;
}
ConfigPolicy pagePolicy(const PageServices& services) {
    if (services.policyText.empty()) return {};
    std::string problem;
    // A problem does not discard the result: p is still returned with whatever the parser put in
    // it, and the page is only warned. An empty text never gets here and gives a default policy
    // with no source name.
    ConfigPolicy p = parseConfigPolicy(services.policyText, &problem);
    p.source = "settings-policy.json";
    if (!problem.empty() && services.warn) services.warn("drink-kitchen: settings-policy.json: " + problem + "; using the defaults for it");
    return p;
}
/// The query's language, else the grown-up's choice, else the browser's.
PageOptions withLanguage(PageOptions o, const std::string& chosen) {
    // The query wins: with lang "fr" and a stored "de" the result stays "fr"; with an empty lang
    // it becomes "de". If both are empty, pageTranslation() falls back to the browser's list.
    if (o.lang.empty()) o.lang = chosen;
    return o;
}
}  // namespace

Translation pageTranslation(const PageOptions& options, const PageServices& services) {
    std::string chosen = options.lang.empty() ? services.browserLanguages : options.lang;
    std::vector<std::string> problems;
    CatalogueReader none = [](const std::string&) { return std::optional<std::string>(); };
    Translation t = loadTranslation(languagesToTry(chosen, {}), services.catalogues ? services.catalogues : none, &problems);
    // Only a language asked for by name is reported; a browser list that ends in English is an
    // ordinary outcome and stays silent.
    if (!options.lang.empty() && !isSourceLanguage(options.lang) && t.language() == "en")
        problems.push_back("no texts in the language '" + options.lang + "': the game is shown in English");
    for (const std::string& p : problems)
        if (services.warn) services.warn("drink-kitchen: " + p);
    return t;
}

// The initialisers feed one another: storage, then the config store, the policy, the merged
// configuration, and from it the ads and links. C++ runs them in the order the class declares its
// members, whatever the order here, so the declarations must keep that sequence. The services
// parameter is moved from at once; everything after reads m_services.
PageGame::PageGame(const PageOptions& options, PageServices services, double now)
    : m_options(options),
      m_services(std::move(services)),
      m_storage(m_services.storage ? *m_services.storage : m_noStorage, m_services.warn),
      m_configStore(m_storage, m_services.warn),
      m_policy(pagePolicy(m_services)),
      m_config(m_policy.apply(m_configStore.load(m_policy.preset))),
      m_ads(adsMode(m_config, options), now),
      m_gate(m_services.gateSeed),
      m_links(m_config, linkMode(options, m_config), &m_gate),
      m_loop(m_ads, m_gate, now) {
    m_links.setShow(m_services.openTab ? m_services.openTab : [](const std::string&) { return false; });
    // This callback and the ones below capture this, so the object must stay at one address while
    // they can be called.
    m_links.setHouseCard([this] { m_ads.showAskedCard(); });
    // The language first: the first scene's texts are translated as it loads.
    setGameTranslation(pageTranslation(withLanguage(options, m_config.language), m_services));
    HostOptions ho;
    ho.assetsDir = m_services.assetsDir;
    ho.assets = m_services.assets;
    ho.soundsDir = m_services.soundsDir;
    ho.builtInSounds = m_services.soundsDir.empty();  // the page's clips are made in the module
    ho.settings = std::make_shared<StorageSettingsStore>(m_storage, m_services.warn);
    if (options.seed) ho.seed = *options.seed;
    m_kiosk = options.kiosk || m_config.kiosk;
    ho.kiosk = m_kiosk;
    ho.access = options.access;
    ho.canQuit = m_services.canQuit;
    // The quit request reads m_kiosk when it is made, not now, so it starts to work once
    // leaveKiosk has cleared the flag. It only sets m_quit, which the frame loops test before
    // their next frame.
    m_host = std::make_unique<GameHost>(ho, &m_ads, &m_links, [this] {
        if (!m_kiosk) m_quit = true;
    });
    // Consent a school gave for its children: the panel does not ask them.
    if (m_config.consent && m_host->settings().get("accept").value_or(0) == 0) m_host->settings().set("accept", 1);
    m_corner = std::make_unique<CornerHost>(engine(), m_config, m_policy, m_kiosk, cornerOutputs());
    // A stopAt run is the page's headless screenshot: no lock over it, as the desktop's has none.
    if (!options.stopAt) m_loop.setCorner(&m_corner->corner(), &m_corner->limit());
}

void PageGame::setBrowserPrefersReducedMotion(bool reduced) {
    m_services.prefersReducedMotion = reduced;
    m_corner->setSystemPrefersReducedMotion(reduced);
}

CornerOutputs PageGame::cornerOutputs() {
    CornerOutputs out;
    out.save = [this](const FrontConfig& c) { m_configStore.save(c); };
    // The volumes are kept as well as passed on, because they may arrive before the page has
    // connected its output; setOutputVolumes() then hands over the kept pair.
    out.volumes = [this](float sounds, float music) {
        m_volumes[0] = sounds;
        m_volumes[1] = music;
        if (m_volumeOut) m_volumeOut(sounds, music);
    };
    out.language = [this](const std::string& code) {
        // A copy is changed, so m_options keeps the query's language.
        PageOptions chosen = m_options;
        chosen.lang = code;  // the grown-up's choice from now on, over the query's; "" = the browser's
        setGameTranslation(pageTranslation(chosen, m_services));
    };
    out.ads = [this](bool on) { m_ads.setShown(on); };
    // Three places hold the kiosk state and must change together: the flag the quit callback
    // reads, the loop, and the link opener. Links the configuration switches off stay closed even
    // then.
    out.leaveKiosk = [this] {
        m_kiosk = false;
        m_loop.setKiosk(false);
        m_links.setMode(m_config.links ? SafeLinkOpener::Mode::Window : SafeLinkOpener::Mode::Kiosk);
    };
    out.systemPrefersReducedMotion = m_services.prefersReducedMotion;
    out.overrides = switchOverrides(m_options.access, m_options.reducedMotion);
    return out;
}

void PageGame::setOutputVolumes(std::function<void(float, float)> volumes) {
    m_volumeOut = std::move(volumes);
    if (m_volumeOut) m_volumeOut(m_volumes[0], m_volumes[1]);
}

std::string PageGame::start() {
    std::string error = m_host->start(m_options.scene);
    if (!error.empty() && !m_options.scene.empty()) {
        if (m_services.warn) m_services.warn("drink-kitchen: scene=" + m_options.scene + ": " + error + "; starting at the first scene");
        // The second attempt replaces the error, so a bad scene name yields an empty result when
        // the first scene loads.
        error = m_host->start();
    }
    m_loop.noteScene(engine());
    return error;
}

void PageGame::resize(int w, int h) {
    // A canvas of no size (a collapsed layout) still gets a picture of one pixel.
    w = w < 1 ? 1 : w;
    h = h < 1 ? 1 : h;
    // Compared after the clamp, so a collapsed 0 x 300 canvas reported twice is 1 x 300 both times
    // and causes one redraw only.
    if (w == m_w && h == m_h) return;
    m_w = w;
    m_h = h;
    m_resized = true;
}

void PageGame::setHidden(bool hidden, double now) {
    // Repeated reports of the same state do nothing; each real change, in either direction, runs
    // one paused pass.
    if (hidden == m_hidden) return;
    m_hidden = true;
    pausedPass(now);  // pauses the sound going away; coming back, nothing is owed for the time away
    m_hidden = hidden;
}

void PageGame::pausedPass(double now) {
    // The usual begin, start, end sequence without runFrame(), so the loop sees the new time but
    // the game does not advance.
    m_loop.beginPass(now, m_w, m_h, true);
    m_loop.startFrames();
    m_loop.endPass();
    if (m_afterPass) m_afterPass(true);
}

// Returns true when a new picture was built and the page has to draw it. Waiting events are
// handled before the frames start, so those frames already see them.
bool PageGame::frame(double now) {
    m_loop.beginPass(now, m_w, m_h, m_hidden);
    bool hadEvents = !m_events.empty();
    for (const FrontEvent& e : m_events) m_loop.handle(e);
    m_events.clear();
    m_loop.startFrames();
    bool ran = false;
    // A copy, since the name is compared again after frames that may have changed the scene.
    const std::string scene = engine().activeSceneName();
    while (!m_quit && m_loop.runFrame(engine())) {
        afterFrame();
        ran = true;
        if (engine().activeSceneName() != scene) {
            ++m_sceneLoads;
            break;  // the frames still owed run in the next pass, after the page has looked
        }
    }
    m_loop.endPass();
    if (m_afterPass) m_afterPass(m_loop.paused());
    // Leaves m_resized and m_drawn as they are, so a resize while hidden still gets its picture on
    // the first visible pass.
    if (m_hidden) return false;
    // Without a new frame the picture can still change through the overlay, an event or the size;
    // the very first one is always built.
    if (!(ran || !m_drawn || m_loop.overlayUp() || hadEvents || m_resized)) return false;
    buildPicture();
    return true;
}

void PageGame::runFrames(long frames) {
    // This path bypasses the loop's passes and clock: exactly the given number of frames run with
    // empty input, unless the game quits, and one picture is built at the end, even for zero
    // frames.
    m_loop.fitCamera(engine(), m_w, m_h);
    InputState none;
    for (long i = 0; i < frames && !m_quit; ++i) {
        engine().frame(none);
        afterFrame();
    }
    buildPicture();
}

void PageGame::afterFrame() {
    // With a hook set, taking the frame's audio events is left to it.
    if (m_afterFrame) m_afterFrame(engine());
    else (void)engine().takeAudioEvents();  // nothing to play them on
}

void PageGame::buildPicture() {
    m_loop.fitCamera(engine(), m_w, m_h);
    buildSceneDrawList(engine(), m_w, m_h, m_list);
    // Appended after the scene's commands so that the overlay is drawn over them.
    appendOverlay(m_list, m_loop.overlay());
    m_drawn = true;
    m_resized = false;
}

std::vector<std::string> PageGame::scenePictures(const std::string& name) {
    const SceneDef* current = engine().currentSceneDef();
    // The loaded definition serves the active scene; another one is read into a local without
    // switching to it. An unreadable scene gives an empty list, without even the overlay's
    // pictures.
    if (current && engine().activeSceneName() == name) return withOverlayPictures(dk::scenePictures(*current));
    SceneDef read;
    std::string error;
    if (engine().readScene(name, read, &error)) return withOverlayPictures(dk::scenePictures(read));
    return {};
}

std::optional<Vec2> PageGame::screenPointOf(const std::string& name) {
    PlayName parsed;
    std::string error;
    if (!parsePlayName(name, parsed, error)) return std::nullopt;
    Resolved r = resolveName(engine(), parsed);
    if (!r.object) return std::nullopt;
    // Fitted again because the size may have changed since the last picture, and the point has to
    // match the current one.
    m_loop.fitCamera(engine(), m_w, m_h);
    return engine().screenPointOf(*r.object);
}

}  // namespace dk
