// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_host.h"

#include <sys/stat.h>

#include <cstdlib>

#include "game/register_scripts.h"

namespace dk {

// Builds a playable game around an engine and finds the folders it reads from. The constructor
// takes the caller's assets, settings, ads and links or falls back to its own, then gives the
// engine plain pointers to several of them, so the caller's ad and link services must outlive the
// host. Starting loads the build list before a scene, because the first entry is the fallback
// scene. Trace lines are stamped with the engine's frame count, or 0 while no engine is attached.
void TracePrinter::event(std::string_view event, std::string_view details) {
    // Passed on ahead of the print check, so a listener in `also` gets the events even with
    // printing off.
    if (also) also->event(event, details);
    if (!print) return;
    uint64_t frame = m_engine ? m_engine->frameCount() : 0;
    // A string_view need not end in a null, so each length is passed along with its text. At 60
    // frames a second, frame 90 is printed as 90 1.500 and then the event.
    std::fprintf(m_out, "%llu %.3f %.*s%s%.*s\n", static_cast<unsigned long long>(frame), static_cast<double>(frame) / Engine::kFrameRate,
                 static_cast<int>(event.size()), event.data(), details.empty() ? "" : " ", static_cast<int>(details.size()),
                 details.data());
}

GameHost::GameHost(const HostOptions& options, AdService* ads, LinkOpener* links, std::function<void()> quit)
    : m_options(options), m_clips(options.soundsDir) {
    if (options.builtInSounds) addSynthesisedClips(m_clips);
    registerAllScripts(m_registry);
    m_assets = options.assets ? options.assets : std::make_shared<DirectoryAssets>(options.assetsDir);
    m_settings = options.settings
                     ? options.settings
                     : std::make_shared<FileSettingsStore>(options.dataDir.empty() ? FileSettingsStore::defaultFolder() : options.dataDir);
    m_trace.print = options.trace;
    m_log.print = options.trace;
    EngineServices s;
    s.settings = m_settings.get();
    s.ads = ads ? ads : &m_nullAds;
    s.links = links ? links : &m_nullLinks;
    s.log = &m_log;
    s.trace = &m_trace;
    s.quit = std::move(quit);
    s.kiosk = options.kiosk;
    s.canQuit = options.canQuit;
    // The lambda keeps this host's address, just as the log and trace pointers refer to its
    // members, so the host has to stay where it was built while the engine lives.
    s.clipLength = [this](const std::string& clip) { return m_clips.length(clip); };
    m_engine = std::make_unique<Engine>(m_registry, *m_assets, s);
    m_engine->random().reseed(options.seed);
    m_engine->setAccess(options.access);
    // Possible only once the engine exists; an event traced during its construction would carry
    // frame 0.
    m_trace.attach(m_engine.get());
    // Said once, here: a game that plays nothing at all should not leave a parent guessing.
    if (!m_clips.holdsClips())
        std::fprintf(stderr,
                     "drink-kitchen: no sound clips in %s: the game plays without sound "
                     "(build the game_sounds target, or set DK_SOUNDS to the clips' folder)\n",
                     m_clips.folder().c_str());
}

std::string loadStartScene(Engine& engine, const std::string& scene) {
    // An empty name picks the first scene of the build list; an empty list leaves `first` empty,
    // which the next line reports. An empty return value means success.
    std::string first = scene.empty() ? (engine.buildList().empty() ? "" : engine.buildList().front()) : scene;
    if (first.empty()) return "the build list is empty";
    std::string error;
    if (!engine.loadSceneNow(first, &error)) return error;
    return "";
}

std::string GameHost::start(const std::string& scene) {
    std::string error;
    // Must come before loadStartScene, which reads the list when no scene is named.
    if (!m_engine->loadBuildList(&error)) return error;
    return loadStartScene(*m_engine, scene);
}

bool GameHost::screenshot(const std::string& png, std::string* error) {
    if (!m_screenshots) {
        if (error) *error = kNoScreenshots;
        return false;
    }
    return m_screenshots(*m_engine, m_options.assetsDir, png, error);
}

namespace {
bool isDir(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
/// A sounds folder counts only when it holds clips: an empty one left in a tree would silence
/// every sound (and every `sound` trace line) without a word.
bool hasClips(const std::string& dir) { return ClipLibrary::folderHoldsClips(dir); }
std::string dirOf(const std::string& p) {
    auto slash = p.rfind('/');
    // /usr/bin/game gives /usr/bin, so the lookups below reach /usr/bin/../share; a bare name
    // gives the current folder.
    return slash == std::string::npos ? "." : p.substr(0, slash);
}
}  // namespace

std::string GameHost::findAssets(const std::string& exePath) {
    // The variable wins if it names any existing folder; otherwise it is passed over and the
    // search goes on.
    if (const char* env = std::getenv("DK_ASSETS"); env && isDir(env)) return env;
    // An installed copy beside the program wins over the source tree it was built from.
    std::string installed = dirOf(exePath) + "/../share/drink-kitchen/assets";
    if (isDir(installed + "/scenes")) return installed;
#ifdef DK_SOURCE_ASSETS
    if (isDir(DK_SOURCE_ASSETS "/scenes")) return DK_SOURCE_ASSETS;
#endif
    return "assets";
}

std::string GameHost::findSounds(const std::string& exePath, const std::string& assetsDir) {
    // Unlike the folders tried after it, this one need not hold clips, so pointing it at an empty
    // folder is respected.
    if (const char* env = std::getenv("DK_SOUNDS"); env && isDir(env)) return env;
    if (hasClips(assetsDir + "/sounds")) return assetsDir + "/sounds";  // installed: beside the sprites
#ifdef DK_BUILD_ASSETS
    if (hasClips(DK_BUILD_ASSETS "/sounds")) return DK_BUILD_ASSETS "/sounds";
#endif
    // Returned without a check as the last resort, so the folder may be empty or absent.
    return dirOf(exePath) + "/../share/drink-kitchen/assets/sounds";
}

}  // namespace dk
