// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/portable_math.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace dk::synth::pmath {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// pi/2 in pieces of 33 bits: n * piece is exact for |n| < 2^20, so x - n pi/2 loses nothing
// to rounding until the last piece.
constexpr double kPio2Pieces[] = {0x1.921fb54400000p+0, 0x1.0b4611a600000p-34, 0x1.3198a2e000000p-69, 0x1.b839a252049c1p-104};
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// ln 2 in two pieces; k * kLn2Hi is exact for every exponent k a double has.
constexpr double kLn2Hi = 0x1.62e42fee00000p-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
// ln2 / 32 likewise, for exp.
constexpr double kLn2Over32Hi = 0x1.62e42fee00000p-6;
constexpr double kLn2Over32Lo = 0x1.a39ef35793c76p-38;
constexpr double k32OverLn2 = 0x1.71547652b82fep+5;
constexpr double kInvLn10 = 0x1.bcb7b1526e50ep-2;

std::uint64_t bitsOf(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

double fromBits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

/// x rounded to the nearest integer, ties to even, for |x| < 2^51: adding and taking away
/// 1.5 * 2^52 leaves no bits below the point. (std::nearbyint is the same, but a slow call
/// into the C library on plain x86-64.)
double roundToInt(double x) {
    constexpr double kShift = 0x1.8p52;
    return (x + kShift) - kShift;
}

/// 2^k for a k where it is a normal double.
double twoTo(int k) { return fromBits(static_cast<std::uint64_t>(k + 1023) << 52); }

/// c[0] + c[1] x + c[2] x^2 + ... in Estrin's order (pairs, then pairs of pairs): the terms
/// are worked out side by side instead of in one long chain of dependent steps as by Horner.
template <std::size_t N> double poly(double x, const double (&c)[N]) {
    if constexpr (N == 1) {
        return c[0];
    } else {
        constexpr std::size_t kHalf = (N + 1) / 2;
        double pairs[kHalf];
        for (std::size_t i = 0; i < N / 2; ++i) pairs[i] = c[2 * i] + c[2 * i + 1] * x;
        if constexpr (N % 2 == 1) pairs[kHalf - 1] = c[N - 1];
        return poly(x * x, pairs);
    }
}

// Taylor series; the terms left out are below 1e-19 on |r| <= pi/4 (sin, cos), |r| <= ln2 / 64
// (exp), |s| < 0.172 (log).
constexpr double kSinTerms[] = {-1.0 / 6.0,
                                1.0 / 120.0,
                                -1.0 / 5040.0,
                                1.0 / 362880.0,
                                -1.0 / 39916800.0,
                                1.0 / 6227020800.0,
                                -1.0 / 1307674368000.0,
                                1.0 / 355687428096000.0,
                                -1.0 / 121645100408832000.0};
constexpr double kCosTerms[] = {-0.5,
                                1.0 / 24.0,
                                -1.0 / 720.0,
                                1.0 / 40320.0,
                                -1.0 / 3628800.0,
                                1.0 / 479001600.0,
                                -1.0 / 87178291200.0,
                                1.0 / 20922789888000.0,
                                -1.0 / 6402373705728000.0,
                                1.0 / 2432902008176640000.0};
constexpr double kExpTerms[] = {1.0, 1.0, 1.0 / 2.0, 1.0 / 6.0, 1.0 / 24.0, 1.0 / 120.0, 1.0 / 720.0, 1.0 / 5040.0};
// 2^(j/32), j = 0..31, each the double nearest the true value.
constexpr double kTwoToJ32[] = {
    0x1.0000000000000p+0, 0x1.059b0d3158574p+0, 0x1.0b5586cf9890fp+0, 0x1.11301d0125b51p+0, 0x1.172b83c7d517bp+0, 0x1.1d4873168b9aap+0,
    0x1.2387a6e756238p+0, 0x1.29e9df51fdee1p+0, 0x1.306fe0a31b715p+0, 0x1.371a7373aa9cbp+0, 0x1.3dea64c123422p+0, 0x1.44e086061892dp+0,
    0x1.4bfdad5362a27p+0, 0x1.5342b569d4f82p+0, 0x1.5ab07dd485429p+0, 0x1.6247eb03a5585p+0, 0x1.6a09e667f3bcdp+0, 0x1.71f75e8ec5f74p+0,
    0x1.7a11473eb0187p+0, 0x1.82589994cce13p+0, 0x1.8ace5422aa0dbp+0, 0x1.93737b0cdc5e5p+0, 0x1.9c49182a3f090p+0, 0x1.a5503b23e255dp+0,
    0x1.ae89f995ad3adp+0, 0x1.b7f76f2fb5e47p+0, 0x1.c199bdd85529cp+0, 0x1.cb720dcef9069p+0, 0x1.d5818dcfba487p+0, 0x1.dfc97337b9b5fp+0,
    0x1.ea4afa2a490dap+0, 0x1.f50765b6e4540p+0,
};
// atanh s = s + s^3/3 + s^5/5 + ...
constexpr double kAtanhTerms[] = {1.0 / 3.0,  1.0 / 5.0,  1.0 / 7.0,  1.0 / 9.0,  1.0 / 11.0, 1.0 / 13.0,
                                  1.0 / 15.0, 1.0 / 17.0, 1.0 / 19.0, 1.0 / 21.0, 1.0 / 23.0};

double sinKernel(double r) {
    const double z = r * r;
    return r + r * z * poly(z, kSinTerms);
}

double cosKernel(double r) { return 1.0 + r * r * poly(r * r, kCosTerms); }

/// x = n pi/2 + r with |r| about pi/4 at most; returns n mod 4. |x| below 2^50.
int reduce(double x, double& r) {
    const double n = roundToInt(x * kTwoOverPi);
    r = x;
    for (double piece : kPio2Pieces) r -= n * piece;
    return static_cast<int>(static_cast<std::int64_t>(n) & 3);
}

}  // namespace

double sin(double x) {
    if (!(std::abs(x) < 0x1p50)) return kNaN;
    double r;
    switch (reduce(x, r)) {
        case 0:
            return sinKernel(r);
        case 1:
            return cosKernel(r);
        case 2:
            return -sinKernel(r);
        default:
            return -cosKernel(r);
    }
}

double cos(double x) {
    if (!(std::abs(x) < 0x1p50)) return kNaN;
    double r;
    switch (reduce(x, r)) {
        case 0:
            return cosKernel(r);
        case 1:
            return -sinKernel(r);
        case 2:
            return -cosKernel(r);
        default:
            return sinKernel(r);
    }
}

double tan(double x) {
    if (!(std::abs(x) < 0x1p50)) return kNaN;
    double r;
    const int quarter = reduce(x, r);
    const double s = sinKernel(r), c = cosKernel(r);
    return quarter % 2 == 0 ? s / c : -c / s;
}

double exp(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.78) return kInf;
    if (x < -745.2) return 0.0;
    // x = (32 e + j) ln2/32 + r, |r| <= ln2/64; e^x = 2^e 2^(j/32) e^r.
    const double k = roundToInt(x * k32OverLn2);
    const double r = (x - k * kLn2Over32Hi) - k * kLn2Over32Lo;
    const auto ki = static_cast<std::int64_t>(k);
    const int j = static_cast<int>(ki & 31);
    const int e = static_cast<int>((ki - j) / 32);
    const double p = kTwoToJ32[j] * poly(r, kExpTerms);
    if (e < -1021) return p * twoTo(e + 600) * twoTo(-600);  // the result is subnormal
    if (e > 1023) return p * twoTo(e - 1) * 2.0;
    return p * twoTo(e);
}

double log(double x) {
    if (std::isnan(x) || x < 0.0) return kNaN;
    if (x == 0.0) return -kInf;
    if (x == kInf) return x;
    int e = 0;
    if (x < 0x1p-1022) {  // subnormal: make it normal first
        x *= 0x1p54;
        e = -54;
    }
    // x = m 2^e with m in [sqrt(1/2), sqrt(2)).
    const std::uint64_t bits = bitsOf(x);
    e += static_cast<int>(bits >> 52) - 1023;
    double m = fromBits((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
    if (m > 1.4142135623730951) {
        m *= 0.5;
        ++e;
    }
    // log m = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.172: the odd series of atanh.
    const double f = m - 1.0;  // exact
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double logM = 2.0 * s + 2.0 * s * z * poly(z, kAtanhTerms);
    return e * kLn2Hi + (logM + e * kLn2Lo);
}

double log10(double x) { return log(x) * kInvLn10; }

namespace {

/// pow(x, y), with log x from `logOfX` when it is needed.
template <class LogOfX> double power(double x, double y, LogOfX&& logOfX) {
    if (y == 0.0 || x == 1.0) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    if (std::abs(y) <= 64.0 && y == roundToInt(y)) {
        auto n = static_cast<unsigned>(std::abs(y));
        double result = 1.0, square = x;
        for (; n != 0; n >>= 1) {
            if (n & 1u) result *= square;
            square *= square;
        }
        return y < 0.0 ? 1.0 / result : result;
    }
    if (x < 0.0) return kNaN;
    if (x == 0.0) return y > 0.0 ? 0.0 : kInf;
    return exp(y * logOfX());
}

}  // namespace

double pow(double x, double y) {
    return power(x, y, [x] { return log(x); });
}

PowersOf::PowersOf(double x) : m_x(x), m_log(x > 0.0 ? log(x) : kNaN) {}

double PowersOf::to(double y) const {
    return power(m_x, y, [this] { return m_log; });
}

}  // namespace dk::synth::pmath
