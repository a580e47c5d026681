// SPDX-License-Identifier: GPL-3.0-or-later
// Building a frame's draw list from the engine (the core's share of drawing, on every front
// end), and an engine frame with it, for the busiest scenes after two seconds of play.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/register_scripts.h"
#include "platform/scene_draw_list.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {

/// $DK_ASSETS, else the source tree's assets beside this file.
std::string assetsDir() {
    if (const char* env = std::getenv("DK_ASSETS"); env && *env) return env;
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/bench/")) + "/assets";
}

std::unique_ptr<TestWorld> runningScene(benchmark::State& state, const char* scene) {
    auto w = std::make_unique<TestWorld>(assetsDir());
    registerAllScripts(w->registry);
    std::string error;
    if (!w->engine().loadSceneNow(scene, &error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    w->step(120);
    return w;
}

void buildOnly(benchmark::State& state, const char* scene) {
    auto w = runningScene(state, scene);
    if (!w) return;
    DrawList list;
    for (auto _ : state) {
        buildSceneDrawList(w->engine(), 1280, 720, list);
        benchmark::DoNotOptimize(list.cmds.data());
    }
    state.counters["commands"] = static_cast<double>(list.cmds.size());
}

void frameAndBuild(benchmark::State& state, const char* scene) {
    auto w = runningScene(state, scene);
    if (!w) return;
    DrawList list;
    for (auto _ : state) {
        w->step();
        buildSceneDrawList(w->engine(), 1280, 720, list);
        benchmark::DoNotOptimize(list.cmds.data());
    }
}

BENCHMARK_CAPTURE(buildOnly, MainMenu, "01MainMenu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildOnly, MakeMilkShake, "03MakeMilkShake")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildOnly, MakeJuice, "04MakeJuice")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(frameAndBuild, MakeMilkShake, "03MakeMilkShake")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dk
