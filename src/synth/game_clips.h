// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every sound of the game, made here from oscillators, seeded noise and envelopes: the build
// writes them as WAV files for the desktop, the browser build makes them in memory at start.
// A clip's index is its place in one fixed table, the same in every build. Only the portable
// math (portable_math.h) and basic arithmetic go into a sample, so every build makes the same
// bytes (scripts/clip_fingerprints.txt holds them).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace dk::synth {

enum class ClipKind { OneShot, Loop };

struct ClipSpec {
    const char* name;  ///< what scenes and scripts call it: "click", "music_tune"
    double seconds;    ///< its length
    ClipKind kind;     ///< a one-shot begins and ends on silence; a loop joins seamlessly
    double loudDb;     ///< loudness of its loudest 50 ms, dB below full scale
};

/// No clip peaks higher than this (the check allows up to -1 dBFS).
inline constexpr double kPeakCeilingDb = -3.0;

std::size_t clipCount();
/// `index` below clipCount().
const ClipSpec& clipSpec(std::size_t index);
/// The index of the clip called `name`, or -1.
int findClip(std::string_view name);
/// The clip's length in samples (kRate a second), known without making it.
std::size_t sampleCount(std::size_t index);
/// Makes the clip: 16-bit PCM, mono, kRate samples a second, the same bytes in every build. The
/// music and the cheer take most of the ~0.6 s all clips together take (bench/synth_clips_bench),
/// so a caller in a hurry makes them one at a time.
std::vector<std::int16_t> synthesise(std::size_t index);

}  // namespace dk::synth
