// SPDX-License-Identifier: GPL-3.0-or-later
// A frame of a scene as the desktop front end runs it: the engine's frame plus drawing at
// 1280x720, for the main menu and the milkshake station. Offscreen (software renderer) always;
// in a real window when a display is there (DISPLAY set; run under Xvfb on a machine without
// one, with SDL_RENDER_DRIVER=software for the drawing a machine without a GPU gets). Read the
// CPU column.
//
// Each comes twice: as the game draws (only what changed since the last frame) and whole every
// frame (what every frame cost before the drawer kept its pixels), side by side in one run.
// The main menu comes as a first run shows it (the grown-ups' dialog over the turning shine)
// and as every later one (MenuPlain: the dialog agreed to, the shine and the title in full view).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/game_host.h"
#include "app/overlay.h"
#include "app/play/play_runner.h"
#include "platform/scene_draw_list.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/offscreen.h"

namespace {

/// The game's options with a data folder of its own, removed when the benchmark ends.
struct BenchHost {
    std::string dataDir = dk::makeTempDataDir();
    ~BenchHost() { dk::removeTempDataDir(dataDir); }
    dk::HostOptions options() const {
        dk::HostOptions o;
        o.assetsDir = dk::GameHost::findAssets("/proc/self/exe");
        o.soundsDir = dk::GameHost::findSounds("/proc/self/exe", o.assetsDir);
        o.dataDir = dataDir.empty() ? "/tmp" : dataDir;
        return o;
    }
};

enum Drawing { Changes, Whole };

/// The scene's first frames; for the plain menu, the dialog's tick is tapped (at 1280x720).
void warmUp(dk::Engine& engine, const char* scene, int outW, int outH) {
    dk::InputState input;
    bool agree = std::string(scene) == "MenuPlain";
    for (int i = 0; i < 120; ++i) {
        if (agree) {
            input.pointer = {784.0f * static_cast<float>(outW) / 1280, 490.0f * static_cast<float>(outH) / 720};
            input.pointerHeld = i >= 40 && i < 44;
        }
        engine.frame(input);
    }
}

const char* sceneFile(const char* scene) { return std::string(scene) == "MenuPlain" ? "01MainMenu" : scene; }

void offscreenFrame(benchmark::State& state, const char* scene, Drawing drawing) {
    BenchHost data;
    dk::GameHost host(data.options(), nullptr, nullptr, [] {});
    if (!host.start(sceneFile(scene)).empty()) {
        state.SkipWithError("no such scene");
        return;
    }
    dk::InputState input;
    warmUp(host.engine(), scene, 1280, 720);
    std::string error;
    dk::sdl::drawOffscreen(host.engine(), host.options().assetsDir, 1280, 720, &error);  // rasterise once
    for (auto _ : state) {
        host.engine().frame(input);
        (void)host.engine().takeAudioEvents();
        if (drawing == Whole) dk::sdl::forgetOffscreenFrame();
        dk::sdl::drawOffscreen(host.engine(), host.options().assetsDir, 1280, 720, &error);
    }
}
BENCHMARK_CAPTURE(offscreenFrame, MainMenu, "01MainMenu", Changes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(offscreenFrame, MainMenuWhole, "01MainMenu", Whole)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(offscreenFrame, MenuPlain, "MenuPlain", Changes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(offscreenFrame, MenuPlainWhole, "MenuPlain", Whole)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(offscreenFrame, MilkShake, "03MakeMilkShake", Changes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(offscreenFrame, MilkShakeWhole, "03MakeMilkShake", Whole)->Unit(benchmark::kMillisecond);

void windowFrame(benchmark::State& state, const char* scene, Drawing drawing) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    BenchHost data;
    dk::GameHost host(data.options(), nullptr, nullptr, [] {});
    if (!host.start(sceneFile(scene)).empty()) {
        state.SkipWithError("no such scene");
        return;
    }
    dk::sdl::DesktopWindow window;
    dk::sdl::WindowOptions wo;
    wo.assetsDir = host.options().assetsDir;
    wo.drawWhole = drawing == Whole;
    std::string error;
    if (!window.open(wo, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    dk::InputState input;
    dk::OverlayState overlay;
    dk::DrawList frame;
    auto draw = [&] {
        dk::buildSceneDrawList(host.engine(), window.pixelWidth(), window.pixelHeight(), frame);
        dk::appendOverlay(frame, overlay);
        window.draw(frame);
    };
    std::vector<dk::sdl::WindowEvent> events;
    window.poll(events);
    host.engine().camera().fitWindow(static_cast<float>(window.pixelWidth()), static_cast<float>(window.pixelHeight()));
    warmUp(host.engine(), scene, window.pixelWidth(), window.pixelHeight());
    for (int i = 0; i < 30; ++i) {
        window.poll(events);
        host.engine().frame(input);
        draw();
    }
    for (auto _ : state) {
        events.clear();
        window.poll(events);
        host.engine().frame(input);
        (void)host.engine().takeAudioEvents();
        draw();
    }
}
BENCHMARK_CAPTURE(windowFrame, MainMenu, "01MainMenu", Changes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(windowFrame, MainMenuWhole, "01MainMenu", Whole)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(windowFrame, MenuPlain, "MenuPlain", Changes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(windowFrame, MenuPlainWhole, "MenuPlain", Whole)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(windowFrame, MilkShake, "03MakeMilkShake", Changes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(windowFrame, MilkShakeWhole, "03MakeMilkShake", Whole)->Unit(benchmark::kMillisecond);

}  // namespace
