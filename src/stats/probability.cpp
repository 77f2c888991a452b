// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/probability.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sonorix {

namespace {

constexpr int kMaxIterations = 1000;
constexpr double kEpsilon = 1e-15;
constexpr double kTiny = 1e-300;

// P(a, x) by its series, which converges fast below x = a + 1.
double LowerSeries(double a, double x) {
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < kMaxIterations; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * kEpsilon) break;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by its continued fraction (modified Lentz), for x >= a + 1.
double UpperFraction(double a, double x) {
    double b = x + 1.0 - a;
    double c = 1.0 / kTiny;
    double d = 1.0 / b;
    double h = d;
    for (int i = 1; i < kMaxIterations; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = b + an / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1.0 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1.0) < kEpsilon) break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

}  // namespace

double UpperGammaQ(double a, double x) {
    if (!(a > 0.0) || !(x >= 0.0) || std::isinf(a)) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0) return 1.0;
    if (std::isinf(x)) return 0.0;
    if (x < a + 1.0) return 1.0 - LowerSeries(a, x);
    return UpperFraction(a, x);
}

double ChiSquareP(double chi2, std::int32_t df) {
    if (df <= 0) return 1.0;
    return UpperGammaQ(df / 2.0, std::max(chi2, 0.0) / 2.0);
}

double BinomialAtLeastP(std::int32_t right, std::int32_t trials) {
    if (trials <= 0 || right <= 0) return 1.0;
    if (right > trials) return 0.0;
    // Summed in logs so that hundreds of trials do not overflow a binomial
    // coefficient.
    const double logHalfPower = trials * std::log(0.5);
    double sum = 0.0;
    for (std::int32_t k = right; k <= trials; ++k)
        sum += std::exp(std::lgamma(trials + 1.0) - std::lgamma(k + 1.0) - std::lgamma(trials - k + 1.0) + logHalfPower);
    return std::min(sum, 1.0);
}

}  // namespace sonorix
