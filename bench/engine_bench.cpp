// SPDX-License-Identifier: GPL-3.0-or-later
// Engine speed: tweens, physics, template copies, scene loading, look-ups.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/testing/test_world.h"

namespace dk {
namespace {

// Each benchmark builds a world, fills it from JSON text and times one engine operation in its
// loop. flatScene writes most of those scenes: n objects named O0, O1 and so on, with `extra`
// pasted in after the position, so a non-empty `extra` must begin with a comma. Setup stays before
// the loop or between PauseTiming and ResumeTiming, which leaves only the measured work in the
// result.
std::string flatScene(int n, const std::string& extra) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < n; ++i) {
        if (i) s += ",";
        // A grid a little wider than the boxes: neighbours touch, most pairs do not.
        float x = -8.5f + 0.42f * static_cast<float>(i % 40);
        // Rows wrap after 24, so the grid holds 960 places: with 1000 objects, O960 to O999 land
        // exactly on O0 to O39.
        float y = -4.5f + 0.42f * static_cast<float>((i / 40) % 24);
        s.append(R"({"name": "O)").append(std::to_string(i)).append(R"(", "position": [)");
        s.append(std::to_string(x)).append(", ").append(std::to_string(y)).append("]").append(extra).append("}");
    }
    return s + "]}";
}

void BM_FrameWith10000Tweens(benchmark::State& state) {
    TestWorld w;
    w.loadSceneText("t", flatScene(10000, ""));
    for (auto* o : w.engine().allObjects())
        w.engine().tweens().start(TweenRequest::move(*o).setX(5).setY(3).setTime(1000).linear().setLoop(LoopKind::PingPong));
    for (auto _ : state) w.step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Tweens)->Unit(benchmark::kMillisecond);

// The same load as the frame benchmark above, but only the tweens are advanced; the difference
// between the two is the rest of the frame.
void BM_TweenTick10000(benchmark::State& state) {
    TestWorld w;
    w.loadSceneText("t", flatScene(10000, ""));
    for (auto* o : w.engine().allObjects())
        w.engine().tweens().start(TweenRequest::move(*o).setX(5).setY(3).setTime(1000).linear().setLoop(LoopKind::PingPong));
    for (auto _ : state) w.engine().tweens().tick(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TweenTick10000)->Unit(benchmark::kMillisecond);

void BM_PhysicsStep1000MovingTriggers(benchmark::State& state) {
    TestWorld w;
    w.loadSceneText("p", flatScene(1000, R"(, "colliders": [{"type": "box", "size": [0.5, 0.5], "trigger": true}])"));
    auto objs = w.engine().allObjects();
    float t = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t += 0.02f;
        for (size_t i = 0; i < objs.size(); ++i) {
            Vec3 p = objs[i]->localPosition();
            // The shifts add up and do not turn back. A row has 40 columns, so odd and even follow
            // the column: after 100 steps odd columns stand 1 unit to the right and even ones 1
            // unit to the left.
            objs[i]->setLocalPosition({p.x + 0.01f * ((i & 1) ? 1 : -1), p.y, 0});
        }
        state.ResumeTiming();
        w.engine().physics().step();
    }
}
BENCHMARK(BM_PhysicsStep1000MovingTriggers)->Unit(benchmark::kMillisecond);

void BM_CopyAndDestroy200ObjectTemplate(benchmark::State& state) {
    TestWorld w;
    std::string tpl = R"({"id": "big", "name": "Big", "children": [)";
    // 199 parts and their root make the 200 objects.
    for (int i = 0; i < 199; ++i)
        tpl.append(i ? "," : "").append(R"({"name": "Part)").append(std::to_string(i)).append(R"(", "sprite": {"image": "x.svg"}})");
    tpl += "]}";
    w.loadSceneText("c", R"({"objects": [], "templates": [)" + tpl + "]}");
    TemplateRef ref{w.engine().currentSceneDef()->templates.at("big")};
    for (auto _ : state) {
        SceneObject* o = w.engine().instantiate(ref);
        w.engine().destroy(*o);
        // This whole frame is inside the timing, so the result is more than the copy and the
        // destroy.
        w.step();  // frees what was destroyed
    }
}
BENCHMARK(BM_CopyAndDestroy200ObjectTemplate)->Unit(benchmark::kMicrosecond);

const std::string kBigScene = flatScene(500, R"(, "sprite": {"image": "shell/star.svg", "size": [1, 1]}, "colliders": [{"type": "box"}])");

// First visit: the file is read, parsed and checked, then the objects are made.
void BM_ReadAndLoadScene500Objects(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A new world each time, since one that had loaded the scene before would skip the reading
        // and checking.
        auto w = std::make_unique<TestWorld>();
        w->memory.files["scenes/big.json"] = kBigScene;
        w->engine();
        state.ResumeTiming();
        w->load("big");
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadAndLoadScene500Objects)->Unit(benchmark::kMillisecond);

// Coming back to a scene: the checked file is kept, only the objects are made again.
void BM_ReloadScene500Objects(benchmark::State& state) {
    TestWorld w;
    w.memory.files["scenes/big.json"] = kBigScene;
    // The first pass still reads and checks the file; its cost is averaged in with the reloads.
    for (auto _ : state) w.load("big");
}
BENCHMARK(BM_ReloadScene500Objects)->Unit(benchmark::kMillisecond);

void BM_FindByNameAmong5000(benchmark::State& state) {
    TestWorld w;
    w.loadSceneText("f", flatScene(5000, ""));
    std::vector<std::string> names;
    names.reserve(5000);
    for (int i = 0; i < 5000; ++i) names.push_back(std::string("O").append(std::to_string(i)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.engine().find(names[i]));
        // 7919 shares no factor with 5000, so every name is looked up once before any repeats, in
        // scattered order: 0, 2919, 838 and so on.
        i = (i + 7919) % names.size();
    }
}
BENCHMARK(BM_FindByNameAmong5000)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace dk
