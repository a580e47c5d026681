// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Randomness for the clips, all of it seeded: the same seed gives the same sound on every machine
// and in every build, and each clip seeds its own so it can be made alone.

#include <cstdint>
#include <vector>

namespace dk::synth {

/// SplitMix64.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  ///< [0, 1)
    double range(double low, double high) { return low + (high - low) * uniform(); }
    double white() { return 2.0 * uniform() - 1.0; }  ///< [-1, 1)

private:
    std::uint64_t m_state;
};

/// Smooth random wandering in [-1, 1]: a fresh random target `rate` times a second, joined by
/// half-cosine curves. Gives a stream or a simmering pot its slow unevenness.
class Wander {
public:
    Wander(std::uint64_t seed, double rate, double seconds);
    double at(double t) const;

private:
    double m_rate;
    std::vector<double> m_points;
};

}  // namespace dk::synth
