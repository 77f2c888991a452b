// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/timeline.h"

#include <algorithm>

namespace sonorix {

// The question is asked at a block's start, where the loop already stops.
static_assert(Timeline::kAskEvery % Timeline::kBlock == 0);

Timeline::Timeline(Unresolved, SetupLookup& lookup, const RunParameters& params, std::int64_t first,
                   std::int64_t last)
    : lookup_(&lookup), params_(params), first_(first), last_(std::max(last, first - 1)),
      resolvedFrom_(std::max<std::int64_t>(first, 1)) {}

Timeline::Timeline(SetupLookup& lookup, const RunParameters& params, std::int64_t first, std::int64_t last)
    : Timeline(Unresolved{}, lookup, params, first, last) {
    Resolve(nullptr);
}

std::optional<Timeline> Timeline::Build(SetupLookup& lookup, const RunParameters& params, std::int64_t first,
                                        std::int64_t last, const std::function<bool()>& cancelled) {
    Timeline timeline(Unresolved{}, lookup, params, first, last);
    if (!timeline.Resolve(cancelled ? &cancelled : nullptr)) return std::nullopt;
    return timeline;
}

bool Timeline::Resolve(const std::function<bool()>* cancelled) {
    if (cancelled && (*cancelled)()) return false;
    std::int64_t t = 0;
    for (std::int64_t p = resolvedFrom_; p <= last_; ++p) {
        const std::int64_t offset = p - resolvedFrom_;
        if (offset % kBlock == 0) {
            if (cancelled && offset > 0 && offset % kAskEvery == 0 && (*cancelled)()) return false;
            blockStarts_.push_back(t);
            blockNotes_.push_back({-1, -1, -1});
        }
        const NoteEvent e = ResolveEvent(*lookup_, params_, p);
        if (e.HasNote() && e.note >= 0 && e.note <= 127) {
            Notes& n = blockNotes_.back();
            const auto note = static_cast<std::int16_t>(e.note);
            if (n.low < 0) {
                n = {note, note, static_cast<std::int16_t>(std::clamp(e.instrument, -1, 32767))};
            } else {
                n.low = std::min(n.low, note);
                n.high = std::max(n.high, note);
            }
            lowNote_ = lowNote_ < 0 ? note : std::min<std::int32_t>(lowNote_, note);
            highNote_ = std::max<std::int32_t>(highNote_, note);
        }
        t += e.TimeUs();
    }
    total_ = t;
    return true;
}

Timeline::Block Timeline::BlockAt(std::size_t k) const {
    const Notes& n = blockNotes_[k];
    return {UsToMs(blockStarts_[k]), n.low, n.high, n.instrument};
}

std::int64_t Timeline::TimeOf(std::int64_t position) const {
    return ResolveEvent(*lookup_, params_, position).TimeUs();
}

std::int64_t Timeline::StartUs(std::int64_t position) const {
    if (position <= resolvedFrom_ || position < first_) return 0;
    if (position > last_) return total_;
    const std::int64_t offset = position - resolvedFrom_;
    const std::int64_t block = offset / kBlock;
    std::int64_t t = blockStarts_[static_cast<std::size_t>(block)];
    for (std::int64_t p = resolvedFrom_ + block * kBlock; p < position; ++p) t += TimeOf(p);
    return t;
}

std::int64_t Timeline::PositionAt(std::int64_t ms) const {
    if (last_ < first_) return first_;
    if (ms < 0 || blockStarts_.empty()) return first_;
    if (ms >= TotalMs()) return last_;
    // The last block starting at or before ms; a block of silent positions
    // shares its start with the next, so scanning on finds the sounding one.
    const auto it = std::upper_bound(blockStarts_.begin(), blockStarts_.end(), ms,
                                     [](std::int64_t at, std::int64_t us) { return at < UsToMs(us); });
    const auto block = static_cast<std::int64_t>(it - blockStarts_.begin()) - 1;
    std::int64_t t = blockStarts_[static_cast<std::size_t>(block)];
    for (std::int64_t p = resolvedFrom_ + block * kBlock; p <= last_; ++p) {
        t += TimeOf(p);
        if (UsToMs(t) > ms) return p;
    }
    return last_;
}

}  // namespace sonorix
