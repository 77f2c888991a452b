// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/probability.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sonorix {
namespace {

// Closed forms: Q(n, x) = e^-x Σ_{k<n} x^k/k! for whole n, and erfc plus a
// finite sum for half-whole n; the χ² rows are the printed tables'.
struct GammaCase {
    // In the χ² rows a is half the degrees of freedom and x half the statistic, so 9 degrees give
    // 4.5.
    double a;
    double x;
    double q;
    // Absolute, so it shrinks with the expected value: e^-20 is about 2e-9 and needs 1e-20. Zero
    // asks for exactly 1 at x = 0.
    double tolerance;
};

TEST(UpperGammaQ, MatchesKnownValues) {
    const GammaCase cases[] = {
        {1.0, 0.0, 1.0, 0.0},
        {1.0, 0.5, std::exp(-0.5), 1e-14},
        {1.0, 20.0, std::exp(-20.0), 1e-20},
        {0.5, 0.01, 0.8875370839817152, 1e-13},   // erfc(0.1)
        {0.5, 4.0, std::erfc(2.0), 1e-15},
        {3.0, 0.5, 0.9856123220330293, 1e-13},
        {10.0, 30.0, 7.121750862815577e-06, 1e-16},
        {100.0, 100.0, 0.48670120172085135, 1e-11},
        {4.5, 5.509 / 2, 0.7878745346324252, 1e-12},
        {4.5, 16.918978 / 2, 0.05, 1e-7},    // χ² 9 df at 5 %
        {4.5, 21.665994 / 2, 0.01, 1e-7},    // χ² 9 df at 1 %
        {0.5, 3.841459 / 2, 0.05, 1e-7},     // χ² 1 df at 5 %
        {2.5, 1000.0, 0.0, 1e-300},
    };
    for (const GammaCase& c : cases)
        EXPECT_NEAR(UpperGammaQ(c.a, c.x), c.q, c.tolerance) << "a " << c.a << " x " << c.x;
}

// The domain is a > 0 and x >= 0. isnan is needed because NaN compares unequal even to itself.
TEST(UpperGammaQ, OutsideItsDomainIsNotANumber) {
    EXPECT_TRUE(std::isnan(UpperGammaQ(0.0, 1.0)));
    EXPECT_TRUE(std::isnan(UpperGammaQ(-1.0, 1.0)));
    EXPECT_TRUE(std::isnan(UpperGammaQ(1.0, -0.5)));
    EXPECT_TRUE(std::isnan(UpperGammaQ(1.0, std::nan(""))));
}

TEST(UpperGammaQ, FallsAsXGrowsAcrossTheSwitchBetweenSeriesAndFraction) {
    for (const double a : {0.5, 4.5, 50.0}) {
        double previous = 1.0;
        // The range runs well past x = a for each a, up to 160 for a = 50.
        for (double x = 0.0; x < 3 * a + 10; x += 0.25) {
            const double q = UpperGammaQ(a, x);
            // The slack lets neighbouring values differ by rounding where the curve is flat.
            EXPECT_LE(q, previous + 1e-15) << "a " << a << " x " << x;
            EXPECT_GE(q, 0.0);
            previous = q;
        }
    }
}

TEST(ChiSquareP, NoDegreeOfFreedomLeavesNothingToTell) {
    EXPECT_EQ(ChiSquareP(12.0, 0), 1.0);
    // The same value as the table's row for a = 4.5 and x = 5.509 / 2.
    EXPECT_NEAR(ChiSquareP(5.509, 9), 0.7878745346324252, 1e-12);
}

struct BinomialCase {
    int right;
    int trials;
    double p;
};

TEST(BinomialAtLeastP, SumsTheUpperTail) {
    // Twelve fair coins have 4096 outcomes. For 6 or more, the middle 924 and half of the other
    // 3172 make 2510. More right than trials gives 0, and none required gives 1 even without
    // trials.
    const BinomialCase cases[] = {
        {9, 12, 299.0 / 4096.0},  // 220 + 66 + 12 + 1 ways
        {12, 12, 1.0 / 4096.0},
        {0, 12, 1.0},
        {6, 12, 2510.0 / 4096.0},
        {13, 12, 0.0},
        {0, 0, 1.0},
        {1, 1, 0.5},
        {60, 100, 0.028443966820490395},
    };
    for (const BinomialCase& c : cases)
        EXPECT_NEAR(BinomialAtLeastP(c.right, c.trials), c.p, 1e-12) << c.right << " of " << c.trials;
}

}  // namespace
}  // namespace sonorix
