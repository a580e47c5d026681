// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recipe of each clip: renders `n` samples of it, before the common finish (edges, level,
// 16-bit) that game_clips.cpp gives every clip. Inside the synthesiser only.

#include <cstddef>

#include "synth/synth_basics.h"

namespace dk::synth {

// The tune: 8 bars of 4/4 in C major at 112 bpm (17.14 s).
inline constexpr double kTuneBpm = 112.0;
inline constexpr int kTuneBars = 8;
inline constexpr double kTuneSeconds = kTuneBars * 4 * 60.0 / kTuneBpm;

// interface_clips.cpp
Buffer renderClick(std::size_t n);
Buffer renderPop(std::size_t n);
Buffer renderSelect(std::size_t n);
Buffer renderComplete(std::size_t n);
Buffer renderLink(std::size_t n);
Buffer renderSpare(std::size_t n);
Buffer renderSparkle(std::size_t n);
// kitchen_clips.cpp
Buffer renderPourDry(std::size_t n);
Buffer renderPourLiquid(std::size_t n);
Buffer renderBlender(std::size_t n);
Buffer renderCut(std::size_t n);
Buffer renderSplash(std::size_t n);
Buffer renderScrub(std::size_t n);
Buffer renderSwoosh(std::size_t n);
// station_clips.cpp
Buffer renderSqueeze(std::size_t n);
Buffer renderStir(std::size_t n);
Buffer renderKnob(std::size_t n);
Buffer renderSteam(std::size_t n);
Buffer renderWhisk(std::size_t n);
Buffer renderShake(std::size_t n);
Buffer renderCream(std::size_t n);
Buffer renderSeal(std::size_t n);
Buffer renderSpoon(std::size_t n);
Buffer renderSip(std::size_t n);
// music_clips.cpp
Buffer renderEnd(std::size_t n);
Buffer renderCheer(std::size_t n);
Buffer renderMmm(std::size_t n);
Buffer renderMusicTune(std::size_t n);
// ambience_clips.cpp
Buffer renderKitchenAmbience(std::size_t n);

}  // namespace dk::synth
