// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/bands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "common/error.h"

namespace sonorix {
namespace {

// Checks how a column of numbers is cut into bands and written as one symbol a row. Rules builds
// the settings, Make calls MakeBands and turns a thrown Error into text, and ExpectBands compares
// BandOf with the expected band value by value. The cases hold to one convention: a band owns its
// lower edge, the top band also owns the maximum, values outside a typed range go to the end
// bands, and NaN stands for a row without a number, which has band -1.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// An end left out stays unset, so MakeBands takes it from the column. The fields not set here keep
// their defaults.
NumberRules Rules(int bands, BandScale scale, std::optional<double> min = {}, std::optional<double> max = {}) {
    NumberRules r;
    r.bands = bands;
    r.scale = scale;
    r.min = min;
    r.max = max;
    return r;
}

// MakeBands' bands, or the text of the error it threw.
struct Made {
    std::optional<Bands> bands;
    std::string error;
};

// Catches Error alone; another exception type escapes and fails the test that called this.
Made Make(const std::vector<double>& values, const NumberRules& rules) {
    try {
        return {MakeBands(values, rules), {}};
    } catch (const Error& e) {
        return {std::nullopt, e.what()};
    }
}

struct EdgeCase {
    double value;
    int band;
};

// Every value against bands made from a column holding `column` and them.
void ExpectBands(const std::vector<double>& column, const NumberRules& rules, const std::vector<EdgeCase>& cases) {
    const Made made = Make(column, rules);
    // In a helper, ASSERT_TRUE returns from the helper and not from the test, so the test's next
    // ExpectBands still runs.
    ASSERT_TRUE(made.bands) << made.error;
    for (const EdgeCase& c : cases) EXPECT_EQ(made.bands->BandOf(c.value), c.band) << c.value;
}

TEST(Bands, MinimumIsInBandZeroAndMaximumInTheTopBand) {
    // The range 3 to 13 in ten bands gives a width of 1: 7 is 4 above the minimum and lands in
    // band 4. Dividing 13 the same way would give 10, one past the top, so the maximum is held in
    // band 9.
    ExpectBands({3, 7, 13}, Rules(10, BandScale::Linear),
                {{3, 0}, {13, 9}, {7, 4}, {4, 1}, {3.999, 0}, {12.999, 9}, {kNone, -1}});
}

TEST(Bands, AValueOnAnEdgeBelongsToTheBandAbove) {
    // Thirds are not exact in binary: the edge decides, not the division.
    const Made made = Make({0, 1}, Rules(3, BandScale::Linear));
    ASSERT_TRUE(made.bands);
    // Edges 1 and 2 are the inner ones, near 1/3 and 2/3; edges 0 and 3 are the ends of the range
    // and have no band on their other side.
    for (int k = 1; k < 3; ++k) {
        const double edge = made.bands->Edge(k);
        EXPECT_EQ(made.bands->BandOf(edge), k) << edge;
        // nextafter towards 0 gives the largest double below the edge, so a lookup that is off by
        // a single rounding step fails here.
        EXPECT_EQ(made.bands->BandOf(std::nextafter(edge, 0.0)), k - 1) << edge;
    }
    // In doubles 0.3 / 0.1 comes out just under 3 and 0.7 / 0.1 just under 7, so a plain division
    // rounded down would put these values one band too low.
    ExpectBands({0, 1}, Rules(10, BandScale::Linear), {{0.1, 1}, {0.3, 3}, {0.7, 7}, {0.9, 9}});
}

TEST(Bands, ValuesOutsideATypedRangeGoToTheEndBands) {
    ExpectBands({-50, 5, 50}, Rules(10, BandScale::Linear, 0.0, 10.0),
                {{-50, 0}, {-0.001, 0}, {0, 0}, {5, 5}, {10, 9}, {50, 9}});
    // One end typed, the other the column's own.
    ExpectBands({2, 4}, Rules(4, BandScale::Linear, std::nullopt, 10.0), {{2, 0}, {4, 1}, {10, 3}});
}

TEST(Bands, LogarithmicBandsHaveEqualRatios) {
    // From 1 to 1000 in three bands the ratio is 10, which puts the inner edges at 10 and 100.
    ExpectBands({1, 1000}, Rules(3, BandScale::Log), {{1, 0}, {9.99, 0}, {10, 1}, {100, 2}, {1000, 2}});
    // Below a typed minimum, zero and negatives included.
    ExpectBands({-5, 0, 50}, Rules(2, BandScale::Log, 1.0, 100.0), {{-5, 0}, {0, 0}, {10, 1}, {5000, 1}});
}

TEST(Bands, RefusedRulesSayWhy) {
    struct Case {
        std::vector<double> column;
        NumberRules rules;
        std::string error;
    };
    // Rows in the messages count from 1 and include rows without a number: with NaN in row 1, the
    // 0 is reported as row 2. An end taken from the column appears in the message like a typed
    // one, as the 1 against a typed maximum of 0.5.
    const Case cases[] = {
        {{4, -1, 5}, Rules(10, BandScale::Log),
         "Logarithmic bands need numbers above 0, but row 2 holds -1; type a minimum above 0 to put such rows in "
         "the lowest band"},
        {{kNone, 0, 5}, Rules(10, BandScale::Log), "Logarithmic bands need numbers above 0, but row 2 holds 0; "
                                                   "type a minimum above 0 to put such rows in the lowest band"},
        {{1, 5}, Rules(10, BandScale::Log, 0.0, 10.0), "Logarithmic bands need a minimum above 0, not 0"},
        {{1, 5}, Rules(10, BandScale::Linear, 5.0, 5.0), "The minimum (5) must be below the maximum (5)"},
        {{1, 5}, Rules(10, BandScale::Linear, std::nullopt, 0.5), "The minimum (1) must be below the maximum (0.5)"},
        {{1, 5}, Rules(1, BandScale::Linear), "The number of bands must be from 2 to 62, not 1"},
        {{1, 5}, Rules(63, BandScale::Linear), "The number of bands must be from 2 to 62, not 63"},
        {{kNone, kNone}, Rules(10, BandScale::Linear), "The column holds no numbers"},
        {{}, Rules(10, BandScale::Linear), "The column holds no numbers"},
    };
    for (const Case& c : cases) {
        const Made made = Make(c.column, c.rules);
        EXPECT_FALSE(made.bands);
        EXPECT_EQ(made.error, c.error);
    }
}

TEST(Bands, AColumnOfOneValueIsAllBandZero) {
    // Equal ends are refused when typed, but a column whose own minimum and maximum meet is
    // accepted. The row without a number becomes a blank, so the text keeps one symbol a row.
    const Made made = Make({7, 7, kNone}, Rules(10, BandScale::Linear));
    ASSERT_TRUE(made.bands);
    EXPECT_EQ(BandText({7, 7, kNone}, *made.bands), "00 ");
}

TEST(Bands, TheWidestRangeDoesNotOverflow) {
    const double big = std::numeric_limits<double>::max();
    // The distance from -big to big is twice the largest double and would be infinite if
    // subtracted directly. The middle edge must also come out as exactly 0, since 0 belongs to
    // band 5 and -1 to band 4.
    ExpectBands({-big, big}, Rules(10, BandScale::Linear), {{-big, 0}, {0, 5}, {big, 9}, {-1, 4}});
}

TEST(Bands, SymbolsRunThroughDigitsAndBothCases) {
    EXPECT_EQ(BandSymbol(0), '0');
    EXPECT_EQ(BandSymbol(9), '9');
    EXPECT_EQ(BandSymbol(10), 'a');
    EXPECT_EQ(BandSymbol(35), 'z');
    EXPECT_EQ(BandSymbol(36), 'A');
    EXPECT_EQ(BandSymbol(61), 'Z');
    std::vector<double> ramp;
    for (int i = 0; i < kMaxBands; ++i) ramp.push_back(i);
    // A typed range of 0 to 62 makes the bands 1 wide, so the number i sits on the lower edge of
    // band i and the ramp spells out the whole symbol set in order.
    const Made made = Make(ramp, Rules(kMaxBands, BandScale::Linear, 0.0, double(kMaxBands)));
    ASSERT_TRUE(made.bands);
    const std::string text = BandText(ramp, *made.bands);
    EXPECT_EQ(text, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(BandSymbols(kMaxBands), text);
    EXPECT_EQ(BandSymbols(12), "0123456789ab");
}

TEST(Bands, APowerOfTheRatioAsWrittenIsOnItsLogEdge) {
    const std::vector<double> powers{1, 10, 100, 1000, 10000, 100000};
    // The ratio is 10, so 10 to 10000 are the inner edges and 100000 is the maximum, which shares
    // band 4 with 10000. Logarithms and powers can round to either side of such an edge; the exact
    // power must still open its band.
    const Made made = Make(powers, Rules(5, BandScale::Log));
    ASSERT_TRUE(made.bands) << made.error;
    EXPECT_EQ(BandText(powers, *made.bands), "012344");
    // Just below an edge stays below it.
    EXPECT_EQ(made.bands->BandOf(std::nextafter(1000.0, 0.0)), 2);
    const std::vector<double> halves{0.5, 1, 2, 4, 8};
    const Made two = Make(halves, Rules(4, BandScale::Log));
    ASSERT_TRUE(two.bands) << two.error;
    EXPECT_EQ(BandText(halves, *two.bands), "01233");
}

// The text has the fewest digits that read back as the same double, hence 17 of them for 0.1 +
// 0.2. Whole numbers such as 100000 stay in plain digits even where an exponent would be shorter.
TEST(FormatNumber, IsShortestAndExact) {
    EXPECT_EQ(FormatNumber(23.4), "23.4");
    EXPECT_EQ(FormatNumber(-7), "-7");
    EXPECT_EQ(FormatNumber(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(FormatNumber(1e21), "1e+21");
    EXPECT_EQ(FormatNumber(100000), "100000");
    EXPECT_EQ(FormatNumber(-2.5e6), "-2500000");
    EXPECT_EQ(FormatNumber(1e-7), "1e-07");
    EXPECT_EQ(FormatNumber(0), "0");
}

}  // namespace
}  // namespace sonorix
