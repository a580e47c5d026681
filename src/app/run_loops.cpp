// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_loops.h"

#include <cstdio>
#include <vector>

#include "app/front_loop.h"
#include "app/overlay.h"
#include "platform/scene_draw_list.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/translation.h"

namespace dk {

int runDesktop(GameHost& host, const Options& o, RunControl& control, DesktopParts& parts) {
    Engine& engine = host.engine();
    sdl::DesktopWindow window;
    sdl::WindowOptions wo;
    wo.assetsDir = host.options().assetsDir;
    wo.fullscreen = parts.config.fullscreen;
    wo.iconSvg = parts.iconSvg;
    wo.title = tr("Drink Kitchen");  // the name on the title screen, as the player's language has it
    std::string error;
    if (!window.open(wo, &error)) {
        std::fprintf(stderr, "drink-kitchen: %s\n  (to run without a display: drink-kitchen --headless, see --help)\n", error.c_str());
        return 1;
    }
    ClipLibrary& clips = host.clips();
    sdl::MixerAudio audio([&clips](const std::string& clip) { return clips.pathOf(clip); });
    if (!parts.mute && !audio.open(&error)) std::fprintf(stderr, "drink-kitchen: %s\n", error.c_str());

    long last = lastFrame(o);
    long shotAt = screenshotFrame(o);
    bool shotDone = false;
    FrontLoop loop(parts.ads, parts.gate, sdl::DesktopWindow::now());
    loop.setKiosk(o.kiosk);
    std::vector<sdl::WindowEvent> events;
    DrawList frame;
    bool drawn = false;
    int exitCode = 0;

    while (!control.quit) {
        events.clear();
        window.poll(events, window.minimized() ? 100 : 0);
        loop.beginPass(sdl::DesktopWindow::now(), window.pixelWidth(), window.pixelHeight(), window.minimized());
        for (const auto& e : events) {
            switch (e.kind) {
                case sdl::WindowEvent::Quit:
                    loop.handle({FrontEvent::Close});
                    break;
                case sdl::WindowEvent::ToggleFullscreen:
                    window.setFullscreen(!window.fullscreen());
                    parts.config.fullscreen = window.fullscreen();
                    parts.configFile.save(parts.config);
                    break;
                case sdl::WindowEvent::Minimized:
                case sdl::WindowEvent::Restored:
                    break;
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
        }

        if (loop.leaveAsked()) control.quit = true;
        audio.setPaused(loop.startFrames());
        bool ran = false;
        while (!control.quit && loop.runFrame(engine)) {
            audio.update(engine);
            ran = true;
            if (last >= 0 && static_cast<long>(engine.frameCount()) >= last) control.quit = true;
            if (shotAt >= 0 && !shotDone && static_cast<long>(engine.frameCount()) >= shotAt) break;
        }
        loop.endPass();

        if (window.minimized()) continue;
        if (ran || !drawn || loop.overlayUp() || !events.empty()) {
            window.setCursorVisible(engine.input().cursorVisible() || loop.overlayUp());
            std::string shot;
            if (shotAt >= 0 && !shotDone && static_cast<long>(engine.frameCount()) >= shotAt) {
                shot = o.screenshot;
                shotDone = true;
            }
            loop.fitCamera(engine);  // the banner may have come or gone since the last frame
            buildSceneDrawList(engine, loop.outW(), loop.outH(), frame);
            appendOverlay(frame, loop.overlay());
            if (!window.draw(frame, shot, &error)) {
                std::fprintf(stderr, "drink-kitchen: %s\n", error.c_str());
                exitCode = 1;
            }
            drawn = true;
        } else {
            sdl::DesktopWindow::sleepFor(0.002);
        }
    }
    return exitCode;
}

}  // namespace dk
