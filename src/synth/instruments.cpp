// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/instruments.h"

#include <algorithm>
#include <cmath>

#include "synth/buffer_ops.h"
#include "synth/portable_math.h"
#include "synth/svf.h"

namespace dk::synth {

// Each instrument hands `render` a small voice function that returns one sample for a time counted
// from the note's own start, and the result is added to what `out` already holds. Voices with a
// changing pitch carry a running phase, and noisy ones carry a filter, so both depend on being
// called once per sample in order. The noisy instruments and `addYay` draw from the caller's
// `Rng`, so changing the order of such calls changes the sounds that follow.
void addNote(Buffer& out, double start, double freq, double gain, std::span<const Partial> partials, double attack, double hold,
             double release) {
    double longest = 0.0;
    for (const Partial& p : partials) longest = std::max(longest, p.decay);
    // Stops at the end of the release or once the slowest partial has died away, whichever is
    // earlier. For `kWood` with an attack of 0.0006 that is 0.0006 + 9 * 0.012 = 0.1086 s, however
    // long the hold.
    const double length = std::min(hold + release, attack + 9.0 * longest);  // 9 decays: -78 dB
    render(out, start, length, [&](double t) {
        double s = 0.0;
        for (const Partial& p : partials) {
            const double f = freq * p.ratio;
            // Partials near or above half the sample rate would fold back as false lower tones, so
            // they are skipped.
            if (f < 0.4 * kRate) s += p.gain * pmath::exp(-t / p.decay) * pmath::sin(kTwoPi * f * t);
        }
        const double envelope = smoothRise(t / attack) * (1.0 - smoothRise((t - hold) / release));
        return gain * envelope * s;
    });
}

void addPing(Buffer& out, double start, double freq, double gain, double decay, double rise) {
    double phase = 0.0;
    render(out, start, 9.0 * decay, [&, freq](double t) {
        // The phase is summed step by step because the pitch moves; multiplying the current
        // frequency by `t` would bend it too far. At 400 Hz with rise 0.15 the pitch reaches 460
        // Hz after one decay time.
        phase += freq * (1.0 + rise * t / decay) / kRate;
        // For decays under 2 ms the attack shrinks to half the decay, so it does not swallow the
        // ping.
        return gain * strike(t, std::min(0.001, 0.5 * decay), decay) * pmath::sin(kTwoPi * phase);
    });
}

void addHorn(Buffer& out, double start, double freq, double gain, double hold) {
    constexpr double kAttack = 0.03;
    constexpr double kRelease = 0.12;
    constexpr int kHarmonics = 12;
    double rollOff[kHarmonics + 1];
    // Worked out once per note rather than per sample; slot 0 stays unused so that `h` indexes
    // directly.
    for (int h = 1; h <= kHarmonics; ++h) rollOff[h] = pmath::pow(h, 1.7);
    double phase = 0.0;
    render(out, start, hold + kRelease, [&](double t) {
        const double vibrato = 1.0 + 0.004 * smoothRise((t - 0.15) / 0.2) * pmath::sin(kTwoPi * 5.5 * t);
        phase += freq * vibrato / kRate;
        // Dropping whole cycles is inaudible because each harmonic is a whole multiple of the
        // phase, and it keeps the sine's argument small.
        phase -= std::floor(phase);
        const double envelope = smoothRise(t / kAttack) * (0.8 + 0.2 * pmath::exp(-t / 0.12)) * (1.0 - smoothRise((t - hold) / kRelease));
        const pmath::PowersOf powers(envelope);
        double s = 0.0;
        for (int h = 1; h <= kHarmonics && freq * h < 8000.0; ++h) {
            // The fundamental has exponent 0 and keeps full brightness, while higher harmonics
            // fall faster as the envelope drops: at 0.25 the third is scaled by 0.25 and the fifth
            // by 0.0625.
            const double brightness = powers.to(0.5 * (h - 1));
            s += brightness * pmath::sin(kTwoPi * h * phase) / rollOff[h];
        }
        return gain * envelope * s;
    });
}

void addKick(Buffer& out, double start, double gain) {
    double phase = 0.0;
    render(out, start, 0.8, [&](double t) {
        // Starts at 115 Hz and settles towards 50 Hz; after 25 ms it is near 74 Hz.
        phase += (50.0 + 65.0 * pmath::exp(-t / 0.025)) / kRate;
        return gain * strike(t, 0.002, 0.085) * pmath::sin(kTwoPi * phase);
    });
}

void addBrush(Buffer& out, Rng& rng, double start, double gain) {
    Svf band;
    render(out, start, 0.4, [&](double t) {
        const double air = band.bandpass(rng.white(), 2400.0, 0.7);
        const double body = 0.3 * pmath::sin(kTwoPi * 190.0 * t) * pmath::exp(-t / 0.02);
        return gain * strike(t, 0.003, 0.04) * (air + body);
    });
}

void addShaker(Buffer& out, Rng& rng, double start, double gain) {
    Svf high;
    render(out, start, 0.25, [&](double t) { return gain * strike(t, 0.007, 0.022) * high.highpass(rng.white(), 6000.0, 0.7); });
}

void addYay(Buffer& out, Rng& rng, double start, double pitch, double gain, double hold) {
    // A resonance that moves from `from` to `to`. The table below draws its random values inside
    // braces, which C++ evaluates left to right, so their order is fixed.
    struct Formant {
        double from, to, width, gain;
    };
    // A child's vocal tract is short: every resonance sits higher than a grown-up's.
    const Formant formants[] = {{rng.range(780.0, 880.0), rng.range(430.0, 500.0), 160.0, 1.0},
                                {rng.range(2100.0, 2300.0), rng.range(2900.0, 3200.0), 260.0, 0.55},
                                {rng.range(3400.0, 3600.0), rng.range(3700.0, 3900.0), 320.0, 0.3}};
    const double vibratoHz = rng.range(5.0, 6.5);
    const double release = 0.22;
    double phase = 0.0;
    render(out, start, hold + release, [&](double t) {
        const double glide = smoothRise((t - 0.08) / (0.6 * hold));  // "eh" -> "ee"
        const double rise = 0.82 + 0.25 * smoothRise(t / 0.18) - 0.12 * smoothRise((t - hold + 0.1) / 0.3);
        const double wobble = 1.0 + 0.012 * smoothRise((t - 0.2) / 0.2) * pmath::sin(kTwoPi * vibratoHz * t);
        const double f0 = pitch * rise * wobble;
        phase += f0 / kRate;
        phase -= std::floor(phase);
        double s = 0.0;
        // `pitch` must be above zero, or the limit is not reached. The number of harmonics follows
        // the moving pitch: at 400 Hz there are 16.
        for (int h = 1; h * f0 < 6500.0; ++h) {
            const double f = h * f0;
            double shape = 0.0;
            for (const Formant& fm : formants) {
                const double centre = fm.from + (fm.to - fm.from) * glide;
                const double d = (f - centre) / fm.width;
                shape += fm.gain * pmath::exp(-d * d);
            }
            // The 0.08 keeps harmonics that lie between the resonances faintly present.
            s += (0.08 + shape) * pmath::sin(kTwoPi * h * phase) / h;
        }
        const double envelope = smoothRise(t / 0.05) * (1.0 - smoothRise((t - hold) / release));
        return gain * envelope * s;
    });
}

void addClap(Buffer& out, Rng& rng, double start, double gain) {
    Svf band;
    const double centre = rng.range(1000.0, 1700.0);
    render(out, start, 0.12, [&](double t) {
        const double crack = strike(t, 0.0008, 0.008) + 0.25 * strike(t - 0.01, 0.002, 0.03);
        return gain * crack * band.bandpass(rng.white(), centre, 1.3);
    });
}

}  // namespace dk::synth
