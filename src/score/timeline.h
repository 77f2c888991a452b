// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When each position of a range starts, as Play times it: the sum of the
// times of the positions before it (a position without a note takes none).
// Keeps one start per block of positions, so a million-position range costs
// a few kilobytes; a start inside a block is summed from its block's start.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "score/note_event.h"

namespace sonorix {

class Timeline {
public:
    // Resolves every position of first..last once; an empty range when
    // last < first. The lookup must stay unchanged while the timeline is
    // used: starts inside a block are resolved again from it.
    Timeline(SetupLookup& lookup, const RunParameters& params, std::int64_t first, std::int64_t last);
    explicit Timeline(Score& score) : Timeline(score, score.Range(), score.First(), score.Last()) {}

    // As the constructors, for a caller that may be told to stop: asks
    // `cancelled` before the first position and every kAskEvery positions
    // after it, so that a million-position range stops within milliseconds;
    // nullopt once it answers true.
    static constexpr std::int64_t kAskEvery = 4096;
    static std::optional<Timeline> Build(SetupLookup& lookup, const RunParameters& params, std::int64_t first,
                                         std::int64_t last, const std::function<bool()>& cancelled);
    static std::optional<Timeline> Build(Score& score, const std::function<bool()>& cancelled) {
        return Build(score, score.Range(), score.First(), score.Last(), cancelled);
    }

    std::int64_t First() const { return first_; }
    std::int64_t Last() const { return last_; }
    // The start of `position` in ms; before First it is 0, after Last the
    // end of the range.
    std::int64_t StartMs(std::int64_t position) const { return UsToMs(StartUs(position)); }
    std::int64_t StartUs(std::int64_t position) const;
    std::int64_t TotalMs() const { return UsToMs(total_); }
    // The position sounding at `ms`: the first whose end lies after it;
    // Last() when none does, First() before the start.
    std::int64_t PositionAt(std::int64_t ms) const;

    // Positions are kept in blocks of kBlock from the first in the data.
    static constexpr std::int64_t kBlock = 64;
    // The notes a block sounds, for drawing a long range without resolving it.
    struct Block {
        std::int64_t startMs = 0;
        std::int16_t lowNote = -1;  // -1: the block sounds no note 0..127
        std::int16_t highNote = -1;
        std::int16_t instrument = -1;  // of its first sounding note
    };
    std::size_t BlockCount() const { return blockStarts_.size(); }
    Block BlockAt(std::size_t k) const;
    // The lowest and highest note the range sounds; -1 when none.
    std::int32_t LowNote() const { return lowNote_; }
    std::int32_t HighNote() const { return highNote_; }

private:
    struct Unresolved {};
    Timeline(Unresolved, SetupLookup& lookup, const RunParameters& params, std::int64_t first, std::int64_t last);
    // False when `cancelled` (may be null) answered true.
    bool Resolve(const std::function<bool()>* cancelled);
    std::int64_t TimeOf(std::int64_t position) const;  // microseconds

    SetupLookup* lookup_;
    RunParameters params_;
    std::int64_t first_;
    std::int64_t last_;
    std::int64_t resolvedFrom_;  // positions below 1 lie outside the data and take no time
    std::vector<std::int64_t> blockStarts_;  // start of resolvedFrom_ + k * kBlock, in microseconds
    struct Notes {
        std::int16_t low, high, instrument;
    };
    std::vector<Notes> blockNotes_;
    std::int64_t total_ = 0;  // microseconds
    std::int32_t lowNote_ = -1;
    std::int32_t highNote_ = -1;
};

}  // namespace sonorix
