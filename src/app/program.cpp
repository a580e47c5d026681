// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "app/front_config.h"
#include "app/grown_up_gate.h"
#include "app/house_ads.h"
#include "app/language_files.h"
#include "app/link_opener.h"
#include "app/play/play_runner.h"
#include "app/run_loops.h"
#include "platform/xdg_folders.h"

#ifndef DK_VERSION
#define DK_VERSION "dev"
#endif

namespace dk {

int runProgram(const std::vector<std::string>& args, const FrontEnd& front) {
    Options o;
    std::string error;
    if (!parseOptions(args, o, &error)) {
        std::fprintf(stderr, "drink-kitchen: %s\n", error.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (o.version) {
        std::fputs(versionText(DK_VERSION).c_str(), stdout);
        return 0;
    }
    if (!o.screenshot.empty() && !front.screenshots) {
        std::fprintf(stderr, "drink-kitchen: --screenshot: %s\n", kNoScreenshots);
        return 2;
    }
    bool scripted = !o.play.empty() || o.monkey.has_value();
    bool headless = o.headless || scripted || !front.window;

    // The language first: the first scene's texts are translated as it loads.
    std::vector<std::string> notes;
    setGameTranslation(loadRunLanguage(o.lang, catalogueFolders(front.exePath), &notes));
    for (const std::string& n : notes) std::fprintf(stderr, "drink-kitchen: %s\n", n.c_str());
    HostOptions ho;
    ho.assetsDir = front.assetsDir.empty() ? GameHost::findAssets(front.exePath) : front.assetsDir;
    ho.builtInSounds = front.builtInSounds;
    if (!ho.builtInSounds) ho.soundsDir = GameHost::findSounds(front.exePath, ho.assetsDir);
    // A play or a monkey run without --data-dir starts as a first run, in a folder of its own.
    std::string tempData = scripted && o.dataDir.empty() ? makeTempDataDir() : "";
    if (scripted && o.dataDir.empty() && tempData.empty()) {
        // Never fall back on the player's own settings: a play would overwrite them.
        std::fprintf(stderr, "drink-kitchen: cannot make a temporary data folder (set TMPDIR or pass --data-dir)\n");
        return 2;
    }
    struct TempGuard {
        std::string dir;
        ~TempGuard() { if (!dir.empty()) removeTempDataDir(dir); }
    } tempGuard{tempData};
    ho.dataDir = !tempData.empty() ? tempData : (o.dataDir.empty() ? FileSettingsStore::defaultFolder() : o.dataDir);
    ho.trace = o.trace;
    ho.kiosk = o.kiosk;

    // The front end's own settings: in the user's config folder, or beside the game's
    // settings.json when this run keeps its data elsewhere (--data-dir, a play, the monkey).
    std::string configFolder = ho.dataDir;
    if (tempData.empty() && o.dataDir.empty()) {
        std::string note;
        configFolder = settleConfigFolder(ho.dataDir, xdgConfigFolder(processXdgEnvironment()), &note);
        if (!note.empty()) std::fprintf(stderr, "drink-kitchen: %s\n", note.c_str());
    }
    FrontConfigFile configFile(configFolder);
    FrontConfig config = configFile.load();
    if (o.fullscreen && *o.fullscreen != config.fullscreen) {
        config.fullscreen = *o.fullscreen;
        configFile.save(config);
    }
    bool adsOn = config.ads && !o.noAds;  // --no-ads is for this run only

    HouseAds ads(headless ? HouseAds::Mode::Record : (adsOn ? HouseAds::Mode::Show : HouseAds::Mode::Off),
                 headless || !front.clock ? 0 : front.clock());
    GrownUpGate gate(static_cast<uint64_t>(getpid()) * uint64_t{0x9E3779B97F4A7C15});
    auto linkMode = o.kiosk ? SafeLinkOpener::Mode::Kiosk
                            : (headless ? SafeLinkOpener::Mode::Headless : SafeLinkOpener::Mode::Window);
    SafeLinkOpener links(config, linkMode, &gate);

    RunControl control;
    bool kiosk = o.kiosk;
    GameHost host(ho, &ads, &links, [&control, kiosk, scripted] {
        if (!kiosk && !scripted) control.quit = true;
    });
    host.setScreenshotWriter(front.screenshots);

    // Play scripts and the monkey start their own scenes.
    if (!o.play.empty()) return runPlayScript(host, o.play, PlayOptions{o.trace});
    if (o.monkey) return runMonkey(host, *o.monkey, o.monkeyEvents);

    error = host.start(o.scene);
    if (!error.empty()) {
        std::fprintf(stderr, "drink-kitchen: %s\n", error.c_str());
        return 1;
    }
    if (headless) return runHeadless(host, o, control);
    // First run on this machine: leave the settings where a grown-up can find and edit them.
    if (!std::ifstream(configFile.path())) configFile.save(config);
    DesktopParts parts{config, configFile, ads, gate, o.mute, ""};
    return front.window(host, o, control, parts);
}

}  // namespace dk
