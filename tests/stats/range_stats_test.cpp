// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/range_stats.h"

#include <gtest/gtest.h>

#include <string>

#include "data/data_text.h"

namespace sonorix {
namespace {

// Checks the statistics of a range of symbols: counts, chi-square, the longest run and the most
// frequent pairs and triples. ComputeStats takes the text, the position its first symbol has in
// the whole data, and a limit on the pairs and triples listed, so the positions expected here are
// offset by that second argument. Short strings pin down the rules one at a time, and a million
// digits of pi check them together. The last two tests cover the searches that step from one
// position to the next match or run.
TEST(ComputeStats, EmptyRangeHasNothingToCount) {
    const RangeStats r = ComputeStats("", 5);
    EXPECT_EQ(r.size, 0);
    EXPECT_TRUE(r.Symbols().empty());
    EXPECT_EQ(r.chi.df, 0);
    EXPECT_EQ(r.chi.p, 1.0);
    EXPECT_EQ(r.longestRun.length, 0);
    EXPECT_TRUE(r.pairs.empty());
    EXPECT_TRUE(r.triples.empty());
}

struct ChiCase {
    const char* text;
    bool overDigits;
    // One less than the number of categories: 9 over the ten digits, otherwise the distinct
    // symbols less one, so 0 for "zzzz".
    std::int32_t df;
    double chi2;
};

TEST(ComputeStats, ChiSquareIsOverTheTenDigitsOnlyWhenTheRangeHoldsDigitsAlone) {
    // In the first row the 0 gives (8 - 0.8)^2 / 0.8 = 64.8 and the nine absent digits 0.8 each,
    // 72 in all. In the third, 1.9 of each digit are expected; nine come twice and the 9 once.
    const ChiCase cases[] = {
        // Eight symbols over ten digits: two expected 0.8 each; 8 missing
        // digits count (0 - 0.8)^2 / 0.8 each.
        {"00000000", true, 9, 7.2 * 10.0},
        {"0123456789", true, 9, 0.0},
        {"0123456789012345678", true, 9, 9 * (0.1 * 0.1 / 1.9) + 0.9 * 0.9 / 1.9},
        {"aab", false, 1, (0.5 * 0.5 + 0.5 * 0.5) / 1.5},
        {"a1a1", false, 1, 0.0},
        {"zzzz", false, 0, 0.0},
    };
    for (const ChiCase& c : cases) {
        const RangeStats r = ComputeStats(c.text);
        EXPECT_EQ(r.chi.overDigits, c.overDigits) << c.text;
        EXPECT_EQ(r.chi.df, c.df) << c.text;
        EXPECT_NEAR(r.chi.chi2, c.chi2, 1e-9) << c.text;
    }
}

struct RunCase {
    const char* text;
    std::int64_t first;
    char symbol;
    std::int64_t length;
    // Where the run starts, counted from `first`: in "abbbbb" from 7 the b's start at 8.
    std::int64_t position;
};

TEST(ComputeStats, LongestRunIsTheFirstOfEquallyLongOnes) {
    const RunCase cases[] = {
        {"x", 1, 'x', 1, 1},
        {"abc", 10, 'a', 1, 10},
        {"abbbcccd", 1, 'b', 3, 2},
        {"abbcccddd", 1, 'c', 3, 4},
        {"aaaaab", 7, 'a', 5, 7},
        {"abbbbb", 7, 'b', 5, 8},
    };
    for (const RunCase& c : cases) {
        const SymbolRun run = ComputeStats(c.text, c.first).longestRun;
        EXPECT_EQ(run.symbol, c.symbol) << c.text;
        EXPECT_EQ(run.length, c.length) << c.text;
        EXPECT_EQ(run.position, c.position) << c.text;
    }
}

TEST(ComputeStats, PairsAndTriplesCountOverlapsAndOnlyThoseThatRepeat) {
    // The text covers positions 3 to 9: "aa" starts at 3, 4 and 5, and "ab" at 6 and 8.
    const RangeStats r = ComputeStats("aaaabab", 3, 5);
    // "ba" comes once and is left out.
    ASSERT_EQ(r.pairs.size(), 2u);
    EXPECT_EQ(r.pairs[0].symbols, "aa");
    EXPECT_EQ(r.pairs[0].count, 3);
    EXPECT_EQ(r.pairs[0].first, 3);
    EXPECT_EQ(r.pairs[1].symbols, "ab");
    EXPECT_EQ(r.pairs[1].count, 2);
    EXPECT_EQ(r.pairs[1].first, 6);
    ASSERT_EQ(r.triples.size(), 1u);
    EXPECT_EQ(r.triples[0].symbols, "aaa");
    EXPECT_EQ(r.triples[0].count, 2);
}

TEST(ComputeStats, ManyDistinctBytesCountTriplesAsFewDoAndKeepTheLimit) {
    // 200 distinct bytes take the hashed table; equal counts still come in
    // the order first seen.
    std::string text;
    for (int k = 0; k < 200; ++k) text += static_cast<char>(k + 40);
    // Doubling makes 198 triples come twice; the two that span the seam come once. All 198 tie, so
    // the limit of 4 keeps those starting at 1 to 4.
    text += text;
    const RangeStats r = ComputeStats(text, 1, 4);
    ASSERT_EQ(r.triples.size(), 4u);
    for (const Gram& g : r.triples) EXPECT_EQ(g.count, 2);
    EXPECT_EQ(r.triples[0].symbols, std::string("\x28\x29\x2a"));
    EXPECT_EQ(r.triples[0].first, 1);
    EXPECT_EQ(r.triples[3].first, 4);
    EXPECT_FALSE(r.chi.overDigits);
    EXPECT_EQ(r.chi.df, 199);
}

TEST(ComputeStats, AMillionDigitsOfPi) {
    std::string text;
    ASSERT_TRUE(LoadDataText(SONORIX_BUILD_DIR "/bin/pi.dat", text));
    ASSERT_GE(text.size(), 1000002u);
    // Skips the "3." in front, so the first decimal has position 3.
    const RangeStats r = ComputeStats(std::string_view(text).substr(2, 1000000), 3);
    const std::int64_t counts[] = {99959, 99758, 100026, 100229, 100230, 100359, 99548, 99800, 99985, 100106};
    for (int d = 0; d < 10; ++d) EXPECT_EQ(r.counts['0' + d], counts[d]) << d;
    EXPECT_TRUE(r.chi.overDigits);
    EXPECT_EQ(r.chi.df, 9);
    // With 100000 of each digit expected, the squared differences from the counts above sum to
    // 550908, and dividing by 100000 gives 5.50908.
    EXPECT_NEAR(r.chi.chi2, 5.50908, 1e-9);
    EXPECT_NEAR(r.chi.p, 0.7878, 1e-3);
    EXPECT_EQ(r.longestRun.symbol, '3');
    EXPECT_EQ(r.longestRun.length, 7);
    // The offset of 2 is included: the run starts at the 710100th decimal.
    EXPECT_EQ(r.longestRun.position, 710102);
    // No limit was passed, so this also pins the default of five.
    ASSERT_EQ(r.pairs.size(), 5u);
    EXPECT_EQ(r.pairs[0].symbols, "94");
    EXPECT_EQ(r.pairs[0].count, 10239);
    ASSERT_EQ(r.triples.size(), 5u);
    EXPECT_EQ(r.triples[0].symbols, "654");
    EXPECT_EQ(r.triples[0].count, 1092);
}

TEST(NextOccurrence, WrapsToTheStartAndMissesWhatIsNotThere) {
    // Positions 11..19 of "ab1ab2ab3".
    const std::string_view s = "ab1ab2ab3";
    // The search starts after the given position, so a match at 11 itself is passed over.
    EXPECT_EQ(NextOccurrence(s, 11, "ab", 11), 14);
    EXPECT_EQ(NextOccurrence(s, 11, "ab", 14), 17);
    EXPECT_EQ(NextOccurrence(s, 11, "ab", 17), 11);
    // A start outside the range, before or behind it, leads to the first match.
    EXPECT_EQ(NextOccurrence(s, 11, "ab", 2), 11);
    EXPECT_EQ(NextOccurrence(s, 11, "ab", 400), 11);
    EXPECT_EQ(NextOccurrence(s, 11, "zz", 11), -1);
    EXPECT_EQ(NextOccurrence(s, 11, "", 11), -1);
}

TEST(NextRunByLength, VisitsRunsLongestFirstAndComesRound) {
    // Positions 5..: runs "bb" at 6, "cccc" at 9, "dd" at 15.
    const std::string_view s = "abbacccceadd";
    // The order is 9, 6, 15 and round to 9 again. A position that starts no run, such as 5, 7
    // inside "bb" or 100, leads to the longest.
    struct Case {
        std::int64_t from;
        std::int64_t to;
    } cases[] = {{5, 9}, {9, 6}, {6, 15}, {15, 9}, {7, 9}, {100, 9}};
    for (const Case& c : cases) EXPECT_EQ(NextRunByLength(s, 5, c.from), c.to) << "from " << c.from;
    // Single symbols are no runs here, so a text without repeats has nothing to visit.
    EXPECT_EQ(NextRunByLength("abc", 1, 1), -1);
    EXPECT_EQ(NextRunByLength("", 1, 1), -1);
}

}  // namespace
}  // namespace sonorix
