// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work on whole buffers: placing a voice in time, fades, levels, mixing, and the three ways a
// loop is made seamless.

#include <cstddef>
#include <initializer_list>
#include <span>

#include "synth/synth_basics.h"

namespace dk::synth {

/// Adds voice(t) for t = 0 .. length seconds into `out`, starting `start` seconds in. The voice
/// is called once per sample, in order, so it may keep state (phase, filters).
template <class Voice> void render(Buffer& out, double start, double length, Voice&& voice) {
    const std::size_t first = samplesFor(start);
    const std::size_t count = samplesFor(length);
    for (std::size_t k = 0; k < count && first + k < out.size(); ++k) out[first + k] += voice(timeOf(k));
}

/// Smooth fade from silence at the start and back to silence at the end.
void fadeEdges(Buffer& b, double inSeconds, double outSeconds);

double peakOf(std::span<const double> b);
/// Loudness as heard: the RMS level of the loudest 50 ms.
double loudnessOf(std::span<const double> b);
/// Scales a clip to the loudness asked for, unless its peak would pass the ceiling first.
void setLevel(Buffer& b, double loudDb, double ceilingDb);

void mixInto(Buffer& out, const Buffer& in, double gain);

/// Seamless loop of n samples from a render of more than n: the part past n is blended over the
/// head with an equal-power crossfade, so the last sample runs straight on into the first.
/// Meant for noisy material, whose two blended parts are unrelated.
Buffer crossfadeLoop(const Buffer& longer, std::size_t n);

/// Seamless loop of n samples from events rendered into a longer buffer: whatever rings on past
/// the loop end is wrapped back onto its start, as it would when the loop plays again.
void foldTail(Buffer& b, std::size_t n);

/// Soft repeats of a looped buffer, `delay` samples apart, wrapping round the loop point.
void addLoopEcho(Buffer& b, std::size_t delay, std::initializer_list<double> gains);

}  // namespace dk::synth
