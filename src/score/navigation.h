// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving through a data text: finding symbols, and the words and clock
// times that tell a user where a run is.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "score/note_event.h"

namespace sonorix {

struct FindHit {
    std::int64_t position = 0;  // where the symbols start, 1-based
    bool wrapped = false;       // found only by starting again at the beginning
};

// The next occurrence of `symbols` (data bytes) starting after position
// `after`, or from the beginning when there is none after it. Nothing for
// an empty string or one not in the data.
std::optional<FindHit> FindSymbols(std::string_view data, std::string_view symbols, std::int64_t after);

// What a screen reader says of a position: "Position 764, symbol 9, E5,
// 0 Acoustic Grand Piano, 250 ms, volume 127", or "..., no note".
std::string DescribeEvent(const NoteEvent& event);

// 190500 -> "3:10.500"; an hour or more -> "69:26:40.250".
std::string FormatClock(std::int64_t ms);

// 1000004 -> "1,000,004".
std::string FormatCount(std::int64_t n);

}  // namespace sonorix
