// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/buffer_ops.h"

#include <algorithm>
#include <cmath>

#include "synth/portable_math.h"

namespace dk::synth {

// Works in place on whole buffers of samples, except for the two measuring functions and
// `crossfadeLoop`, which returns a new buffer. `setLevel` relies on `loudnessOf` and `peakOf` to
// choose one gain for the whole clip. The loop functions take positions modulo the loop length or
// blend the surplus over the head, so they need a length above zero.
void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    const std::size_t n = b.size();
    const std::size_t in = std::min(samplesFor(inSeconds), n);
    const std::size_t out = std::min(samplesFor(outSeconds), n);
    for (std::size_t i = 0; i < in; ++i) b[i] *= smoothRise(static_cast<double>(i) / static_cast<double>(in));
    for (std::size_t i = 0; i < out; ++i) b[n - 1 - i] *= smoothRise(static_cast<double>(i) / static_cast<double>(out));
}

double peakOf(std::span<const double> b) {
    double peak = 0.0;
    for (double x : b) peak = std::max(peak, std::abs(x));
    return peak;
}

double loudnessOf(std::span<const double> b) {
    const std::size_t window = std::min(samplesFor(0.05), b.size());
    const std::size_t hop = samplesFor(0.01);
    double loudest = 0.0;
    for (std::size_t start = 0; start + window <= b.size(); start += hop) {
        double power = 0.0;
        for (std::size_t i = start; i < start + window; ++i) power += b[i] * b[i];
        loudest = std::max(loudest, power / static_cast<double>(window));
        if (start + window == b.size()) break;
    }
    return std::sqrt(loudest);
}

void setLevel(Buffer& b, double loudDb, double ceilingDb) {
    const double loudness = loudnessOf(b);
    const double peak = peakOf(b);
    // Silence has no level to scale from, and the divisions below need both values above zero.
    if (loudness <= 0.0 || peak <= 0.0) return;
    // The smaller gain wins. With loudness 0.05 and a target of -20 dB (0.1) the first is 2; a
    // peak of 0.5 under a -3 dB ceiling (0.708) allows only about 1.42, so the clip stays quieter
    // than asked.
    const double gain = std::min(dbToGain(loudDb) / loudness, dbToGain(ceilingDb) / peak);
    for (double& x : b) x *= gain;
}

void mixInto(Buffer& out, const Buffer& in, double gain) {
    for (std::size_t i = 0; i < out.size() && i < in.size(); ++i) out[i] += gain * in[i];
}

Buffer crossfadeLoop(const Buffer& longer, std::size_t n) {
    // `longer` must hold at least `n` samples, or this unsigned subtraction wraps.
    const std::size_t overlap = std::min(longer.size() - n, n);
    Buffer loop(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < overlap; ++i) {
        const double angle = 0.5 * kPi * (static_cast<double>(i) + 0.5) / static_cast<double>(overlap);
        // The squares of the two weights add up to 1, which keeps the power of unrelated noise
        // even. The head starts almost wholly on `longer[n]`, the sample that follows the loop's
        // last one.
        loop[i] = longer[i] * pmath::sin(angle) + longer[n + i] * pmath::cos(angle);
    }
    return loop;
}

void foldTail(Buffer& b, std::size_t n) {
    // The modulo lets a tail longer than the loop wrap more than once: with n = 4, sample 9 lands
    // on 1.
    for (std::size_t i = n; i < b.size(); ++i) b[i % n] += b[i];
    b.resize(n);
}

void addLoopEcho(Buffer& b, std::size_t delay, std::initializer_list<double> gains) {
    // Repeats are taken from this copy, so an echo is not echoed again by the next gain.
    const Buffer dry = b;
    const std::size_t n = b.size();
    std::size_t offset = 0;
    for (double gain : gains) {
        offset += delay;
        for (std::size_t i = 0; i < n; ++i) b[(i + offset) % n] += gain * dry[i];
    }
}

}  // namespace dk::synth
