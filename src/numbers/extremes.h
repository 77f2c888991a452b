// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a stretch of rows holds its lowest and its highest number.
#include <cstdint>
#include <vector>

namespace sonorix {

// Rows are 1-based; a stretch `first`..`last` is cut to the rows there are,
// and rows without a number (NaN) are passed over.
struct Extremes {
    std::int64_t lowestAt = -1;   // the first row of the lowest; -1 when no row has a number
    std::int64_t highestAt = -1;  // the first row of the highest
};
Extremes FindExtremes(const std::vector<double>& values, std::int64_t first, std::int64_t last);

enum class Extreme { Lowest, Highest };

// The next row after `after` that holds the stretch's lowest (or highest)
// number, wrapping round to the first: `after` itself when no other row
// holds it; the first such row when `after` lies outside the stretch; -1
// when no row has a number.
std::int64_t NextExtreme(const std::vector<double>& values, std::int64_t first, std::int64_t last, std::int64_t after,
                         Extreme which);

}  // namespace sonorix
