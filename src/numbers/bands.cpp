// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/bands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/error.h"

namespace sonorix {

// Sorts numbers into bands of one range and writes each number as its band's symbol. MakeBands
// checks the rules, settles the range and builds a Bands; BandText then asks BandOf for the band
// of each value and BandSymbol for its character. BandOf estimates with Position and corrects
// against Edge, so those two must keep to the same scale.
char BandSymbol(int band) {
    if (band < 10) return static_cast<char>('0' + band);
    if (band < 36) return static_cast<char>('a' + band - 10);
    return static_cast<char>('A' + band - 36);
}

std::string BandSymbols(int count) {
    std::string symbols;
    for (int band = 0; band < std::clamp(count, 0, kMaxBands); ++band) symbols += BandSymbol(band);
    return symbols;
}

// The count is clamped to at least 2, so the divisions by count_ never meet zero.
Bands::Bands(int count, BandScale scale, double low, double high)
    : count_(std::clamp(count, kMinBands, kMaxBands)), scale_(scale), low_(low), high_(high) {
    // A column of one value has no width: every row is in the lowest band.
    flat_ = !(low_ < high_) || (scale_ == BandScale::Log && !(low_ > 0));
}

double Bands::Position(double value) const {
    // Halved first so that the widest ranges of doubles do not overflow.
    if (scale_ == BandScale::Log) return (std::log(value) - std::log(low_)) / (std::log(high_) - std::log(low_));
    return (value / 2 - low_ / 2) / (high_ / 2 - low_ / 2);
}

namespace {

// A power computes an edge a hair off the number a user would write for
// it (100000^0.2 is 10.000000000000002): the edge is that number, so a
// value on it, as written, is in the band above.
double AsWritten(double edge) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", edge);
    const double written = std::strtod(text, nullptr);
    return std::abs(written - edge) <= std::abs(edge) * 1e-14 ? written : edge;
}

}  // namespace

double Bands::Edge(int k) const {
    if (k <= 0) return low_;
    if (k >= count_) return high_;
    const double f = static_cast<double>(k) / count_;
    if (scale_ == BandScale::Log) return AsWritten(low_ * std::pow(high_ / low_, f));
    return low_ * (1 - f) + high_ * f;
}

int Bands::BandOf(double value) const {
    if (std::isnan(value)) return -1;
    // This comes before the test against high_, so that a flat range answers band 0 and not the
    // top band.
    if (flat_ || value <= low_) return 0;
    if (value >= high_) return count_ - 1;
    const double p = Position(value) * count_;
    // Clamped before the cast, since converting a double outside the range of int is undefined. A
    // position that is not finite starts at band 0 and the loops below climb from there.
    int band = std::isfinite(p) ? static_cast<int>(std::clamp(std::floor(p), 0.0, double(count_ - 1))) : 0;
    // The edges decide, not the rounding of the division: a value shown as
    // an edge is in the band above it.
    while (band + 1 < count_ && value >= Edge(band + 1)) ++band;
    while (band > 0 && value < Edge(band)) --band;
    return band;
}

Bands MakeBands(const std::vector<double>& values, const NumberRules& rules) {
    if (rules.bands < kMinBands || rules.bands > kMaxBands)
        throw Error("The number of bands must be from 2 to 62, not " + std::to_string(rules.bands));
    std::optional<double> lowest, highest;
    std::size_t firstNotPositive = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        if (std::isnan(v)) continue;
        if (!lowest || v < *lowest) lowest = v;
        if (!highest || v > *highest) highest = v;
        if (v <= 0 && firstNotPositive == 0) firstNotPositive = i + 1;
    }
    if (!lowest) throw Error("The column holds no numbers");
    const double low = rules.min.value_or(*lowest);
    const double high = rules.max.value_or(*highest);
    if ((rules.min || rules.max) && !(low < high))
        throw Error("The minimum (" + FormatNumber(low) + ") must be below the maximum (" + FormatNumber(high) + ")");
    if (rules.scale == BandScale::Log && !(low > 0)) {
        if (rules.min)
            throw Error("Logarithmic bands need a minimum above 0, not " + FormatNumber(low));
        throw Error("Logarithmic bands need numbers above 0, but row " + std::to_string(firstNotPositive) + " holds " +
                    FormatNumber(values[firstNotPositive - 1]) +
                    "; type a minimum above 0 to put such rows in the lowest band");
    }
    return Bands(rules.bands, rules.scale, low, high);
}

std::string BandText(const std::vector<double>& values, const Bands& bands) {
    // Starts as all spaces, so a row for which BandOf gives -1 needs no write.
    std::string text(values.size(), kNoNumberSymbol);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int band = bands.BandOf(values[i]);
        if (band >= 0) text[i] = BandSymbol(band);
    }
    return text;
}

std::string FormatNumber(double value) {
    char buffer[32];
    // Plain digits where a file would write them so (100000, not 1e+05);
    // an exponent only for the very large and the very small.
    const double magnitude = std::abs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e16);
    const auto [end, ec] = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                                 : std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace sonorix
