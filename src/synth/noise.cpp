// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/noise.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "synth/synth_basics.h"

namespace dk::synth {

// Draws all random targets from the seed up front, so lookups change no state and may come in any
// order.
Wander::Wander(std::uint64_t seed, double rate, double seconds) : m_rate(rate) {
    Rng rng(seed);
    // The 2 extra points close the last partial step: 1.5 s at rate 3 gives 4 + 2 = 6.
    m_points.resize(static_cast<std::size_t>(seconds * rate) + 2);
    for (double& p : m_points) p = rng.white();
}

double Wander::at(double t) const {
    const double x = std::max(0.0, t * m_rate);
    const auto i = static_cast<std::size_t>(x);
    if (i + 1 >= m_points.size()) return m_points.back();
    return m_points[i] + (m_points[i + 1] - m_points[i]) * smoothRise(x - std::floor(x));
}

}  // namespace dk::synth
