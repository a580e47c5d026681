// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// State-variable filter (topology-preserving form): stays smooth when its cutoff moves every
// sample, which the sweeps of the clips do. bandpass() is scaled to a peak gain of 1.

#include <algorithm>
#include <cmath>

#include "synth/portable_math.h"
#include "synth/synth_basics.h"

namespace dk::synth {

class Svf {
public:
    double lowpass(double x, double cutoff, double q) { return process(x, cutoff, q).low; }
    double highpass(double x, double cutoff, double q) { return process(x, cutoff, q).high; }
    double bandpass(double x, double cutoff, double q) { return process(x, cutoff, q).band / q; }

private:
    struct Out {
        double low, band, high;
    };
    Out process(double x, double cutoff, double q) {
        if (cutoff != m_cutoff) {  // most filters keep one cutoff: the tangent once, not every sample
            m_cutoff = cutoff;
            m_g = pmath::tan(kPi * std::clamp(cutoff, 10.0, 0.45 * kRate) / kRate);
        }
        const double g = m_g;
        const double k = 1.0 / std::max(q, 0.1);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - m_ic2;
        const double v1 = a1 * m_ic1 + a2 * v3;
        const double v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
        m_ic1 = 2.0 * v1 - m_ic1;
        m_ic2 = 2.0 * v2 - m_ic2;
        return {v2, v1, x - k * v1 - v2};
    }
    double m_ic1 = 0.0;
    double m_ic2 = 0.0;
    double m_cutoff = -1.0;  ///< the cutoff m_g is for (none yet)
    double m_g = 0.0;
};

}  // namespace dk::synth
