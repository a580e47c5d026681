// SPDX-License-Identifier: GPL-3.0-or-later
// How long the synthesiser takes to make the game's clips: the browser build makes every one of
// them when the page starts, so this is time a child may wait for the first sound.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "synth/game_clips.h"

namespace dk {
namespace {

void BM_SynthesiseClip(benchmark::State& state) {
    const auto index = static_cast<std::size_t>(state.range(0));
    state.SetLabel(synth::clipSpec(index).name);
    for (auto _ : state) benchmark::DoNotOptimize(synth::synthesise(index));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(synth::sampleCount(index)));
}
BENCHMARK(BM_SynthesiseClip)->DenseRange(0, static_cast<int>(synth::clipCount()) - 1)->Unit(benchmark::kMillisecond);

void BM_SynthesiseAllClips(benchmark::State& state) {
    for (auto _ : state)
        for (std::size_t i = 0; i < synth::clipCount(); ++i) benchmark::DoNotOptimize(synth::synthesise(i));
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dk
