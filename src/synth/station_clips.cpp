// SPDX-License-Identifier: GPL-3.0-or-later
// The drink stations' actions: squeezing fruit, stirring, the stove's knob and steam, whisking,
// shaking ice, cream, sealing a cup, a spoonful of powder, sipping through a straw.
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

namespace {

// A knob's detent: a small hard plastic tick, and the dull knock of the knob's body.
constexpr Partial kDetent[] = {{1.0, 1.0, 0.004}, {1.71, 0.45, 0.003}, {2.93, 0.15, 0.0015}};
constexpr Partial kKnobBody[] = {{1.0, 1.0, 0.012}, {2.4, 0.3, 0.006}};
// An ice cube knocking on ice or on the shaker's wall: bright, dry, gone in a few milliseconds.
constexpr Partial kIce[] = {{1.0, 1.0, 0.014}, {1.93, 0.55, 0.009}, {3.37, 0.25, 0.005}};
// The lid of the sealer meeting the cup: a plastic clack.
constexpr Partial kClack[] = {{1.0, 1.0, 0.02}, {2.3, 0.4, 0.01}, {3.9, 0.15, 0.005}};

// A drop of juice falling into juice: a little sine whose pitch climbs as it dies away.
void addDrop(Buffer& out, double at, double freq, double gain) { addPing(out, at, freq, gain, 0.012, 0.6); }

}  // namespace

Buffer renderSqueeze(std::size_t n) {
    Buffer b(n);
    Rng rng(161);
    // The squish of the fruit pressed on the squeezer: soft wet noise that darkens as it gives.
    Svf low, pulp;
    render(b, 0.003, 0.2, [&](double t) {
        const double x = rng.white();
        const double cutoff = 600.0 + 1400.0 * pmath::exp(-t / 0.06);
        const double body = pulp.bandpass(x, 380.0 + 160.0 * pmath::exp(-t / 0.05), 2.0);
        return 1.2 * strike(t, 0.025, 0.05) * (0.6 * low.lowpass(x, cutoff, 0.7) + 0.7 * body);
    });
    // Then the juice drips into the jug, each drop a little later and softer.
    double at = 0.12;
    for (int k = 0; k < 5; ++k) {
        addDrop(b, at, rng.range(900.0, 1500.0), 0.5 * (1.0 - 0.13 * k));
        at += rng.range(0.05, 0.085);
    }
    fadeEdges(b, 0.0, 0.03);
    return b;
}

Buffer renderStir(std::size_t n) {
    Buffer b(n);
    const double length = timeOf(n);
    Rng rng(171);
    // The drink swirling: a hollow swish whose pitch follows the spoon round the glass.
    Svf swirl, slosh;
    render(b, 0.0, length, [&](double t) {
        const double x = t / length;
        const double swell = pmath::pow(pmath::sin(kPi * x), 2.0);
        const double centre = 650.0 + 250.0 * pmath::sin(kTwoPi * x);
        const double noise = rng.white();
        return 0.5 * swell * (swirl.bandpass(noise, centre, 2.5) + 0.5 * slosh.lowpass(noise, 350.0, 0.7));
    });
    // The spoon touches the glass twice on its way round.
    addNote(b, 0.16, 2650.0, 0.07, kClink, 0.001, 0.2, 0.08);
    addNote(b, 0.4, 2500.0, 0.05, kClink, 0.001, 0.08, 0.06);
    fadeEdges(b, 0.0, 0.05);
    return b;
}

Buffer renderKnob(std::size_t n) {
    Buffer b(n);
    // The ratchet drops into its notch (the tick), and the knob settles a moment later.
    addNote(b, 0.002, 2300.0, 0.8, kDetent, 0.0004, 1.0, 0.01);
    addNote(b, 0.002, 640.0, 0.35, kKnobBody, 0.001, 1.0, 0.02);
    addNote(b, 0.016, 1900.0, 0.3, kDetent, 0.0004, 1.0, 0.01);
    Svf mellow;  // a tick for small ears: no sharp edge on top
    for (double& x : b) x = mellow.lowpass(x, 6000.0, 0.6);
    fadeEdges(b, 0.0, 0.02);
    return b;
}

// A pot warming on the stove: a soft hiss that breathes (whole cycles in the loop), a low
// simmer and little bubbles. The noise is crossfaded round and the bubbles that ring past the
// end are wrapped onto the start.
Buffer renderSteam(std::size_t n) {
    const double loop = timeOf(n);
    const std::size_t overlap = samplesFor(0.3);
    Buffer bed(n + overlap);
    Rng rng(181);
    Svf high, low, simmer;
    for (std::size_t i = 0; i < bed.size(); ++i) {
        const double t = timeOf(i);
        const double breath = 0.8 + 0.2 * pmath::sin(kTwoPi * 2.0 * t / loop);
        const double x = rng.white();
        const double hiss = low.lowpass(high.highpass(x, 1800.0, 0.6), 4500.0, 0.6);
        bed[i] = 0.25 * breath * hiss + 0.3 * simmer.lowpass(x, 260.0, 0.7);
    }
    Buffer pot = crossfadeLoop(bed, n);

    Buffer bubbles(n + samplesFor(0.3));
    for (double t = 0.02; t < loop; t += rng.range(0.07, 0.2)) {
        // Drawn one by one, last first: C++ leaves the order of a call's arguments open.
        const double decay = rng.range(0.006, 0.014);
        const double gain = rng.range(0.06, 0.16);
        addPing(bubbles, t, rng.range(260.0, 650.0), gain, decay, 0.15);
    }
    foldTail(bubbles, n);
    mixInto(pot, bubbles, 1.0);
    return pot;
}

Buffer renderWhisk(std::size_t n) {
    Buffer b(n);
    Rng rng(191);
    constexpr double kStroke = 0.22;
    auto speed = [](double x) { return x < 0.35 ? smoothRise(x / 0.35) : 1.0 - smoothRise((x - 0.35) / 0.65); };
    // The wires cutting through the drink: a wet swish that brightens with the whisk's speed.
    Svf band, slosh;
    render(b, 0.0, kStroke, [&](double t) {
        const double s = speed(t / kStroke);
        const double noise = rng.white();
        return s * s * (0.7 * band.bandpass(noise, 1300.0 + 1500.0 * s, 1.6) + 0.4 * slosh.lowpass(noise, 500.0, 0.7));
    });
    // The wires' own little ticks against each other and the bowl, densest mid-stroke.
    for (double t = 0.0; t < kStroke;) {
        t += -pmath::log(1.0 - rng.uniform()) / 260.0;
        const double s = speed(t / kStroke);
        const double decay = rng.range(0.0006, 0.0014);  // drawn last first (see renderPourDry)
        const double gain = 0.12 * s * rng.uniform();
        addPing(b, t, rng.range(2600.0, 4600.0), gain, decay);
    }
    Svf mellow;
    for (double& x : b) x = mellow.lowpass(x, 6500.0, 0.6);
    fadeEdges(b, 0.0, 0.03);
    return b;
}

Buffer renderShake(std::size_t n) {
    Buffer b(n);
    Rng rng(201);
    // The ice flies to the end of the shaker: a dull knock of its body and a rush of rattle.
    Svf hollow, rattle;
    render(b, 0.01, 0.2, [&](double t) {
        const double x = rng.white();
        const double knock = strike(t, 0.002, 0.025) * hollow.bandpass(x, 320.0, 2.0);
        const double rush = 0.35 * strike(t, 0.004, 0.04) * rattle.bandpass(x, 2600.0, 1.2);
        return knock + rush;
    });
    // The cubes knock on each other: a burst, then a few bouncing back.
    for (int k = 0; k < 14; ++k) {
        const double at = 0.01 + 0.22 * pmath::pow(rng.uniform(), 2.2);
        const double gain = 0.22 * (1.0 - at / 0.3) * rng.range(0.5, 1.0);  // drawn before the pitch
        addNote(b, at, rng.range(1500.0, 3200.0), gain, kIce, 0.0005, 0.06, 0.02);
    }
    Svf mellow;
    for (double& x : b) x = mellow.lowpass(x, 7000.0, 0.6);
    fadeEdges(b, 0.0, 0.04);
    return b;
}

Buffer renderCream(std::size_t n) {
    Buffer b(n);
    Rng rng(211);
    Wander sputter(212, 45.0, 0.5);
    constexpr double kSquirt = 0.4;
    // Cream pushed out of the nozzle: a soft airy squirt, a little uneven, falling as it eases.
    Svf low, body;
    render(b, 0.003, kSquirt, [&](double t) {
        const double x = t / kSquirt;
        const double push = smoothRise(x / 0.12) * (1.0 - smoothRise((x - 0.45) / 0.55));
        const double wet = 0.8 + 0.2 * sputter.at(t);
        const double noise = rng.white();
        const double cutoff = 2200.0 - 900.0 * x;
        return push * wet * (0.6 * low.lowpass(noise, cutoff, 0.8) + 0.5 * body.bandpass(noise, 900.0 - 250.0 * x, 2.0));
    });
    // A couple of tiny bubbles as the blob settles.
    addPing(b, 0.3, 700.0, 0.08, 0.008, 0.2);
    addPing(b, 0.36, 950.0, 0.05, 0.006, 0.2);
    fadeEdges(b, 0.0, 0.04);
    return b;
}

Buffer renderSeal(std::size_t n) {
    Buffer b(n);
    Rng rng(221);
    // The press comes down: a soft low thunk with a plastic clack on top...
    double phase = 0.0;
    render(b, 0.004, 0.25, [&](double t) {
        phase += (95.0 + 90.0 * pmath::exp(-t / 0.025)) / kRate;
        return 0.7 * strike(t, 0.002, 0.045) * (pmath::sin(kTwoPi * phase) + 0.3 * pmath::sin(2.0 * kTwoPi * phase));
    });
    Svf knock;
    render(b, 0.004, 0.08, [&](double t) { return 0.5 * strike(t, 0.001, 0.012) * knock.bandpass(rng.white(), 480.0, 1.5); });
    addNote(b, 0.005, 820.0, 0.3, kClack, 0.0008, 1.0, 0.03);
    // ...then warm air hisses out from under it.
    Svf high, low;
    render(b, 0.08, 0.46, [&](double t) {
        const double hiss = low.lowpass(high.highpass(rng.white(), 2000.0, 0.6), 6000.0, 0.6);
        return 0.8 * strike(t, 0.025, 0.12) * hiss;
    });
    fadeEdges(b, 0.0, 0.05);
    return b;
}

Buffer renderSpoon(std::size_t n) {
    Buffer b(n);
    Rng rng(231);
    // The spoon tips against the rim...
    addNote(b, 0.004, 2200.0, 0.08, kClink, 0.001, 0.06, 0.04);
    // ...the powder pours off it in a soft rush of grains, thick at first, then trickling...
    for (double t = 0.02; t < 0.3;) {
        const double x = (t - 0.02) / 0.28;
        t += -pmath::log(1.0 - rng.uniform()) / (1800.0 * (1.0 - x) + 150.0);
        const double gain = (0.03 + 0.09 * pmath::pow(rng.uniform(), 3.0)) * (1.0 - 0.7 * x);
        const double decay = rng.range(0.0004, 0.001);  // drawn last first (see renderPourDry)
        addPing(b, t, rng.range(1800.0, 5000.0), gain, decay);
    }
    // ...and lands in a soft puff.
    Svf puff;
    render(b, 0.05, 0.3, [&](double t) { return 0.45 * strike(t, 0.012, 0.06) * puff.lowpass(rng.white(), 700.0, 0.7); });
    Svf mellow;
    for (double& x : b) x = mellow.lowpass(x, 6500.0, 0.6);
    fadeEdges(b, 0.0, 0.05);
    return b;
}

Buffer renderSip(std::size_t n) {
    Buffer b(n);
    Rng rng(241);
    Wander gulps(242, 22.0, 0.6);
    constexpr double kSip = 0.4;
    // Drink drawn up the straw: a hushed slurp that flutters as liquid and air take turns, over
    // the straw's own soft whistle.
    Svf slurp, tube, low;
    render(b, 0.01, kSip, [&](double t) {
        const double x = t / kSip;
        const double suck = smoothRise(x / 0.15) * (1.0 - smoothRise((x - 0.6) / 0.4));
        const double flutter = 0.55 + 0.45 * gulps.at(t);
        const double noise = rng.white();
        const double air = slurp.bandpass(noise, 1200.0 + 300.0 * x, 2.2) + 0.35 * tube.bandpass(noise, 780.0, 9.0);
        return suck * flutter * flutter * (air + 0.3 * low.lowpass(noise, 400.0, 0.7));
    });
    // Little bubbles at the straw's foot.
    for (double t = 0.05; t < 0.38; t += rng.range(0.03, 0.07)) {
        const double decay = rng.range(0.005, 0.01);  // drawn before the pitch (see renderPourDry)
        addPing(b, t, rng.range(500.0, 1000.0), 0.12, decay, 0.25);
    }
    fadeEdges(b, 0.0, 0.05);
    return b;
}

}  // namespace dk::synth
