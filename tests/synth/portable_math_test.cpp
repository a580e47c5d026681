// SPDX-License-Identifier: GPL-3.0-or-later
// The synthesiser's own sin, cos, exp, log and pow: close to the C library's everywhere the clips
// use them, right at the edges (zero, negative bases, huge and tiny results), and PowersOf gives
// the very bits pow gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "synth/noise.h"
#include "synth/portable_math.h"

namespace dk::synth {
namespace {

/// How many doubles lie between a and b (0 when equal).
double ulpsApart(double a, double b) {
    // Equal values leave early, which also covers two zeros and two equal infinities, where the
    // division below would give no number.
    if (a == b) return 0.0;
    // The unit is the gap from b to the next double away from zero; stepping towards 2b gives that
    // for negative b too. For b = 1 the gap is 2^-52, so a = 1 + 2^-51 is 2 apart.
    return std::abs(a - b) / std::abs(std::nextafter(b, 2.0 * b) - b);
}

struct Range {
    const char* name;
    std::function<double(double)> ours, reference;
    double low, high;
    double maxUlps;  ///< from the reference's result (pow's grow with |y log x|)
};

TEST(PortableMath, StaysWithinAFewUlpsOfTheCLibrary) {
    // The C library functions are wrapped in lambdas because std::sin and the others are
    // overloaded, and a bare name would not tell std::function which one to take.
    const Range ranges[] = {
        {"sin small", pmath::sin, [](double x) { return std::sin(x); }, -3.2, 3.2, 2},
        {"sin phase", pmath::sin, [](double x) { return std::sin(x); }, 0.0, 2.5e5, 4},
        {"cos small", pmath::cos, [](double x) { return std::cos(x); }, -3.2, 3.2, 2},
        {"cos phase", pmath::cos, [](double x) { return std::cos(x); }, -1e4, 1e4, 4},
        {"tan filter", pmath::tan, [](double x) { return std::tan(x); }, 0.0007, 1.414, 4},
        {"exp decay", pmath::exp, [](double x) { return std::exp(x); }, -80.0, 0.0, 3},
        {"exp wide", pmath::exp, [](double x) { return std::exp(x); }, -700.0, 700.0, 3},
        {"log unit", pmath::log, [](double x) { return std::log(x); }, 1e-16, 1.0, 2},
        {"log wide", pmath::log, [](double x) { return std::log(x); }, 1.0, 1e300, 2},
        {"log10", pmath::log10, [](double x) { return std::log10(x); }, 1e-6, 10.0, 3},
        {"pow 6^x", [](double x) { return pmath::pow(6.0, x); }, [](double x) { return std::pow(6.0, x); }, 0, 1, 4},
        {"pow 2^note", [](double x) { return pmath::pow(2.0, x); }, [](double x) { return std::pow(2.0, x); }, -6, 4, 6},
        {"pow x^1.7", [](double x) { return pmath::pow(x, 1.7); }, [](double x) { return std::pow(x, 1.7); }, 0.01, 40, 12},
        {"pow x^3", [](double x) { return pmath::pow(x, 3.0); }, [](double x) { return std::pow(x, 3.0); }, -1, 1, 3},
    };
    for (const Range& range : ranges) {
        // A new generator with the same seed for each range keeps its sample points independent of
        // the ranges before it, so adding or reordering rows does not change the others.
        Rng rng(7);
        double worst = 0.0, worstAt = 0.0;
        for (int i = 0; i < 20000; ++i) {
            // Samples are spread linearly, so on "log wide" nearly all of them are above 1e297;
            // arguments up to 1 are left to "log unit".
            const double x = range.low + (range.high - range.low) * rng.uniform();
            // The small-result rule below goes by this value whatever the function, so it also
            // applies to exp(-20), about 2e-9. A bound of 3 then means an absolute error of 3e-19.
            const double reference = range.reference(x);
            // Near a zero of sin or cos the result is tiny and its ulps are too: judge those
            // by the size of the argument instead.
            const double apart =
                std::abs(reference) < 1e-3 ? std::abs(range.ours(x) - reference) / 1e-19 : ulpsApart(range.ours(x), reference);
            if (apart > worst) worst = apart, worstAt = x;
        }
        // One check per range reports only its worst point instead of up to 20000 failures.
        EXPECT_LE(worst, range.maxUlps) << range.name << " at " << worstAt;
    }
}

TEST(PortableMath, EdgeValues) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string what;
        double got, want;
    };
    // The exp rows sit just past the limits of a double: results overflow above about 709.78 and
    // vanish below about -745.13, while -740 still gives a subnormal.
    const Case cases[] = {
        {"sin 0", pmath::sin(0.0), 0.0},
        {"cos 0", pmath::cos(0.0), 1.0},
        {"cos pi", pmath::cos(3.141592653589793), -1.0},
        {"exp 0", pmath::exp(0.0), 1.0},
        {"exp 1", pmath::exp(1.0), 2.718281828459045},
        {"exp overflows", pmath::exp(710.0), inf},
        {"exp underflows", pmath::exp(-746.0), 0.0},
        {"exp subnormal", pmath::exp(-740.0), std::exp(-740.0)},
        {"log 1", pmath::log(1.0), 0.0},
        {"log 0", pmath::log(0.0), -inf},
        {"log inf", pmath::log(inf), inf},
        {"log subnormal", pmath::log(1e-310), std::log(1e-310)},
        {"log10 1000", pmath::log10(1000.0), 3.0},
        {"pow x^0", pmath::pow(-5.0, 0.0), 1.0},
        {"pow 1^y", pmath::pow(1.0, 1e9), 1.0},
        {"pow negative base, even", pmath::pow(-0.5, 2.0), 0.25},
        {"pow negative base, odd", pmath::pow(-2.0, 3.0), -8.0},
        {"pow negative exponent", pmath::pow(2.0, -3.0), 0.125},
        {"pow 0^y", pmath::pow(0.0, 1.5), 0.0},
        {"pow 0^-y", pmath::pow(0.0, -1.5), inf},
        {"pow 10^(-20/20)", pmath::pow(10.0, -1.0), 0.1},
    };
    for (const Case& c : cases) {
        // Infinities need an exact comparison, as inf - inf is NaN and is within no tolerance. For
        // the rest the tolerance is relative, so a wanted 0 must be met exactly, and -8 within
        // 8e-15.
        if (std::isinf(c.want)) EXPECT_EQ(c.got, c.want) << c.what;
        else EXPECT_NEAR(c.got, c.want, std::abs(c.want) * 1e-15) << c.what;
    }
    // These stand apart from the table because NaN equals nothing, itself included.
    for (double nan : {pmath::log(-1.0), pmath::pow(-2.0, 0.5), pmath::sin(inf), pmath::cos(-inf), pmath::tan(inf),
                       pmath::exp(std::nan("")), pmath::sin(std::nan(""))})
        EXPECT_TRUE(std::isnan(nan));
}

TEST(PortableMath, PowersOfOneBaseAreExactlyPow) {
    for (double x : {0.0, 1e-9, 0.25, 0.5, 0.999, 1.0, 2.0, 12.0, -3.0}) {
        // One object serves all exponents of its base, so a result that depended on earlier calls
        // would show up here.
        const pmath::PowersOf powers(x);
        // Whole, half and negative exponents meet zero and negative bases, so some results are
        // infinite or NaN. NaN is turned into 0 on both sides to be comparable, as with -3 to the
        // power 0.5.
        for (double y : {0.0, 0.5, 1.0, 1.5, 2.0, 5.5, -1.0, -2.5, 70.0})
            EXPECT_EQ(std::isnan(powers.to(y)) ? 0.0 : powers.to(y), std::isnan(pmath::pow(x, y)) ? 0.0 : pmath::pow(x, y))
                << x << "^" << y;
    }
}

}  // namespace
}  // namespace dk::synth
