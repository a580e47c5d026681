// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_loops.h"

#include <cstdio>
#include <vector>

#include "app/front_loop.h"
#include "app/link_opener.h"
#include "app/overlay.h"
#include "platform/scene_draw_list.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/translation.h"

namespace dk {

namespace {

/// While minimised nothing is drawn: a pass waits this long for an event before the clock
/// moves on, so a hidden game costs next to nothing.
constexpr int kMinimisedWaitMs = 100;
/// A pass that ran no frame and has nothing new to show sleeps this long instead of spinning.
constexpr double kIdleSleepSeconds = 0.002;

void printError(const std::string& error) { std::fprintf(stderr, "drink-kitchen: %s\n", error.c_str()); }

/// Where the command line says the run stops, and which frame it photographs.
struct FrameTargets {
    long last = -1;    ///< the run ends once this many frames have run; < 0: when it is closed
    long shotAt = -1;  ///< the frame whose picture is written; < 0: none
    std::string shotFile;
    bool shotDone = false;

    static long ran(const Engine& engine) { return static_cast<long>(engine.frameCount()); }
    bool lastReached(const Engine& engine) const { return last >= 0 && ran(engine) >= last; }
    bool shotDue(const Engine& engine) const { return shotAt >= 0 && !shotDone && ran(engine) >= shotAt; }
};

bool openWindow(sdl::DesktopWindow& window, const GameHost& host, const DesktopParts& parts, const FrontLoop& loop, bool kiosk) {
    sdl::WindowOptions wo;
    wo.assetsDir = host.options().assetsDir;
    wo.fullscreen = loop.fullscreenAtStart(parts.config.fullscreen);
    wo.keepShown = kiosk;
    wo.iconSvg = parts.iconSvg;
    wo.title = tr("Drink Kitchen");  // the name on the title screen, as the player's language has it
    std::string error;
    if (window.open(wo, &error)) return true;
    std::fprintf(stderr, "drink-kitchen: %s\n", error.c_str());
    if (error.find("--headless") == std::string::npos)
        std::fprintf(stderr, "  (to run without a display: drink-kitchen --headless, see --help)\n");
    return false;
}

/// A game without sound still plays: a mixer that will not open is reported, not fatal.
void openAudio(sdl::MixerAudio& audio, bool mute) {
    std::string error;
    if (!mute && !audio.open(&error)) printError(error);
}

/// F11 and its kin: the window changes, and the choice is kept for the next start.
void toggleFullscreen(sdl::DesktopWindow& window, DesktopParts& parts) {
    window.setFullscreen(!window.fullscreen());
    parts.config.fullscreen = window.fullscreen();
    parts.configFile.save(parts.config);
}

/// What the loop decided the window should do about itself.
void answerWindowAsk(FrontLoop& loop, sdl::DesktopWindow& window, DesktopParts& parts) {
    switch (loop.takeWindowAsk()) {
        case WindowAsk::ToggleFullscreen:
            toggleFullscreen(window, parts);
            break;
        case WindowAsk::Restore:
            window.restore();  // the config is not touched: the kiosk is the command line's
            break;
        case WindowAsk::None:
            break;
    }
}

void forwardEvents(const std::vector<sdl::WindowEvent>& events, FrontLoop& loop, sdl::DesktopWindow& window, DesktopParts& parts) {
    for (const auto& e : events) {
        switch (e.kind) {
            case sdl::WindowEvent::Quit:
                loop.handle({FrontEvent::Close});
                break;
            case sdl::WindowEvent::ToggleFullscreen:
                loop.handle({FrontEvent::ToggleFullscreen});
                break;
            case sdl::WindowEvent::Minimized:
                loop.handle({FrontEvent::Minimized});
                break;
            case sdl::WindowEvent::Restored:
                break;  // the next pass reads the window's state itself
            case sdl::WindowEvent::Key:
            case sdl::WindowEvent::KeyUp: {
                int mods = (e.ctrl ? FrontEvent::Ctrl : 0) | (e.alt ? FrontEvent::Alt : 0);
                loop.handle({e.kind == sdl::WindowEvent::Key ? FrontEvent::Key : FrontEvent::KeyUp, e.pos, e.key, mods});
                break;
            }
            case sdl::WindowEvent::PointerDown:
                loop.handle({FrontEvent::PointerDown, e.pos});
                break;
            case sdl::WindowEvent::PointerMove:
                loop.handle({FrontEvent::PointerMove, e.pos});
                break;
            case sdl::WindowEvent::PointerUp:
                loop.handle({FrontEvent::PointerUp, e.pos});
                break;
        }
        answerWindowAsk(loop, window, parts);
    }
}

/// The frames the clock owes this pass; stops early at the last frame, or at the screenshot's
/// frame so that frame is the one drawn. True when any ran.
bool runDueFrames(FrontLoop& loop, Engine& engine, sdl::MixerAudio& audio, const FrameTargets& targets, RunControl& control) {
    audio.setPaused(loop.startFrames());
    bool ran = false;
    while (!control.quit && loop.runFrame(engine)) {
        audio.update(engine);
        ran = true;
        if (targets.lastReached(engine)) control.quit = true;
        if (targets.shotDue(engine)) break;
    }
    loop.endPass();
    return ran;
}

/// Draws the scene and the overlay over it, writing the screenshot when its frame has come.
bool drawFrame(sdl::DesktopWindow& window, Engine& engine, const FrontLoop& loop, FrameTargets& targets, DrawList& frame) {
    window.setCursorVisible(engine.input().cursorVisible() || loop.overlayUp());
    std::string shot;
    if (targets.shotDue(engine)) {
        shot = targets.shotFile;
        targets.shotDone = true;
    }
    loop.fitCamera(engine);  // the banner may have come or gone since the last frame
    buildSceneDrawList(engine, loop.outW(), loop.outH(), frame);
    appendOverlay(frame, loop.overlay());
    std::string error;
    if (window.draw(frame, shot, &error)) return true;
    printError(error);
    return false;
}

}  // namespace

int runDesktop(GameHost& host, const Options& o, RunControl& control, DesktopParts& parts) {
    Engine& engine = host.engine();
    FrontLoop loop(parts.ads, parts.gate, sdl::DesktopWindow::now());
    loop.setKiosk(o.kiosk);
    loop.setSheet(parts.sheet);
    sdl::DesktopWindow window;
    if (!openWindow(window, host, parts, loop, o.kiosk)) return 1;
    ClipLibrary& clips = host.clips();
    sdl::MixerAudio audio([&clips](const std::string& clip) { return clips.pathOf(clip); });
    openAudio(audio, parts.mute);

    FrameTargets targets{lastFrame(o), screenshotFrame(o), o.screenshot};
    std::vector<sdl::WindowEvent> events;
    DrawList frame;
    bool drawn = false;
    int exitCode = 0;

    while (!control.quit) {
        events.clear();
        window.poll(events, window.minimized() ? kMinimisedWaitMs : 0);
        if (parts.links) parts.links->poll(sdl::DesktopWindow::now());
        loop.beginPass(sdl::DesktopWindow::now(), window.pixelWidth(), window.pixelHeight(), window.minimized());
        forwardEvents(events, loop, window, parts);
        if (loop.leaveAsked()) control.quit = true;
        bool ran = runDueFrames(loop, engine, audio, targets, control);

        if (window.minimized()) continue;
        // Something may look different: frames ran, input came, or the overlay moves by itself
        // (the leave chord's ring fills while it is held).
        if (ran || !drawn || loop.overlayUp() || loop.leaveHeld() || !events.empty()) {
            if (!drawFrame(window, engine, loop, targets, frame)) exitCode = 1;
            drawn = true;
        } else {
            sdl::DesktopWindow::sleepFor(kIdleSleepSeconds);
        }
    }
    return exitCode;
}

}  // namespace dk
