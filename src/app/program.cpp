// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include <unistd.h>

#include <cstdio>
#include <optional>

#include "app/front_config.h"
#include "app/grown_up_gate.h"
#include "app/house_ads.h"
#include "app/language_files.h"
#include "app/link_opener.h"
#include "app/play/play_runner.h"
#include "app/policy_sheet.h"
#include "app/run_loops.h"
#include "app/temp_data_dir.h"
#include "platform/xdg_folders.h"

#ifndef DK_VERSION
#define DK_VERSION "dev"
#endif

namespace dk {

namespace {

void printNote(const std::string& text) { std::fprintf(stderr, "drink-kitchen: %s\n", text.c_str()); }

/// What the command line settles without running the game: a bad option, --help, --version,
/// a screenshot this build cannot take. Nothing when the game should run.
std::optional<int> answerWithoutRunning(const std::vector<std::string>& args, const FrontEnd& front, Options& o) {
    std::string error;
    if (!parseOptions(args, o, &error)) {
        printNote(error);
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
    return std::nullopt;
}

/// The language comes first: the first scene's texts are translated as it loads.
void settleLanguage(const Options& o, const FrontEnd& front) {
    std::vector<std::string> notes;
    setGameTranslation(loadRunLanguage(o.lang, catalogueFolders(front.exePath), &notes));
    for (const std::string& n : notes) printNote(n);
}

HostOptions hostOptionsFor(const Options& o, const FrontEnd& front, const std::string& tempData) {
    HostOptions ho;
    ho.assetsDir = front.assetsDir.empty() ? GameHost::findAssets(front.exePath) : front.assetsDir;
    ho.builtInSounds = front.builtInSounds;
    if (!ho.builtInSounds) ho.soundsDir = GameHost::findSounds(front.exePath, ho.assetsDir);
    ho.dataDir = !tempData.empty() ? tempData : (o.dataDir.empty() ? FileSettingsStore::defaultFolder() : o.dataDir);
    ho.trace = o.trace;
    ho.kiosk = o.kiosk;
    return ho;
}

/// The front end's own settings live in the user's config folder, or beside the game's
/// settings.json when this run keeps its data elsewhere (--data-dir, a play, the monkey).
std::string frontConfigFolder(const Options& o, const HostOptions& ho, const std::string& tempData) {
    if (!tempData.empty() || !o.dataDir.empty()) return ho.dataDir;
    std::string note;
    std::string folder = settleConfigFolder(ho.dataDir, xdgConfigFolder(processXdgEnvironment()), &note);
    if (!note.empty()) printNote(note);
    return folder;
}

/// The settings as read, with --fullscreen or --windowed kept for the next start.
FrontConfig loadFrontConfig(const Options& o, FrontConfigFile& file) {
    FrontConfig config = file.load();
    if (o.fullscreen && *o.fullscreen != config.fullscreen) {
        config.fullscreen = *o.fullscreen;
        file.save(config);
    }
    return config;
}

}  // namespace

int runProgram(const std::vector<std::string>& args, const FrontEnd& front) {
    Options o;
    if (std::optional<int> answered = answerWithoutRunning(args, front, o)) return *answered;
    bool scripted = !o.play.empty() || o.monkey.has_value();
    bool headless = o.headless || scripted || !front.window;

    settleLanguage(o, front);
    // A play or a monkey run without --data-dir starts as a first run, in a folder of its own.
    std::optional<TempDataDir> tempData;
    if (scripted && o.dataDir.empty()) {
        tempData.emplace();
        if (tempData->path().empty()) {
            // Never fall back on the player's own settings: a play would overwrite them.
            printNote("cannot make a temporary data folder (set TMPDIR or pass --data-dir)");
            return 2;
        }
    }
    const std::string tempPath = tempData ? tempData->path() : std::string();
    HostOptions ho = hostOptionsFor(o, front, tempPath);
    FrontConfigFile configFile(frontConfigFolder(o, ho, tempPath));
    FrontConfig config = loadFrontConfig(o, configFile);
    bool adsOn = config.ads && !o.noAds;  // --no-ads is for this run only

    HouseAds ads(headless ? HouseAds::Mode::Record : (adsOn ? HouseAds::Mode::Show : HouseAds::Mode::Off),
                 headless || !front.clock ? 0 : front.clock());
    GrownUpGate gate(static_cast<uint64_t>(getpid()) * uint64_t{0x9E3779B97F4A7C15});
    auto linkMode = o.kiosk ? SafeLinkOpener::Mode::Kiosk : (headless ? SafeLinkOpener::Mode::Headless : SafeLinkOpener::Mode::Window);
    SafeLinkOpener links(config, linkMode, &gate);
    // Offline, or with no browser, the privacy policy's link shows the copy shipped with the game.
    PolicySheet sheet(findPolicyCopy(front.exePath));
    if (linkMode == SafeLinkOpener::Mode::Window)
        links.setOfflineCopy([&sheet, &links] { sheet.show(links.address(LinkTarget::PrivacyPolicy)); });
    links.setHouseCard([&ads] { ads.showAskedCard(); });

    RunControl control;
    bool kiosk = o.kiosk;
    GameHost host(ho, &ads, &links, [&control, kiosk, scripted] {
        if (!kiosk && !scripted) control.quit = true;
    });
    host.setScreenshotWriter(front.screenshots);

    // Play scripts and the monkey start their own scenes.
    if (!o.play.empty()) return runPlayScript(host, o.play, PlayOptions{o.trace});
    if (o.monkey) return runMonkey(host, *o.monkey, o.monkeyEvents);

    std::string error = host.start(o.scene);
    if (!error.empty()) {
        printNote(error);
        return 1;
    }
    if (headless) return runHeadless(host, o, control);
    // First run on this machine: leave the settings where a grown-up can find and edit them.
    if (configFile.missing()) configFile.save(config);
    DesktopParts parts{config, configFile, ads, gate, o.mute, "", &sheet, &links};
    return front.window(host, o, control, parts);
}

}  // namespace dk
