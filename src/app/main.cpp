// drink-kitchen: the game in a window, or headless for scripts, screenshots and tests.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/front_config.h"
#include "app/game_host.h"
#include "app/grown_up_gate.h"
#include "app/house_ads.h"
#include "app/language_files.h"
#include "app/link_opener.h"
#include "app/options.h"
#include "app/play/play_runner.h"
#include "app/run_loops.h"
#include "platform/sdl/desktop_window.h"

#ifndef DK_VERSION
#define DK_VERSION "dev"
#endif

namespace {

std::string exePath(const char* argv0) {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) return std::string(buf, static_cast<size_t>(n));
    return argv0;
}

bool isFile(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string findIcon(const std::string& exe) {
    std::string dir = exe.substr(0, exe.rfind('/'));
    for (std::string p : {dir + "/../share/icons/hicolor/scalable/apps/drink-kitchen.svg",
#ifdef DK_SOURCE_DIR
                          std::string(DK_SOURCE_DIR "/packaging/drink-kitchen.svg"),
#endif
         })
        if (isFile(p)) return p;
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    dk::Options o;
    std::string error;
    if (!dk::parseOptions(std::vector<std::string>(argv + 1, argv + argc), o, &error)) {
        std::fprintf(stderr, "drink-kitchen: %s\n", error.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(dk::usageText(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("drink-kitchen %s\n", DK_VERSION);
        return 0;
    }
    bool scripted = !o.play.empty() || o.monkey.has_value();
    bool headless = o.headless || scripted;

    std::string exe = exePath(argv[0]);
    // The language first: the first scene's texts are translated as it loads.
    std::vector<std::string> notes;
    dk::setGameTranslation(dk::loadRunLanguage(o.lang, dk::catalogueFolders(exe), &notes));
    for (const std::string& n : notes) std::fprintf(stderr, "drink-kitchen: %s\n", n.c_str());
    dk::HostOptions ho;
    ho.assetsDir = dk::GameHost::findAssets(exe);
    ho.soundsDir = dk::GameHost::findSounds(exe, ho.assetsDir);
    // A play or a monkey run without --data-dir starts as a first run, in a folder of its own.
    std::string tempData = scripted && o.dataDir.empty() ? dk::makeTempDataDir() : "";
    if (scripted && o.dataDir.empty() && tempData.empty()) {
        // Never fall back on the player's own settings: a play would overwrite them.
        std::fprintf(stderr, "drink-kitchen: cannot make a temporary data folder (set TMPDIR or pass --data-dir)\n");
        return 2;
    }
    struct TempGuard {
        std::string dir;
        ~TempGuard() { if (!dir.empty()) dk::removeTempDataDir(dir); }
    } tempGuard{tempData};
    ho.dataDir = !tempData.empty() ? tempData : (o.dataDir.empty() ? dk::FileSettingsStore::defaultFolder() : o.dataDir);
    ho.trace = o.trace;

    // The front end's own settings, beside the game's settings.json.
    dk::FrontConfigFile configFile(ho.dataDir);
    dk::FrontConfig config = configFile.load();
    if (o.fullscreen && *o.fullscreen != config.fullscreen) {
        config.fullscreen = *o.fullscreen;
        configFile.save(config);
    }
    bool adsOn = config.ads && !o.noAds;  // --no-ads is for this run only

    dk::HouseAds ads(headless ? dk::HouseAds::Mode::Record : (adsOn ? dk::HouseAds::Mode::Show : dk::HouseAds::Mode::Off),
                     headless ? 0 : dk::sdl::DesktopWindow::now());
    dk::GrownUpGate gate(static_cast<uint64_t>(getpid()) * 0x9E3779B97F4A7C15ULL);
    auto linkMode = o.kiosk ? dk::SafeLinkOpener::Mode::Kiosk
                            : (headless ? dk::SafeLinkOpener::Mode::Headless : dk::SafeLinkOpener::Mode::Window);
    dk::SafeLinkOpener links(config, linkMode, &gate);

    dk::RunControl control;
    bool kiosk = o.kiosk;
    dk::GameHost host(ho, &ads, &links, [&control, kiosk, scripted] {
        if (!kiosk && !scripted) control.quit = true;
    });

    // Play scripts and the monkey start their own scenes.
    if (!o.play.empty()) return dk::runPlayScript(host, o.play, dk::PlayOptions{o.trace});
    if (o.monkey) return dk::runMonkey(host, *o.monkey, o.monkeyEvents);

    error = host.start(o.scene);
    if (!error.empty()) {
        std::fprintf(stderr, "drink-kitchen: %s\n", error.c_str());
        return 1;
    }
    if (headless) return dk::runHeadless(host, o, control);
    // First run on this machine: leave the settings where a grown-up can find and edit them.
    if (!std::ifstream(configFile.path())) configFile.save(config);
    dk::DesktopParts parts{config, configFile, ads, gate, o.mute, findIcon(exe)};
    return dk::runDesktop(host, o, control, parts);
}
