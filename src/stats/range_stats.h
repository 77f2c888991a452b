// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a range of symbols holds, for the listening lab: how often each
// symbol comes, how far the counts are from equal, its longest run and the
// pairs and triples that repeat most. Symbols are data bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sonorix {

struct ChiSquare {
    double chi2 = 0.0;
    std::int32_t df = 0;
    double p = 1.0;
    // Over the ten digits (a range of digits alone, a digit it lacks
    // counting 0), else over the distinct symbols of the range.
    bool overDigits = false;
};

struct SymbolRun {
    char symbol = 0;
    std::int64_t length = 0;
    std::int64_t position = 0;  // of its first symbol
};

// A pair or triple and how often it comes, overlapping ones counted each.
struct Gram {
    std::string symbols;
    std::int64_t count = 0;
    std::int64_t first = 0;  // the position of its first occurrence
};

struct RangeStats {
    std::int64_t size = 0;
    std::int64_t firstPosition = 1;
    std::array<std::int64_t, 256> counts{};  // by byte
    ChiSquare chi;
    SymbolRun longestRun;  // the first of several equally long
    std::vector<Gram> pairs;    // most repeated first; equal counts by first occurrence
    std::vector<Gram> triples;

    // The symbols the range holds, in byte order.
    std::vector<char> Symbols() const;
};

// The statistics of `symbols`, the first of which is at `firstPosition`;
// at most `grams` pairs and triples, only those that come more than once.
RangeStats ComputeStats(std::string_view symbols, std::int64_t firstPosition = 1, std::size_t grams = 5);

// Where `gram` next starts after `position`, wrapping to the range's start;
// -1 when it is not there. Positions as ComputeStats's.
std::int64_t NextOccurrence(std::string_view symbols, std::int64_t firstPosition, std::string_view gram,
                            std::int64_t position);

// The start of the run to visit after the one at `position`, runs of two
// or more taken longest first and, of equal length, in order; from a
// position where no run starts, the longest. -1 when no symbol repeats at
// once. Positions as ComputeStats's.
std::int64_t NextRunByLength(std::string_view symbols, std::int64_t firstPosition, std::int64_t position);

}  // namespace sonorix
