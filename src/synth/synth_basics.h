// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The units every clip is worked in: time in seconds at 44100 samples a second, sound as doubles
// in about [-1, 1] (it becomes 16-bit only at the very end), pitches, gains and the two envelope
// shapes every attack, release and fade is made of.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "synth/portable_math.h"

namespace dk::synth {

constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Buffer = std::vector<double>;

/// Whole samples in `seconds` (negative counts as none).
inline std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate)); }
inline double timeOf(std::size_t sample) { return static_cast<double>(sample) / kRate; }
inline double midiToHz(int midi) { return 440.0 * pmath::pow(2.0, (midi - 69) / 12.0); }
inline double dbToGain(double db) { return pmath::pow(10.0, db / 20.0); }
inline double gainToDb(double gain) { return gain > 0.0 ? 20.0 * pmath::log10(gain) : -200.0; }

/// 0 before x = 0, 1 after x = 1, half a cosine between.
inline double smoothRise(double x) {
    if (x <= 0.0) return 0.0;  // what the cosine gives there too, without working it out
    if (x >= 1.0) return 1.0;
    return 0.5 - 0.5 * pmath::cos(kPi * x);
}

/// A struck sound: a smooth rise over `attack` seconds, then an exponential decay.
inline double strike(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    return smoothRise(t / attack) * pmath::exp(-t / decay);
}

}  // namespace dk::synth
