// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapping/note_value.h"

#include <charconv>
#include <cmath>

namespace sonorix {

namespace {

// Reads a typed note length, as a decimal or a fraction of a whole note, and converts such a
// length to ticks. ReadNoteValue trims blanks and looks for a slash: without one ReadDecimal takes
// the text, otherwise two whole numbers are divided and trailing dots lengthen the result. Both
// paths meet in one range check, so a value it returns is above 0 and at most 64.
constexpr double kMostWholes = 64.0;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A plain decimal: digits with at most one point, no sign, no exponent.
std::optional<double> ReadDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int points = 0;
    for (const char c : text) {
        if (c == '.') {
            ++points;
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // A lone point passes the loop but holds no digit.
    if (points > 1 || text == ".") return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ReadNoteValue(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    const auto slash = text.find('/');
    double wholes = 0;
    if (slash == std::string_view::npos) {
        const std::optional<double> d = ReadDecimal(text);
        if (!d) return std::nullopt;
        wholes = *d;
    } else {
        // Dots after a fraction lengthen it: each by half the one before.
        std::string_view below = text.substr(slash + 1);
        int dots = 0;
        while (!below.empty() && below.back() == '.') {
            below.remove_suffix(1);
            ++dots;
        }
        if (dots > 2) return std::nullopt;
        const std::string_view above = text.substr(0, slash);
        std::int64_t num = 0, den = 0;
        const auto a = std::from_chars(above.data(), above.data() + above.size(), num);
        const auto b = std::from_chars(below.data(), below.data() + below.size(), den);
        // Each number must fill its side of the slash, so a blank beside it, as in "1 / 4", is
        // refused; from_chars takes a minus, hence the sign checks.
        if (above.empty() || below.empty() || a.ec != std::errc() || a.ptr != above.data() + above.size() ||
            b.ec != std::errc() || b.ptr != below.data() + below.size() || num <= 0 || den <= 0)
            return std::nullopt;
        wholes = static_cast<double>(num) / static_cast<double>(den);
        double add = wholes;
        // "1/4.." gives 0.25 + 0.125 + 0.0625 = 0.4375.
        for (int d = 0; d < dots; ++d) wholes += (add /= 2);
    }
    if (!(wholes > 0) || wholes > kMostWholes || !std::isfinite(wholes)) return std::nullopt;
    return wholes;
}

// A whole note is four quarters, so 0.25 gives kTicksPerQuarter; llround takes the nearest tick.
std::int64_t NoteValueTicks(double wholes) { return std::llround(wholes * 4.0 * kTicksPerQuarter); }

}  // namespace sonorix
