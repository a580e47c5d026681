// SPDX-License-Identifier: GPL-3.0-or-later
// How the engine's costs scale: frames of N running tweens, physics steps of N moving trigger
// colliders whose scripts count their contacts, steady frames of the stations (with the heap
// allocations they make) and the monkey's events a second. Read the per-item counters: a cost
// that stays flat as N grows is what these are for.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "app/game_host.h"
#include "app/play/monkey.h"
#include "app/play/play_runner.h"
#include "platform/testing/test_world.h"

// Every heap allocation of this program is counted, so a benchmark can report how many a
// frame makes. (The replacement pair is malloc/free on purpose; the compiler cannot tell.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<uint64_t> g_allocations{0};
}
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace dk {
namespace {

// ---------------------------------------------------------------- tweens
void startTweens(TestWorld& w, int n) {
    w.engine();
    for (int i = 0; i < n; ++i) {
        SceneObject& o = w.engine().createObject("T" + std::to_string(i));
        const int column = i % 100, row = i / 100;  // a grid of 100 a row
        o.setLocalPosition({static_cast<float>(column) * 0.1f, static_cast<float>(row) * 0.1f, 0});
        w.engine().tweens().start(TweenRequest::move(o).setX(5).setY(3).setTime(1000).linear().setLoop(LoopKind::PingPong));
    }
}

// The tweening facility alone: every tween advanced and its value written.
void BM_TweenTick(benchmark::State& state) {
    TestWorld w;
    int n = static_cast<int>(state.range(0));
    startTweens(w, n);
    for (auto _ : state) w.engine().tweens().tick(Engine::kFrameTime);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(n) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenTick)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A whole engine frame with N tweens running on N plain objects.
void BM_TweenFrame(benchmark::State& state) {
    TestWorld w;
    int n = static_cast<int>(state.range(0));
    startTweens(w, n);
    for (auto _ : state) w.step();
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(n) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- physics
uint64_t g_contacts = 0;

struct ContactCounter : Script {
    void onContactBegin(const Contact&) override { ++g_contacts; }
    void onContactStay(const Contact&) override { ++g_contacts; }
};

}  // namespace
}  // namespace dk
DK_SCRIPT_NAME(dk::ContactCounter);
namespace dk {
namespace {

// N trigger boxes on a square grid, a little closer than their size: each touches its eight
// neighbours. Every step they all move, odd ones right, even ones left.
void BM_PhysicsStepMovingTriggers(benchmark::State& state) {
    TestWorld w;
    w.registry.add(ClassBuilder<ContactCounter>("ContactCounter").build());
    int n = static_cast<int>(state.range(0));
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < n; ++i) {
        const int column = i % side, row = i / side;
        float x = 0.42f * static_cast<float>(column), y = 0.42f * static_cast<float>(row);
        scene.append(i ? "," : "").append(R"({"name": "O)").append(std::to_string(i)).append(R"(", "position": [)");
        scene.append(std::to_string(x)).append(", ").append(std::to_string(y));
        scene.append(R"(], "colliders": [{"type": "box", "size": [0.5, 0.5], "trigger": true}],)");
        scene.append(R"( "scripts": [{"class": "ContactCounter"}]})");
    }
    w.loadSceneText("p", scene + "]}");
    auto objs = w.engine().allObjects();
    w.engine().physics().step();  // bodies made once, outside the timing
    g_contacts = 0;
    int frame = 0;
    for (auto _ : state) {
        float dx = (frame++ % 40 < 20) ? 0.01f : -0.01f;
        for (size_t i = 0; i < objs.size(); ++i) {
            Vec3 p = objs[i]->localPosition();
            objs[i]->setLocalPosition({p.x + ((i & 1) ? dx : -dx), p.y, 0});
        }
        w.engine().physics().step();
    }
    state.counters["contacts_per_step"] = static_cast<double>(g_contacts) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PhysicsStepMovingTriggers)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- the game's own scenes
/// The game with a data folder of its own, removed when the benchmark ends.
struct BenchGame {
    std::string dataDir = makeTempDataDir();
    HostOptions options() const {
        HostOptions o;
        o.assetsDir = GameHost::findAssets("/proc/self/exe");
        o.builtInSounds = true;
        o.dataDir = dataDir.empty() ? "/tmp" : dataDir;
        return o;
    }
    GameHost host{options(), nullptr, nullptr, [] {}};
    ~BenchGame() { removeTempDataDir(dataDir); }
};

// A station left alone: what a frame costs, and how many heap allocations it makes, once the
// scene has settled (two seconds in).
void BM_StationSteadyFrame(benchmark::State& state, const char* scene) {
    BenchGame game;
    game.host.tracePrinter().print = false;
    if (std::string e = game.host.start(scene); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    InputState input;
    for (int i = 0; i < 120; ++i) {
        game.host.engine().frame(input);
        (void)game.host.engine().takeAudioEvents();
    }
    uint64_t before = g_allocations.load();
    for (auto _ : state) {
        game.host.engine().frame(input);
        (void)game.host.engine().takeAudioEvents();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_StationSteadyFrame, main_menu, "01MainMenu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StationSteadyFrame, milkshake, "03MakeMilkShake")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StationSteadyFrame, juice, "04MakeJuice")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StationSteadyFrame, fruit_slicing, "09FruitSlicing")->Unit(benchmark::kMicrosecond);

// The monkey through the whole game, as `--monkey` runs it: items are its events.
void BM_MonkeyEvents(benchmark::State& state) {
    BenchGame game;
    game.host.tracePrinter().print = false;
    if (std::string e = game.host.start(""); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    std::FILE* quiet = std::fopen("/dev/null", "w");
    Monkey monkey(game.host.engine(), 7, quiet);
    monkey.load = [&game](const std::string& s) { return game.host.start(s); };
    game.host.tracePrinter().also = &monkey;
    const int kEvents = 2000;
    for (auto _ : state) monkey.run(kEvents);
    game.host.tracePrinter().also = nullptr;
    std::fclose(quiet);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_MonkeyEvents)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace dk
