// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tail probabilities the listening lab reports.
#include <cstdint>

namespace sonorix {

// Q(a, x) = Γ(a, x) / Γ(a), the regularized upper incomplete gamma
// function, for a > 0 and x >= 0; NaN outside that domain.
double UpperGammaQ(double a, double x);

// The chance of a χ² of at least `chi2` with `df` degrees of freedom;
// 1 when df is 0 (nothing could differ).
double ChiSquareP(double chi2, std::int32_t df);

// The chance of at least `right` of `trials` by guessing (p = 1/2): the
// one-sided binomial p-value. 1 for no trials.
double BinomialAtLeastP(std::int32_t right, std::int32_t trials);

}  // namespace sonorix
