// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop window in a kiosk and out of it, through the real window loop on SDL's offscreen
// driver: a kiosk is whole-screen whatever the config says, F11 and Alt+Enter leave it so and
// never write the grown-ups' config; outside a kiosk they switch and keep the choice. The
// first window fits the screen's usable area.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/run_loops.h"
#include "app/screenshot.h"
#include "platform/sdl/desktop_window.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace dk {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The size of a PNG's picture, from its header.
sdl::WindowSize pngSize(const std::string& path) {
    std::string png = readFile(path);
    if (png.size() < 24) return {};
    auto word = [&](size_t at) {
        return static_cast<int>((static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
                                (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]));
    };
    return {word(16), word(20)};
}

/// A key going down and up as SDL delivers it.
void pushKey(SDL_Keycode key, Uint16 mods) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mods;
        SDL_PushEvent(&e);
    }
}

TEST(KioskWindow, AKioskStaysWholeScreenAndItsKeysLeaveTheConfigAlone) {
    // SDL's offscreen screen is 1024 x 768: the 1280 x 720 window is fitted into it.
    const struct Case {
        const char* what;
        bool kiosk;
        int toggles;              ///< F11, then Alt+Enter, ...
        sdl::WindowSize picture;  ///< {0, 0}: not checked (the offscreen driver keeps the whole screen's size)
        const char* window;       ///< the config's "window" after the run
    } cases[] = {
        {"windowed: fitted to the screen", false, 0, {1024, 576}, "windowed"},
        {"F11 outside a kiosk: whole-screen, and kept", false, 1, {1024, 768}, "fullscreen"},
        {"F11 and Alt+Enter outside a kiosk: back to a window", false, 2, {}, "windowed"},
        {"a kiosk: whole-screen at once, the config untouched", true, 0, {1024, 768}, "windowed"},
        {"F11 in a kiosk: nothing", true, 1, {1024, 768}, "windowed"},
        {"F11 and Alt+Enter in a kiosk: nothing", true, 2, {1024, 768}, "windowed"},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder data;
        const std::string shot = data.path() + "/shot.png";
        auto run = testing_faults::inChild([&] {
            ::alarm(60);  // a run that never ends fails here
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            FrontEnd front;
            front.assetsDir = DK_SOURCE_DIR "/assets";
            front.builtInSounds = true;
            front.screenshots = writeScreenshot;  // a window's shot is the window's own picture
            int toggles = c.toggles;
            front.window = [toggles](GameHost& host, const Options& o, RunControl& control, DesktopParts& parts) {
                // Queued before the window opens: the loop's first pass reads them.
                SDL_InitSubSystem(SDL_INIT_EVENTS);
                for (int i = 0; i < toggles; ++i) pushKey(i % 2 ? SDLK_RETURN : SDLK_F11, i % 2 ? KMOD_LALT : KMOD_NONE);
                int rc = runDesktop(host, o, control, parts);
                SDL_QuitSubSystem(SDL_INIT_EVENTS);
                return rc;
            };
            std::vector<std::string> args = {"--mute", "--frames", "20", "--screenshot", shot, "--at", "0.2", "--data-dir", data.path()};
            if (c.kiosk) args.push_back("--kiosk");
            return runProgram(args, front);
        });
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.err;
        if (c.picture.w) { EXPECT_EQ(pngSize(shot), c.picture) << c.what; }
        std::string config = readFile(data.path() + "/config.json");
        EXPECT_NE(config.find(std::string("\"window\": \"") + c.window + "\""), std::string::npos) << c.what << "\n" << config;
    }
}

TEST(KioskWindow, TheFirstWindowFitsTheUsableAreaFrameIncluded) {
    const struct Case {
        const char* what;
        sdl::WindowSize want;
        int areaW, areaH;
        sdl::WindowFrame frame;
        sdl::WindowSize fit;
    } cases[] = {
        {"room to spare", {1280, 720}, 1920, 1050, {30, 2, 2, 2}, {1280, 720}},
        {"a 720-line screen and a title bar: the banner would be cut off", {1280, 720}, 1280, 720, {20, 0, 0, 0}, {1244, 700}},
        {"a panel takes some height", {1280, 720}, 1366, 704, {28, 1, 1, 1}, {1200, 675}},
        {"narrow: the width rules", {1280, 720}, 800, 1200, {0, 0, 0, 0}, {800, 450}},
        {"exactly fits", {1280, 720}, 1284, 754, {30, 2, 4, 2}, {1280, 720}},
        {"nothing known: as asked", {1280, 720}, 0, 0, {}, {1280, 720}},
    };
    for (const Case& c : cases) EXPECT_EQ(sdl::fitWindow(c.want, c.areaW, c.areaH, c.frame), c.fit) << c.what;
}

}  // namespace
}  // namespace dk
