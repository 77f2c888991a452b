// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Note values typed into a duration table or the duration constant:
// "1" (a whole note), "1/2" .. "1/64", dotted ("3/8" or "1/4."), triplets
// ("1/12", "1/6") or a decimal part of a whole ("0.125").
#include <cstdint>
#include <optional>
#include <string_view>

namespace sonorix {

// Ticks of a quarter note wherever note values are counted in ticks.
inline constexpr std::int64_t kTicksPerQuarter = 480;

// The length of `text` in whole notes; nullopt when it is no note value
// (empty, zero, negative, a zero denominator, more than 64 wholes, or
// anything after the number but dots). Blanks at either end are allowed.
std::optional<double> ReadNoteValue(std::string_view text);

// `wholes` in ticks of kTicksPerQuarter, to the nearest tick.
std::int64_t NoteValueTicks(double wholes);

}  // namespace sonorix
