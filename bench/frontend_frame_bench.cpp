// A frame of the main menu as the desktop front end runs it: the engine's frame plus drawing
// at 1280x720. Offscreen (software renderer) always; in a real window when a display is there
// (DISPLAY set; run under Xvfb on a machine without one). Read the CPU column.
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

void BM_FrontendMenuFrameOffscreen(benchmark::State& state) {
    BenchHost data;
    dk::GameHost host(data.options(), nullptr, nullptr, [] {});
    if (!host.start("01MainMenu").empty()) {
        state.SkipWithError("no main menu scene");
        return;
    }
    dk::InputState input;
    for (int i = 0; i < 120; ++i) host.engine().frame(input);
    std::string error;
    dk::sdl::drawOffscreen(host.engine(), host.options().assetsDir, 1280, 720, &error);  // rasterise once
    for (auto _ : state) {
        host.engine().frame(input);
        (void)host.engine().takeAudioEvents();
        dk::sdl::drawOffscreen(host.engine(), host.options().assetsDir, 1280, 720, &error);
    }
}
BENCHMARK(BM_FrontendMenuFrameOffscreen)->Unit(benchmark::kMillisecond);

void BM_FrontendMenuFrameWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    BenchHost data;
    dk::GameHost host(data.options(), nullptr, nullptr, [] {});
    if (!host.start("01MainMenu").empty()) {
        state.SkipWithError("no main menu scene");
        return;
    }
    dk::sdl::DesktopWindow window;
    dk::sdl::WindowOptions wo;
    wo.assetsDir = host.options().assetsDir;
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
    for (int i = 0; i < 120; ++i) {
        window.poll(events);
        host.engine().camera().fitWindow(static_cast<float>(window.pixelWidth()), static_cast<float>(window.pixelHeight()));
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
BENCHMARK(BM_FrontendMenuFrameWindow)->Unit(benchmark::kMillisecond);

}  // namespace
