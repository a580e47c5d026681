// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A seedable random source, the same sequence on every platform for a seed.

#include <cstdint>

namespace dk {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed1234abcdULL) { reseed(seed); }
    void reseed(uint64_t seed) {
        m_state = seed ? seed : 0x9E3779B97F4A7C15ULL;
        next();
    }
    uint64_t next() {
        // splitmix64: small, fast, good enough for a game.
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    /// Uniform in [lo, hi], both bounds included.
    float range(float lo, float hi) {
        double u = static_cast<double>(next() >> 11) / static_cast<double>((1ULL << 53) - 1);
        return static_cast<float>(lo + (hi - lo) * u);
    }
    /// Uniform integer in [0, bound); 0 when bound <= 0.
    int below(int bound) {
        if (bound <= 0) return 0;
        return static_cast<int>(next() % static_cast<uint64_t>(bound));
    }

private:
    uint64_t m_state = 0;
};

}  // namespace dk
