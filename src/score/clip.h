// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clip: a stretch of Play's time from a first position, for a length or
// up to a last position. Its positions sound exactly as in the whole range
// (the position rule does not look at the range's end), so every output
// makes a clip by running its usual work over the clip's positions.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "mapping/map_symbol.h"
#include "score/note_event.h"

namespace sonorix {

// The fade at a clip's end, so that a note cut short does not click.
inline constexpr std::int64_t kClipFadeMs = 2000;

struct Clip {
    std::int64_t first = 1;
    std::int64_t last = 0;      // first - 1 when the clip holds no position
    std::int64_t lengthMs = 0;  // of Play's time, at most the positions' own
    bool Empty() const { return last < first || lengthMs <= 0; }
    bool operator==(const Clip&) const = default;
};

// The positions from `first` whose start lies before `lengthMs` on Play's
// timeline. Runs past the range's "Note to" when it must, up to the end of
// the data; a clip longer than what is left there ends with the data.
// `cancelled` (may be empty) is asked every Timeline::kAskEvery positions;
// nullopt once it answers true.
std::optional<Clip> ClipFor(SetupLookup& lookup, const RunParameters& params, std::int64_t first,
                            std::int64_t lengthMs, const std::function<bool()>& cancelled = {});

// first..last (last clamped to the data), as long as Play takes for them.
std::optional<Clip> ClipBetween(SetupLookup& lookup, const RunParameters& params, std::int64_t first,
                                std::int64_t last, const std::function<bool()>& cancelled = {});

// `params` with its note range narrowed (or widened) to the clip's.
RunParameters ClipRange(const RunParameters& params, const Clip& clip);

// "Positions 764–1,003 · 1:00.000 · pi.dat · blues.314": what a clip of
// `data` (a file name) under `settings` (may be empty) makes.
std::string DescribeClip(const Clip& clip, const std::string& data, const std::string& settings);

}  // namespace sonorix
