#include "app/run_loops.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/overlay.h"
#include "app/pointer_feed.h"
#include "platform/check.h"
#include "platform/input.h"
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

    const double kStep = 1.0 / Engine::kFrameRate;
    long last = lastFrame(o);
    long shotAt = screenshotFrame(o);
    bool shotDone = false;
    PointerFeed feed;
    std::vector<sdl::WindowEvent> events;
    int gatePressed = -1;
    bool cardPressed = false;
    DrawList frame;
    double previous = sdl::DesktopWindow::now();
    double acc = 0;
    bool drawn = false;
    int exitCode = 0;

    while (!control.quit) {
        events.clear();
        window.poll(events, window.minimized() ? 100 : 0);
        double now = sdl::DesktopWindow::now();
        parts.ads.update(now);
        bool card = parts.ads.cardVisible();
        bool gate = parts.gate.visible();
        int w = window.pixelWidth(), h = window.pixelHeight();
        OverlayLayout layout = layoutOverlay(w, h, parts.ads.bannerTop());

        for (const auto& e : events) {
            switch (e.kind) {
                case sdl::WindowEvent::Quit:
                    control.quit = true;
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
                    if (card) {
                        if (e.key == keys::Back) parts.ads.tapClose();
                    } else if (gate) {
                        if (e.key == keys::Back) parts.gate.close();
                    } else {
                        feed.key(e.key);
                    }
                    break;
                case sdl::WindowEvent::PointerDown:
                case sdl::WindowEvent::PointerMove:
                case sdl::WindowEvent::PointerUp:
                    if (card || gate) {
                        // The overlay takes the pointer; a press the game had is let go.
                        if (feed.held()) feed.up({-1, -1});
                        if (e.kind == sdl::WindowEvent::PointerDown) {
                            gatePressed = -1;
                            for (int i = 0; i < 4; ++i)
                                if (gate && layout.tiles[i].contains(e.pos)) gatePressed = i;
                            cardPressed = card && layout.close.contains(e.pos);
                        } else if (e.kind == sdl::WindowEvent::PointerUp) {
                            if (card) {
                                if (cardPressed && layout.close.contains(e.pos)) parts.ads.tapClose();
                            } else if (gate) {
                                // Only a whole tap on one tile answers; lifting elsewhere is a wrong answer.
                                int tile = gatePressed >= 0 && layout.tiles[gatePressed].contains(e.pos) ? gatePressed : -1;
                                parts.gate.answer(tile);
                            }
                            gatePressed = -1;
                            cardPressed = false;
                        }
                        break;
                    }
                    if (e.kind == sdl::WindowEvent::PointerDown) feed.down(e.pos);
                    else if (e.kind == sdl::WindowEvent::PointerMove) feed.move(e.pos);
                    else feed.up(e.pos);
                    break;
            }
        }
        card = parts.ads.cardVisible();
        gate = parts.gate.visible();

        bool paused = window.minimized() || card;
        audio.setPaused(paused);
        double dt = now - previous;
        previous = now;
        if (paused) {
            acc = 0;  // no catching up on the time spent minimised or behind the card
        } else {
            if (std::abs(dt - kStep) < 0.0015) dt = kStep;  // a 60 Hz display's vsync jitter
            acc += std::min(dt, 0.25);
        }
        bool ran = false;
        int steps = 0;
        while (!paused && acc >= kStep && steps < 4 && !control.quit) {
            engine.camera().fitWindow(static_cast<float>(w), static_cast<float>(h));
            engine.frame(feed.state());
            feed.consumed();
            audio.update(engine);
            acc -= kStep;
            ++steps;
            ran = true;
            if (last >= 0 && static_cast<long>(engine.frameCount()) >= last) control.quit = true;
            if (shotAt >= 0 && !shotDone && static_cast<long>(engine.frameCount()) >= shotAt) break;
        }
        if (steps == 4) acc = 0;  // too far behind: drop the backlog rather than spiral

        if (window.minimized()) continue;
        if (ran || !drawn || card || gate || !events.empty()) {
            OverlayState ov;
            ov.banner = parts.ads.bannerVisible();
            ov.bannerTop = parts.ads.bannerTop();
            ov.card = card;
            ov.cardClose = parts.ads.closeVisible();
            ov.gate = gate;
            if (gate) {
                ov.gateA = parts.gate.a();
                ov.gateB = parts.gate.b();
                for (int i = 0; i < 4; ++i) ov.gateTiles[i] = parts.gate.tile(i);
                ov.gatePressed = gatePressed;
            }
            window.setCursorVisible(engine.input().cursorVisible() || card || gate);
            std::string shot;
            if (shotAt >= 0 && !shotDone && static_cast<long>(engine.frameCount()) >= shotAt) {
                shot = o.screenshot;
                shotDone = true;
            }
            buildSceneDrawList(engine, window.pixelWidth(), window.pixelHeight(), frame);
            appendOverlay(frame, ov);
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
