// SPDX-License-Identifier: GPL-3.0-or-later
// Interface sounds: taps, pops, chimes.
#include "synth/clip_renders.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "synth/buffer_ops.h"
#include "synth/instruments.h"
#include "synth/noise.h"
#include "synth/portable_math.h"
#include "synth/svf.h"

namespace dk::synth {

// Builds short interface sounds by adding notes and filtered noise into an empty buffer, then
// fading its end so that nothing still ringing is cut off sharply. The gains matter only relative
// to each other within a clip, because `synthesise` sets the final level afterwards. Noise comes
// from generators with fixed seeds, so a clip repeats exactly.
Buffer renderClick(std::size_t n) {
    Buffer b(n);
    addNote(b, 0.002, 760.0, 1.0, kWood, 0.0006, 1.0, 0.01);
    Rng rng(11);  // the breath of the tap itself
    Svf soft;
    render(b, 0.002, 0.008, [&](double t) { return 0.3 * strike(t, 0.0003, 0.0012) * soft.lowpass(rng.white(), 3000.0, 0.7); });
    fadeEdges(b, 0.0, 0.01);
    return b;
}

Buffer renderPop(std::size_t n) {
    Buffer b(n);
    double phase = 0.0;
    render(b, 0.003, 0.115, [&](double t) {
        // Falls from 960 Hz towards 240 Hz, passing about 505 Hz after 22 ms.
        phase += (240.0 + 720.0 * pmath::exp(-t / 0.022)) / kRate;  // the pitch drop
        const double tone = pmath::sin(kTwoPi * phase) + 0.18 * pmath::sin(2.0 * kTwoPi * phase);
        return strike(t, 0.0015, 0.03) * tone;
    });
    fadeEdges(b, 0.0, 0.02);
    return b;
}

Buffer renderSelect(std::size_t n) {
    Buffer b(n);
    // The release runs from 0.087 to 0.107 s and so overlaps the second note, which enters at
    // 0.095 s.
    addNote(b, 0.002, midiToHz(81), 0.8, kBlip, 0.003, 0.085, 0.02);  // A5, let go as the next comes
    addNote(b, 0.095, midiToHz(88), 0.9, kBlip, 0.003, 1.0, 0.02);    // E6
    fadeEdges(b, 0.0, 0.04);
    return b;
}

Buffer renderComplete(std::size_t n) {
    Buffer b(n);
    constexpr double kStep = 0.085;
    const int arpeggio[] = {72, 76, 79};  // C5 E5 G5, then the top C6
    for (std::size_t k = 0; k < std::size(arpeggio); ++k)
        addNote(b, 0.003 + kStep * static_cast<double>(k), midiToHz(arpeggio[k]), 0.75, kBell, 0.002, 2.0, 0.1);
    // One step after the third arpeggio note: the starts are 0.003, 0.088, 0.173 and 0.258 s.
    const double top = 0.003 + 3.0 * kStep;
    addNote(b, top, midiToHz(84), 1.0, kBell, 0.002, 2.0, 0.1);   // C6
    addNote(b, top, midiToHz(88), 0.25, kBell, 0.002, 2.0, 0.1);  // E6 sparkle above it
    fadeEdges(b, 0.0, 0.3);
    return b;
}

Buffer renderLink(std::size_t n) {
    Buffer b(n);
    Rng rng(31);
    Svf band;
    constexpr double kWhoosh = 0.16;
    render(b, 0.0, kWhoosh, [&](double t) {
        const double x = t / kWhoosh;
        // Equal times give equal pitch ratios, so halfway through the centre is about 1225 Hz, not
        // 1750.
        const double centre = 500.0 * pmath::pow(6.0, x);  // rises 500 Hz -> 3 kHz
        // The squared sine is zero at both ends and peaks at 0.08 s, just as the ding below
        // starts.
        return 0.5 * pmath::pow(pmath::sin(kPi * x), 2.0) * band.bandpass(rng.white(), centre, 1.2);
    });
    addNote(b, 0.08, midiToHz(88), 0.7, kDing, 0.002, 1.0, 0.02);
    fadeEdges(b, 0.0, 0.03);
    return b;
}

Buffer renderSpare(std::size_t n) {
    Buffer b(n);
    addNote(b, 0.002, 1900.0, 0.9, kTick, 0.0004, 1.0, 0.01);
    addNote(b, 0.002, 520.0, 0.25, kTickBody, 0.001, 1.0, 0.01);
    fadeEdges(b, 0.0, 0.02);
    return b;
}

Buffer renderSparkle(std::size_t n) {
    Buffer b(n);
    // A quick run of little glass bells up to G7, each softer than the last, the top one echoed.
    const int run[] = {91, 96, 100, 103};  // G6 C7 E7 G7
    for (std::size_t k = 0; k < std::size(run); ++k)
        addNote(b, 0.003 + 0.055 * static_cast<double>(k), midiToHz(run[k]), 0.8 - 0.12 * static_cast<double>(k), kGlint, 0.001, 0.3, 0.15);
    addNote(b, 0.3, midiToHz(103), 0.18, kGlint, 0.001, 0.15, 0.1);
    // A breath of shimmer around them.
    Rng rng(251);
    Svf air;
    render(b, 0.0, 0.45, [&](double t) { return 0.06 * strike(t, 0.06, 0.12) * air.bandpass(rng.white(), 6000.0, 1.5); });
    fadeEdges(b, 0.0, 0.08);
    return b;
}

}  // namespace dk::synth
