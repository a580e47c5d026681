// SPDX-License-Identifier: GPL-3.0-or-later
// Kitchen actions: pouring, the blender, cutting, splashing, scrubbing, slicing.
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

Buffer renderPourDry(std::size_t n) {
    Buffer b(n);
    const double length = timeOf(n);
    Rng rng(41);
    Wander flow(42, 3.0, length);
    // A soft hiss under everything.
    Svf high, low;
    for (std::size_t i = 0; i < n; ++i) {
        const double amount = 0.75 + 0.25 * flow.at(timeOf(i));
        b[i] = 0.08 * amount * low.lowpass(high.highpass(rng.white(), 900.0, 0.7), 6000.0, 0.7);
    }
    // The rustle: thousands of tiny grain ticks, denser when the stream runs thicker.
    for (double t = 0.0; t < length;) {
        const double density = 1800.0 * (0.8 + 0.2 * flow.at(t));
        t += -pmath::log(1.0 - rng.uniform()) / density;
        const double gain = 0.04 + 0.16 * pmath::pow(rng.uniform(), 3.0);
        // Drawn one by one, last first: C++ leaves the order of a call's arguments open.
        const double decay = rng.range(0.0004, 0.0012);
        addPing(b, t, rng.range(1800.0, 6000.0), gain, decay);
    }
    Svf mellow;  // take the sharp edge off the grains
    for (double& x : b) x = mellow.lowpass(x, 7000.0, 0.6);
    fadeEdges(b, 0.15, 0.3);
    return b;
}

Buffer renderPourLiquid(std::size_t n) {
    Buffer b(n);
    const double length = timeOf(n);
    Rng rng(51);
    Wander flow(52, 4.0, length);
    // The stream: a soft rush with a hollow resonance that wavers.
    Svf low, hollow;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        const double x = rng.white();
        const double rush = 0.5 * low.lowpass(x, 1100.0, 0.7) + 0.35 * hollow.bandpass(x, 520.0 + 80.0 * flow.at(t), 3.0);
        b[i] = 0.3 * (0.8 + 0.2 * flow.at(t)) * rush;
    }
    // Glugs: every fifth of a second a big low bubble, with a few small ones around it.
    for (double t = 0.05; t < length; t += rng.range(0.14, 0.22)) {
        const double decay = rng.range(0.018, 0.03);  // drawn before the pitch (see renderPourDry)
        addPing(b, t, rng.range(220.0, 360.0), 0.5, decay, 0.08);
        const int small = 2 + static_cast<int>(rng.uniform() * 3.0);
        for (int k = 0; k < small; ++k) {
            const double smallDecay = rng.range(0.005, 0.012);
            const double gain = rng.range(0.1, 0.25);
            const double freq = rng.range(550.0, 1400.0);
            addPing(b, t + rng.range(0.0, 0.06), freq, gain, smallDecay, 0.12);
        }
    }
    fadeEdges(b, 0.1, 0.3);
    return b;
}

// Seamless by construction: the motor's frequency, its wobbles and its hum all make whole cycles
// in the loop; only the noise is crossfaded round.
Buffer renderBlender(std::size_t n) {
    const double loop = timeOf(n);
    const double f0 = std::round(120.0 * loop) / loop;  // whole cycles per loop
    struct Wobble {
        double cycles, depth;  // cycles per loop, fraction of f0
    };
    const Wobble wobbles[] = {{1.0, 0.02}, {4.0, 0.012}, {15.0, 0.004}};
    auto motorPhase = [&](double t) {  // integral of f0 * (1 + sum depth * cos(2 pi rate t))
        double phase = f0 * t;
        for (const Wobble& w : wobbles) {
            const double rate = w.cycles / loop;
            phase += f0 * w.depth * pmath::sin(kTwoPi * rate * t) / (kTwoPi * rate);
        }
        return phase;
    };
    auto load = [&](double t) { return 1.0 + 0.1 * pmath::sin(kTwoPi * 4.0 * t / loop + 0.5); };

    // The motor: a buzzy saw-like stack of harmonics, odd ones stronger, rolled off above 2.5 kHz.
    constexpr int kHarmonics = 40;
    double weight[kHarmonics + 1];
    for (int h = 1; h <= kHarmonics; ++h) {
        const double f = f0 * h;
        const double rollOff = 1.0 / (1.0 + pmath::pow(f / 2500.0, 2.0));
        weight[h] = (h % 2 == 1 ? 1.0 : 0.6) / pmath::pow(h, 1.1) * rollOff;
    }
    Buffer b(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        const double phase = motorPhase(t);
        double s = 0.3 * pmath::sin(kTwoPi * 0.5 * phase);  // the rotor's low rumble
        for (int h = 1; h <= kHarmonics; ++h) s += weight[h] * pmath::sin(kTwoPi * h * phase);
        b[i] = load(t) * s;
    }
    // Air and churning: noise chopped by the blades, crossfaded into a loop.
    const std::size_t overlap = samplesFor(0.25);
    Buffer noise(n + overlap);
    Rng rng(61);
    Wander churn(62, 5.0, loop + 1.0);
    Svf air, splash;
    for (std::size_t i = 0; i < noise.size(); ++i) {
        const double t = timeOf(i);
        const double chop = 0.6 + 0.4 * (0.5 + 0.5 * pmath::cos(kTwoPi * motorPhase(t)));
        const double x = rng.white();
        noise[i] = load(t) * (0.5 * chop * air.bandpass(x, 1800.0, 0.8) + (0.35 + 0.15 * churn.at(t)) * splash.lowpass(x, 600.0, 0.7));
    }
    mixInto(b, crossfadeLoop(noise, n), 0.9);
    return b;
}

Buffer renderCut(std::size_t n) {
    Buffer b(n);
    Rng rng(71);
    // One snip: the blades slide closed, then snap as they meet, with a little metal ring.
    auto snip = [&](double snapAt, double gain, double ringHz) {
        constexpr double kSlide = 0.03;
        Svf high, low;
        render(b, snapAt - kSlide, kSlide + 0.1, [&](double t) {
            const double s = t - kSlide;
            const double slide = s < 0.0 ? 0.12 * smoothRise(t / kSlide) : 0.12 * pmath::exp(-s / 0.004);
            const double snap = strike(s, 0.0005, 0.011);
            return gain * (slide + snap) * low.lowpass(high.highpass(rng.white(), 2500.0, 0.7), 9000.0, 0.7);
        });
        addNote(b, snapAt, ringHz, 0.12 * gain, kScissorRing, 0.0005, 1.0, 0.02);
    };
    snip(0.06, 1.0, 3300.0);
    snip(0.19, 0.85, 3500.0);
    fadeEdges(b, 0.0, 0.03);
    return b;
}

Buffer renderSplash(std::size_t n) {
    Buffer b(n);
    Rng rng(81);
    Svf low, body;
    // The slap of juice: bright noise darkening fast, over a hollow body.
    render(b, 0.003, 0.39, [&](double t) {
        const double x = rng.white();
        const double cutoff = 700.0 + 4500.0 * pmath::exp(-t / 0.05);
        const double hollow = body.bandpass(x, 420.0 + 300.0 * pmath::exp(-t / 0.08), 1.5);
        return strike(t, 0.003, 0.07) * (0.7 * low.lowpass(x, cutoff, 0.8) + 0.6 * hollow);
    });
    // Droplets falling back in.
    for (int k = 0; k < 18; ++k) {
        const double at = 0.03 + 0.3 * pmath::pow(rng.uniform(), 1.5);
        const double decay = rng.range(0.006, 0.015);  // drawn before the pitch (see renderPourDry)
        addPing(b, at, rng.range(700.0, 2200.0), 0.25 * (1.0 - at / 0.4), decay, 0.15);
    }
    fadeEdges(b, 0.0, 0.06);
    return b;
}

// Four brush strokes per loop, back and forth; every modulation makes whole cycles in the loop
// and the noise is crossfaded round.
Buffer renderScrub(std::size_t n) {
    const double loop = timeOf(n);
    const double stroke = loop / 4.0;
    const std::size_t overlap = samplesFor(0.1);
    Buffer b(n + overlap);
    Rng rng(91);
    Svf bristles;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double push = pmath::pow(pmath::sin(kPi * t / stroke), 2.0);               // each stroke swells and eases
        const double centre = 3000.0 + 500.0 * pmath::sin(kTwoPi * t / (2.0 * stroke));  // back vs forth
        b[i] = (0.2 + 0.8 * push) * bristles.bandpass(rng.white(), centre, 0.9);
    }
    // Little bristle flicks, densest mid-stroke.
    for (double t = 0.0; t < timeOf(b.size());) {
        t += -pmath::log(1.0 - rng.uniform()) / 400.0;
        const double push = pmath::pow(pmath::sin(kPi * t / stroke), 2.0);
        const double decay = rng.range(0.0005, 0.0012);  // drawn last first (see renderPourDry)
        const double gain = 0.15 * push * rng.uniform();
        addPing(b, t, rng.range(2500.0, 5000.0), gain, decay);
    }
    Svf mellow;
    for (double& x : b) x = mellow.lowpass(x, 7000.0, 0.6);
    return crossfadeLoop(b, n);
}

Buffer renderSwoosh(std::size_t n) {
    Buffer b(n);
    Rng rng(101);
    Svf band, upper;
    constexpr double kLength = 0.28;
    render(b, 0.0, kLength, [&](double t) {
        const double x = t / kLength;
        const double shape = x < 0.4 ? smoothRise(x / 0.4) : 1.0 - smoothRise((x - 0.4) / 0.6);
        const double centre = 450.0 + 2300.0 * shape;  // the air pitch follows the blade's speed
        const double noise = rng.white();
        return shape * shape * (band.bandpass(noise, centre, 1.4) + 0.3 * upper.bandpass(noise, 2.2 * centre, 3.0));
    });
    addNote(b, 0.1, 4200.0, 0.05, kBladeRing, 0.04, 0.1, 0.08);  // a faint ring of the blade
    fadeEdges(b, 0.0, 0.02);
    return b;
}

}  // namespace dk::synth
