// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/extremes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace sonorix {
namespace {

// Checks the search for the lowest and highest rows within a range, and the step from one tied row
// to the next. Rows count from 1, both ends of the range belong to it, and -1 means that no row
// qualifies. FindExtremes gives the first of equal rows; NextExtreme takes a position and goes on
// to the next equal row, returning to the first after the last. NaN marks a row without a number,
// which both pass over.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FindExtremes, GivesTheFirstRowOfTheLowestAndOfTheHighest) {
    struct Case {
        std::string what;
        std::vector<double> values;
        std::int64_t first, last;
        std::int64_t lowestAt, highestAt;
    };
    // In the case of the range's own extremes, rows 2 to 4 hold 5, 3 and 4, so the answers are
    // rows 3 and 2; the lower -1 in row 5 lies outside. Row numbers in the answers count from the
    // start of the values, not from the start of the range.
    const Case cases[] = {
        {"plain", {3, 1, 4, 1, 5, 9, 2, 6}, 1, 8, 2, 6},
        {"ties: the first of each", {5, 2, 7, 2, 7}, 1, 5, 2, 3},
        {"one row", {4, 8, 1}, 2, 2, 2, 2},
        {"all equal", {6, 6, 6}, 1, 3, 1, 1},
        {"the range's own extremes, not the file's", {0, 5, 3, 4, -1}, 2, 4, 3, 2},
        {"the range's first and last rows count", {9, 1, 3, 5, 0}, 2, 4, 2, 4},
        {"a range past the rows is cut", {2, 1, 3}, 0, 40, 2, 3},
        {"rows without a number are passed over", {kNone, 4, kNone, 2, kNone}, 1, 5, 4, 2},
        {"no number at all", {kNone, kNone}, 1, 2, -1, -1},
        {"no rows", {}, 1, 10, -1, -1},
        {"an empty range", {1, 2, 3}, 3, 2, -1, -1},
        {"a range wholly past the rows", {1, 2, 3}, 5, 9, -1, -1},
        {"negatives and zeros", {0.0, -0.5, -0.0, 0.25}, 1, 4, 2, 4},
        {"infinities are numbers", {1, -kInf, kInf, 2}, 1, 4, 2, 3},
    };
    for (const Case& c : cases) {
        const Extremes e = FindExtremes(c.values, c.first, c.last);
        EXPECT_EQ(e.lowestAt, c.lowestAt) << c.what;
        EXPECT_EQ(e.highestAt, c.highestAt) << c.what;
    }
}

TEST(NextExtreme, GoesOnToTheNextEqualOneAndWrapsRound) {
    struct Case {
        std::string what;
        std::vector<double> values;
        // The search starts behind the position given in after, so a row already reached is not
        // returned again unless the search wraps round to it.
        std::int64_t first, last, after;
        Extreme which;
        std::int64_t expected;
    };
    // The lowest value 1 stands in rows 1, 3 and 6, the highest value 9 in rows 2, 5 and 7. With
    // the range 2 to 5 just row 3 remains among the lowest, so going on from 3 returns 3.
    const std::vector<double> ties{1, 9, 1, 5, 9, 1, 9};
    const Case cases[] = {
        {"before any position: the first lowest", ties, 1, 7, 0, Extreme::Lowest, 1},
        {"from the first lowest to the next", ties, 1, 7, 1, Extreme::Lowest, 3},
        {"from between two", ties, 1, 7, 4, Extreme::Lowest, 6},
        {"from the last lowest round to the first", ties, 1, 7, 6, Extreme::Lowest, 1},
        {"from past the last lowest round to the first", ties, 1, 7, 7, Extreme::Lowest, 1},
        {"highest likewise", ties, 1, 7, 2, Extreme::Highest, 5},
        {"highest from the last row round", ties, 1, 7, 7, Extreme::Highest, 2},
        {"a position outside the range: its first", ties, 2, 5, 6, Extreme::Highest, 2},
        {"a position before the range: its first", ties, 3, 7, 1, Extreme::Lowest, 3},
        {"ties outside the range are not reached", ties, 2, 5, 3, Extreme::Lowest, 3},
        {"the only one stays where it is", {4, 2, 8}, 1, 3, 3, Extreme::Highest, 3},
        {"the range's last row wraps to its first", {7, 3, 5, 3}, 2, 4, 4, Extreme::Lowest, 2},
        {"over rows without a number", {kNone, 2, kNone, 2}, 1, 4, 2, Extreme::Lowest, 4},
        {"from a row without a number", {kNone, 2, kNone, 2}, 1, 4, 3, Extreme::Lowest, 4},
        {"no number in the range", {kNone, kNone, 3}, 1, 2, 1, Extreme::Lowest, -1},
        {"an empty range", {1, 2}, 2, 1, 1, Extreme::Highest, -1},
        {"no rows", {}, 1, 5, 0, Extreme::Highest, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(NextExtreme(c.values, c.first, c.last, c.after, c.which), c.expected) << c.what;
}

TEST(NextExtreme, PressedAgainVisitsEveryTieOnceARound) {
    std::vector<double> values(1000, 0.5);
    const std::vector<std::int64_t> lows{17, 400, 401, 999};
    // Rows count from 1 and the vector from 0.
    for (const std::int64_t row : lows) values[static_cast<std::size_t>(row - 1)] = -2.0;
    // 0 lies before the first row, so the first press finds the first tie.
    std::int64_t at = 0;
    std::vector<std::int64_t> visited;
    // Each answer is the position for the next press. Eight presses over four ties make two full
    // rounds, which shows that the wrap skips and repeats nothing.
    for (int press = 0; press < 8; ++press) visited.push_back(at = NextExtreme(values, 1, 1000, at, Extreme::Lowest));
    EXPECT_EQ(visited, (std::vector<std::int64_t>{17, 400, 401, 999, 17, 400, 401, 999}));
}

}  // namespace
}  // namespace sonorix
