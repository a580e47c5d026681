// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// sin, cos, tan, exp, log, log10 and pow that give the same bits on every machine and in every
// build. The C libraries' versions differ in the last bit now and then (the desktop's and the
// browser build's do), and a clip's seeded noise events follow from them, so one differing bit
// can move a whole pour of sugar grains. These are made only of +, -, *, / and exact steps
// (rounding to an integer, taking a double apart), which IEEE 754 fixes to the bit.
//
// Accurate to a few units in the last place: sin, cos and tan while |x| < 8e5 (far past any
// phase a clip reaches; less accurate beyond, NaN from 2^50 on), pow while the result is not far
// out of [1e-300, 1e300].

namespace dk::synth::pmath {

double sin(double x);
double cos(double x);
double tan(double x);
double exp(double x);
/// Natural logarithm; NaN below 0, -inf at 0.
double log(double x);
double log10(double x);
/// Integral exponents up to 64 by repeated multiplying (so negative bases work); otherwise
/// exp(y log x), NaN for a negative base.
double pow(double x, double y);

/// Many powers of one number, its logarithm taken once: to(y) is exactly pow(x, y).
class PowersOf {
public:
    explicit PowersOf(double x);
    double to(double y) const;

private:
    double m_x;
    double m_log;
};

}  // namespace dk::synth::pmath
