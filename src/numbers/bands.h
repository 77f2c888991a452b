// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers cut into bands of equal width (or equal ratio), one symbol per
// band: 0-9, then a-z, then A-Z.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sonorix {

enum class BandScale { Linear, Log };

inline constexpr int kMinBands = 2;
inline constexpr int kMaxBands = 62;
inline constexpr int kDefaultBands = 10;

// What turns a column into symbols; a *.314 file may keep it.
struct NumberRules {
    std::string column;  // a header name or a 1-based number; empty: the first column of numbers
    int bands = kDefaultBands;
    BandScale scale = BandScale::Linear;
    std::optional<double> min;  // none: the column's own minimum
    std::optional<double> max;  // none: the column's own maximum

    bool operator==(const NumberRules&) const = default;
};

// The symbol of band 0..61.
char BandSymbol(int band);

// The symbols of `count` bands, lowest first: "0123456789" for ten.
std::string BandSymbols(int count);

// The symbol of a row without a number.
inline constexpr char kNoNumberSymbol = ' ';

class Bands {
public:
    // The bands over [low, high]; low < high, and low > 0 when logarithmic.
    Bands(int count, BandScale scale, double low, double high);

    // A value on an edge belongs to the band above it, the top edge to the
    // top band; values outside the range go to the end bands.
    int BandOf(double value) const;
    // The lower edge of band k (k == count: the top of the range).
    double Edge(int k) const;
    int Count() const { return count_; }
    double Low() const { return low_; }
    double High() const { return high_; }

private:
    double Position(double value) const;

    int count_;
    BandScale scale_;
    double low_, high_;
    bool flat_ = false;
};

// The bands `rules` ask for over `values` (NaN where a row holds no
// number). Throws sonorix::Error saying why there can be none.
Bands MakeBands(const std::vector<double>& values, const NumberRules& rules);

// One symbol per value: its band's, or a space for NaN.
std::string BandText(const std::vector<double>& values, const Bands& bands);

// The shortest text that reads back as the same double.
std::string FormatNumber(double value);

}  // namespace sonorix
