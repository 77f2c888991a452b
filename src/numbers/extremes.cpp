// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/extremes.h"

#include <algorithm>
#include <cmath>

namespace sonorix {

namespace {

// Finds the first row of the lowest and the highest number in a stretch of 1-based rows, and steps
// from one row holding such a number to the next. Both searches clip the stretch through Cut
// first, so At is given only rows that exist. Nothing is kept between calls: NextExtreme scans the
// stretch anew each time.
struct Stretch {
    std::int64_t first;
    std::int64_t last;  // below first when empty
};

// With 5 values, 0..9 becomes 1..5, while 7..9 becomes 7..5, which the loop in FindExtremes passes
// over.
Stretch Cut(const std::vector<double>& values, std::int64_t first, std::int64_t last) {
    return {std::max<std::int64_t>(first, 1), std::min<std::int64_t>(last, static_cast<std::int64_t>(values.size()))};
}

double At(const std::vector<double>& values, std::int64_t row) { return values[static_cast<std::size_t>(row - 1)]; }

}  // namespace

Extremes FindExtremes(const std::vector<double>& values, std::int64_t first, std::int64_t last) {
    const Stretch s = Cut(values, first, last);
    Extremes out;
    for (std::int64_t row = s.first; row <= s.last; ++row) {
        const double v = At(values, row);
        if (std::isnan(v)) continue;
        // The test for -1 must come first, as At cannot read row -1. Strict comparison keeps the
        // earliest of equals: 3, 1, 1 gives lowestAt 2.
        if (out.lowestAt < 0 || v < At(values, out.lowestAt)) out.lowestAt = row;
        if (out.highestAt < 0 || v > At(values, out.highestAt)) out.highestAt = row;
    }
    return out;
}

std::int64_t NextExtreme(const std::vector<double>& values, std::int64_t first, std::int64_t last, std::int64_t after,
                         Extreme which) {
    const Extremes found = FindExtremes(values, first, last);
    const std::int64_t firstAt = which == Extreme::Lowest ? found.lowestAt : found.highestAt;
    if (firstAt < 0) return -1;
    const Stretch s = Cut(values, first, last);
    if (after < s.first || after > s.last) return firstAt;
    const double target = At(values, firstAt);
    // NaN equals nothing, so rows without a number drop out without a test.
    for (std::int64_t row = after + 1; row <= s.last; ++row)
        if (At(values, row) == target) return row;
    // Round again from the first: the earliest holds it, `after` at the latest.
    return firstAt;
}

}  // namespace sonorix
