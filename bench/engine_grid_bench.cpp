// SPDX-License-Identifier: GPL-3.0-or-later
// How the engine's costs scale: frames of N running tweens, physics steps of N moving trigger
// colliders whose scripts count their contacts, steady frames of the stations (with the heap
// allocations they make), a held frame of each gesture and the monkey's events a second. Read the per-item counters: a cost
// that stays flat as N grows is what these are for.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/play/monkey.h"
#include "app/play/play_runner.h"
#include "game/register_scripts.h"
#include "gestures/path_handle.h"
#include "platform/gesture/path_track.h"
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
BENCHMARK_CAPTURE(BM_StationSteadyFrame, lemonade, "10MakeLemonade")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StationSteadyFrame, hot_chocolate, "11MakeHotChocolate")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StationSteadyFrame, bubble_tea, "12MakeBubbleTea")->Unit(benchmark::kMicrosecond);

// The bubble tea station a step in: a tea picked, the pot simmering (steam), the hint hand
// going from the ladle to the pot and the cup, every later tool waiting out of view.
void BM_BubbleTeaWaitingOnTheLadle(benchmark::State& state) {
    BenchGame game;
    game.host.tracePrinter().print = false;
    if (std::string e = game.host.start("12MakeBubbleTea"); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    InputState input;
    game.host.engine().frame(input);
    if (SceneObject* station = game.host.engine().find("BubbleTeaStation"))
        game.host.engine().sendToScripts(*station, "ChooseTea", HandlerArg(2));
    for (int i = 0; i < 360; ++i) {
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
BENCHMARK(BM_BubbleTeaWaitingOnTheLadle)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- gestures
uint64_t g_heard = 0;

struct GestureCounter : Script {
    void Heard(int32_t) { ++g_heard; }
    void Done() { ++g_heard; }
};

}  // namespace
}  // namespace dk
DK_SCRIPT_NAME(dk::GestureCounter);
namespace dk {
namespace {

// A long zigzag for the cream nozzle: rows 0.5 apart across the screen.
std::vector<Vec2> zigzag() {
    std::vector<Vec2> v;
    for (int row = 0; row <= 12; ++row) {
        float y = 3 - 0.5f * static_cast<float>(row);
        v.push_back({row % 2 ? 6.0f : -6.0f, y});
        v.push_back({row % 2 ? -6.0f : 6.0f, y});
    }
    return v;
}

std::string pointsJson(const std::vector<Vec2>& pts) {
    std::string s = "[";
    for (size_t i = 0; i < pts.size(); ++i)
        s.append(i ? ", [" : "[").append(std::to_string(pts[i].x)).append(", ").append(std::to_string(pts[i].y)).append("]");
    return s + "]";
}

struct GestureBench {
    std::string object;               ///< the gesture's object, id "it", its handlers on "rec"
    Vec2 press;                       ///< where the finger goes down
    std::function<Vec2(int)> finger;  ///< where it is at each frame of the press
};

GestureBench gestureBench(const std::string& kind) {
    auto with = [](const std::string& cls, const std::string& fields, Vec3 at = {}) {
        return R"({"id": "it", "name": "It", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) + R"(, 0.5],
          "colliders": [{"type": "circle", "radius": 1}], "scripts": [{"class": ")" +
               cls + R"(", "fields": {"targetObject": {"ref": "rec"}, )" + fields + "}}]}";
    };
    auto round = [](float r, float degreesPerFrame) {
        return [r, degreesPerFrame](int f) {
            float a = degToRad(degreesPerFrame * static_cast<float>(f));
            return Vec2{r * std::cos(a), r * std::sin(a)};
        };
    };
    auto swing = [](Vec2 a, Vec2 b, int period) {
        return [a, b, period](int f) {
            float t = static_cast<float>(f % period) / static_cast<float>(period);
            float k = t < 0.5f ? 2 * t : 2 - 2 * t;
            return a + (b - a) * k;
        };
    };
    if (kind == "twist")
        return {with("TwistHandle", R"("turnsNeeded": 100000, "stepDegrees": 30, "OnStep": "Heard", "OnDone": "Done")"),
                {0.8f, 0},
                round(0.8f, 6)};
    if (kind == "orbit")
        return {with("TwistHandle", R"("mode": "Orbit", "pivot": {"ref": "rec"}, "radius": 1, "turnsNeeded": 100000, "OnStep": "Heard")",
                     {1, 0, 0}),
                {1, 0},
                round(1.5f, -4)};
    if (kind == "knob")
        return {with("KnobHandle", R"("steps": 6, "OnStep": "Heard", "OnDone": "Done")"), {0.8f, 0}, [](int f) {
                    float t = static_cast<float>(f % 120) / 120.0f, a = -170 * (t < 0.5f ? 2 * t : 2 - 2 * t);
                    return Vec2{0.8f * std::cos(degToRad(a)), 0.8f * std::sin(degToRad(a))};
                }};
    if (kind == "shake")
        return {with("ShakeHandle", R"("strokesNeeded": 100000, "OnStroke": "Heard", "OnDone": "Done")"),
                {0, 0},
                swing({-1.5f, 0.3f}, {1.5f, -0.3f}, 20)};
    if (kind == "lever")
        return {with("LeverHandle", R"("travel": [0, -2], "OnDone": "Done")"), {0, 0}, swing({0, 0.2f}, {0.3f, -2.5f}, 40)};
    // The nozzle drawn slowly along the zigzag, laying its cream as it goes.
    std::vector<Vec2> path = zigzag();
    auto track = std::make_shared<PathTrack>();
    track->setPath(path, 0);
    return {with("PathHandle",
                 R"("points": )" + pointsJson(path) +
                     R"(, "dropTemplate": {"template": "blob"}, "dropSpacing": 0.3, "OnProgress": "Heard", "OnDone": "Done")",
                 {path[0].x, path[0].y, 0}),
            path[0], [track](int f) { return track->pointAt(0.02f * static_cast<float>(f)); }};
}

// One frame with a gesture held and moving: its cost and its heap allocations. The finger
// went down and moved for a second before the timing; the path lays drops during it.
void BM_GestureHeldFrame(benchmark::State& state, const char* kind) {
    TestWorld w;
    registerAllScripts(w.registry);
    w.registry.add(ClassBuilder<GestureCounter>("GestureCounter")
                       .handler("Heard", &GestureCounter::Heard)
                       .handler("Done", &GestureCounter::Done)
                       .build());
    GestureBench b = gestureBench(kind);
    w.loadSceneText(
        "g", R"({"objects": [{"id": "rec", "name": "Rec", "scripts": [{"class": "GestureCounter"}]}, )" + b.object +
                 R"(], "templates": [{"id": "blob", "name": "Blob", "sprite": {"image": "juice/cream1.svg", "size": [0.4, 0.4]}}]})");
    w.step();
    w.pointerDownAt(b.press);
    int frame = 0;
    for (; frame < Engine::kFrameRate; ++frame) w.pointerMoveTo(b.finger(frame));
    g_heard = 0;
    uint64_t before = g_allocations.load();
    for (auto _ : state) w.pointerMoveTo(b.finger(frame++));
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["handlers_per_frame"] = static_cast<double>(g_heard) / static_cast<double>(state.iterations());
    if (const PathHandle* p = w.obj("It").script<PathHandle>()) state.counters["drops_shown"] = static_cast<double>(p->dropsShown());
}
// A fixed number of frames: the path is long enough for all of them.
BENCHMARK_CAPTURE(BM_GestureHeldFrame, twist, "twist")->Iterations(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GestureHeldFrame, orbit, "orbit")->Iterations(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GestureHeldFrame, knob, "knob")->Iterations(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GestureHeldFrame, shake, "shake")->Iterations(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GestureHeldFrame, path, "path")->Iterations(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GestureHeldFrame, lever, "lever")->Iterations(4000)->Unit(benchmark::kMicrosecond);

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
