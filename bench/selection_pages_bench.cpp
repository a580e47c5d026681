// SPDX-License-Identifier: GPL-3.0-or-later
// The selection screen's first frame: its pages of stations read every scene of the build list
// (the first visit of a run reads and checks each file; the scenes are kept for their own
// loads later) and, on a later visit, only look them up again.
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

void BM_SelectionFirstVisit(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = makeWorld();
        state.ResumeTiming();
        std::string error;
        if (!w->engine().loadSceneNow("02Selection", &error)) state.SkipWithError(error.c_str());
        w->step();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

void BM_SelectionVisitAgain(benchmark::State& state) {
    auto w = makeWorld();
    std::string error;
    w->engine().loadSceneNow("02Selection", &error);
    w->step();
    for (auto _ : state) {
        if (!w->engine().loadSceneNow("02Selection", &error)) state.SkipWithError(error.c_str());
        w->step();
    }
}

BENCHMARK(BM_SelectionFirstVisit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionVisitAgain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dk
