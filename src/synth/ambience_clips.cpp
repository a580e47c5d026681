// SPDX-License-Identifier: GPL-3.0-or-later
// The kitchen in the background.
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

Buffer renderKitchenAmbience(std::size_t n) {
    const double loop = timeOf(n);
    // Room tone: a low soft rumble and a breath of air, crossfaded into a loop.
    const std::size_t overlap = samplesFor(1.0);
    Buffer bed(n + overlap);
    Rng rng(121);
    Wander drift(122, 0.5, loop + 2.0);
    Svf rumble, air;
    for (std::size_t i = 0; i < bed.size(); ++i) {
        const double x = rng.white();
        bed[i] = (0.9 + 0.1 * drift.at(timeOf(i))) * (0.1 * rumble.lowpass(x, 250.0, 0.6) + 0.012 * air.lowpass(x, 2000.0, 0.5));
    }
    Buffer room = crossfadeLoop(bed, n);
    // A fridge hum, whole cycles in the loop.
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i);
        room[i] += 0.005 * pmath::sin(kTwoPi * 100.0 * t) + 0.002 * pmath::sin(kTwoPi * 200.0 * t);
    }

    // Events, wrapped round the loop end.
    const std::size_t tail = samplesFor(1.0);
    Buffer pot(n + tail), clinks(n + tail);
    // A pot simmering across the room: little clusters of low bubbles.
    Wander simmer(123, 1.5, loop + 2.0);
    for (double t = 0.0; t < loop;) {
        t += rng.range(0.12, 0.5) * (1.2 - 0.4 * simmer.at(t));
        const int count = 1 + static_cast<int>(rng.uniform() * 3.0);
        for (int k = 0; k < count; ++k) {
            // Drawn one by one, last first: C++ leaves the order of a call's arguments open.
            const double decay = rng.range(0.008, 0.02);
            const double gain = rng.range(0.08, 0.25);
            const double freq = rng.range(180.0, 520.0);
            addPing(pot, t + rng.range(0.0, 0.08), freq, gain, decay, 0.15);
        }
    }
    Svf distance;
    for (double& x : pot) x = distance.lowpass(x, 900.0, 0.7);
    // Now and then a spoon touches a cup or a glass.
    addNote(clinks, 1.9, 1850.0, 0.25, kClink, 0.0008, 1.0, 0.05);
    addNote(clinks, 5.3, 2400.0, 0.2, kClink, 0.0008, 1.0, 0.05);
    addNote(clinks, 5.42, 2400.0, 0.12, kClink, 0.0008, 1.0, 0.05);
    addNote(clinks, 8.2, 1600.0, 0.22, kClink, 0.0008, 1.0, 0.05);
    foldTail(pot, n);
    foldTail(clinks, n);

    mixInto(room, pot, 1.0);
    mixInto(room, clinks, 1.0);
    return room;
}

}  // namespace dk::synth
