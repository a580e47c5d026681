// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small instruments shared by the effects and the music: each adds one note or hit into a buffer.

#include <span>

#include "synth/noise.h"
#include "synth/synth_basics.h"

namespace dk::synth {

struct Partial {
    double ratio;  ///< frequency, as a multiple of the note's
    double gain;
    double decay;  ///< seconds to fall to 1/e
};

/// A struck or plucked note: sine partials, each dying away at its own rate, a soft attack, and a
/// smooth release `hold` seconds after the start (pass a long hold to let it ring out).
void addNote(Buffer& out, double start, double freq, double gain, std::span<const Partial> partials, double attack, double hold,
             double release);

/// A damped sine. With rise = 0 it is the tick of a grain of sugar; with rise > 0 it is an air
/// bubble in liquid, whose pitch climbs (by `rise` of itself per decay time) as it dies away.
void addPing(Buffer& out, double start, double freq, double gain, double decay, double rise = 0.0);

/// A soft toy horn: harmonics that open up as the note swells, and a gentle late vibrato.
void addHorn(Buffer& out, double start, double freq, double gain, double hold);

/// A soft kick: a low sine that drops in pitch.
void addKick(Buffer& out, double start, double gain);

/// A brush on a snare: a puff of mid noise with a hint of drum body.
void addBrush(Buffer& out, Rng& rng, double start, double gain);

/// A shaker: a short soft hiss of high noise.
void addShaker(Buffer& out, Rng& rng, double start, double gain);

// One child's "yaaay": a voice of harmonics shaped by three vowel resonances that glide from
// "eh" to "ee", its pitch jumping up at the start, wobbling as it is held and sinking at the end.
void addYay(Buffer& out, Rng& rng, double start, double pitch, double gain, double hold);

// A clap: a crack of mid noise that dies in a few milliseconds, with a short room tail.
void addClap(Buffer& out, Rng& rng, double start, double gain);

// Tones, as partial tables.
inline constexpr Partial kWood[] = {{1.0, 1.0, 0.012}, {2.21, 0.5, 0.006}, {3.78, 0.22, 0.003}};
inline constexpr Partial kBlip[] = {{1.0, 1.0, 0.07}, {2.0, 0.3, 0.04}, {3.0, 0.08, 0.02}};
inline constexpr Partial kBell[] = {{1.0, 1.0, 0.42}, {2.0, 0.3, 0.25}, {2.76, 0.16, 0.1}, {5.4, 0.06, 0.04}};
inline constexpr Partial kDing[] = {{1.0, 1.0, 0.05}, {2.0, 0.25, 0.03}, {2.76, 0.12, 0.015}};
inline constexpr Partial kGlint[] = {{1.0, 1.0, 0.11}, {2.0, 0.12, 0.05}};
inline constexpr Partial kTick[] = {{1.0, 1.0, 0.006}, {1.83, 0.5, 0.004}, {3.1, 0.2, 0.002}};
inline constexpr Partial kTickBody[] = {{1.0, 1.0, 0.018}};
inline constexpr Partial kScissorRing[] = {{1.0, 1.0, 0.02}, {1.58, 0.6, 0.014}, {2.31, 0.3, 0.009}};
inline constexpr Partial kBladeRing[] = {{1.0, 1.0, 0.05}, {1.47, 0.6, 0.04}};
inline constexpr Partial kClink[] = {{1.0, 1.0, 0.16}, {2.32, 0.55, 0.1}, {4.25, 0.3, 0.05}, {6.63, 0.15, 0.03}};
inline constexpr Partial kVibes[] = {{1.0, 1.0, 0.9}, {2.0, 0.12, 0.4}, {3.0, 0.04, 0.2}, {4.0, 0.1, 0.04}};
inline constexpr Partial kKeys[] = {{1.0, 1.0, 1.0}, {2.0, 0.2, 0.4}, {3.0, 0.05, 0.2}};
inline constexpr Partial kBass[] = {{1.0, 1.0, 0.5}, {2.0, 0.5, 0.25}, {3.0, 0.2, 0.12}, {4.0, 0.08, 0.06}};

}  // namespace dk::synth
