// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the milkshake station, the fruit board, the juice station (the largest scene file)
// and the new stations: reading and checking the scene file with the pieces it includes and
// building every object (first load of a run), reading alone, and building from the kept
// definition (a scene entered again). Drawing and sprite rasterisation are the front end's part.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/register_scripts.h"
#include "platform/testing/test_world.h"

namespace dk {
namespace {

/// $DK_ASSETS, else the source tree's assets beside this file.
std::string assetsDir() {
    if (const char* env = std::getenv("DK_ASSETS"); env && *env) return env;
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/bench/")) + "/assets";
}

std::unique_ptr<TestWorld> makeWorld() {
    auto w = std::make_unique<TestWorld>(assetsDir());
    registerAllScripts(w->registry);
    w->engine();
    return w;
}

void firstLoad(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = makeWorld();
        state.ResumeTiming();
        std::string error;
        if (!w->engine().loadSceneNow(scene, &error)) state.SkipWithError(error.c_str());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

/// Reading and checking the file alone (its pieces included), no object made.
void readOnly(benchmark::State& state, const char* scene) {
    auto w = makeWorld();
    std::string error;
    for (auto _ : state) {
        SceneDef def;
        if (!w->engine().readScene(scene, def, &error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(def);
    }
}

void loadAgain(benchmark::State& state, const char* scene) {
    auto w = makeWorld();
    std::string error;
    w->engine().loadSceneNow(scene, &error);
    for (auto _ : state)
        if (!w->engine().loadSceneNow(scene, &error)) state.SkipWithError(error.c_str());
}

/// The first frame after the load too: every script's start step (the flour's tween, the
/// bowl's and controller's sound look-ups) and the first physics step with every collider.
void loadAndFirstFrames(benchmark::State& state, const char* scene) {
    auto w = makeWorld();
    std::string error;
    for (auto _ : state) {
        if (!w->engine().loadSceneNow(scene, &error)) state.SkipWithError(error.c_str());
        w->step(2);
    }
}

void BM_MilkShakeStationFirstLoad(benchmark::State& s) { firstLoad(s, "03MakeMilkShake"); }
void BM_MilkShakeStationRead(benchmark::State& s) { readOnly(s, "03MakeMilkShake"); }
void BM_MilkShakeStationLoadAgain(benchmark::State& s) { loadAgain(s, "03MakeMilkShake"); }
void BM_MilkShakeStationLoadAndTwoFrames(benchmark::State& s) { loadAndFirstFrames(s, "03MakeMilkShake"); }
void BM_FruitBoardFirstLoad(benchmark::State& s) { firstLoad(s, "06FruitBoard"); }
void BM_JuiceStationFirstLoad(benchmark::State& s) { firstLoad(s, "04MakeJuice"); }
void BM_JuiceStationRead(benchmark::State& s) { readOnly(s, "04MakeJuice"); }
void BM_LemonadeStationFirstLoad(benchmark::State& s) { firstLoad(s, "10MakeLemonade"); }
void BM_LemonadeStationLoadAgain(benchmark::State& s) { loadAgain(s, "10MakeLemonade"); }
void BM_LemonadeStationLoadAndTwoFrames(benchmark::State& s) { loadAndFirstFrames(s, "10MakeLemonade"); }
void BM_HotChocolateStationFirstLoad(benchmark::State& s) { firstLoad(s, "11MakeHotChocolate"); }
void BM_HotChocolateStationLoadAgain(benchmark::State& s) { loadAgain(s, "11MakeHotChocolate"); }
void BM_HotChocolateStationLoadAndTwoFrames(benchmark::State& s) { loadAndFirstFrames(s, "11MakeHotChocolate"); }
void BM_BubbleTeaStationFirstLoad(benchmark::State& s) { firstLoad(s, "12MakeBubbleTea"); }
void BM_BubbleTeaStationLoadAgain(benchmark::State& s) { loadAgain(s, "12MakeBubbleTea"); }
BENCHMARK(BM_MilkShakeStationFirstLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MilkShakeStationRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MilkShakeStationLoadAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MilkShakeStationLoadAndTwoFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FruitBoardFirstLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JuiceStationFirstLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JuiceStationRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LemonadeStationFirstLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LemonadeStationLoadAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LemonadeStationLoadAndTwoFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HotChocolateStationFirstLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HotChocolateStationLoadAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HotChocolateStationLoadAndTwoFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BubbleTeaStationFirstLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BubbleTeaStationLoadAgain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dk
