// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/clip.h"

#include <algorithm>
#include <limits>

#include "score/navigation.h"
#include "score/timeline.h"

namespace sonorix {

namespace {

// Measures a stretch of the data in playing time by resolving one position after another and
// adding up their microseconds. ClipFor and ClipBetween share this walk and differ in the test
// that lets it go on and in where it must end. ClipRange then hands a clip to a run by copying the
// parameters with the clip's ends, which are held at the 32-bit limits instead of wrapping around.
std::int32_t ClampPosition(std::int64_t p) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(p, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Walks from `first` while `more(position, msSoFar)` holds, to the data's end.
template <typename More>
std::optional<Clip> Walk(SetupLookup& lookup, const RunParameters& params, std::int64_t first, std::int64_t end,
                         const std::function<bool()>& cancelled, More more) {
    if (cancelled && cancelled()) return std::nullopt;
    Clip clip;
    clip.first = first;
    // A walk that takes no step leaves last at first - 1, which Empty() reads as no position.
    clip.last = first - 1;
    // Positions before the data take no time and sound nothing.
    std::int64_t p = std::max<std::int64_t>(first, 1);
    const std::int64_t stop = std::min<std::int64_t>(end, lookup.DataSize());
    std::int64_t us = 0;
    // The test sees the time before p, so the position that crosses the limit still belongs to the
    // clip: with positions of 400 ms and a limit of 1000, those starting at 0, 400 and 800 are
    // taken.
    for (; p <= stop && more(UsToMs(us)); ++p) {
        const std::int64_t walked = p - first;
        if (cancelled && walked > 0 && walked % Timeline::kAskEvery == 0 && cancelled()) return std::nullopt;
        us += ResolveEvent(lookup, params, p).TimeUs();
        clip.last = p;
    }
    clip.lengthMs = UsToMs(us);
    return clip;
}

}  // namespace

std::optional<Clip> ClipFor(SetupLookup& lookup, const RunParameters& params, std::int64_t first,
                            std::int64_t lengthMs, const std::function<bool()>& cancelled) {
    auto clip = Walk(lookup, params, first, std::numeric_limits<std::int64_t>::max(), cancelled,
                     [lengthMs](std::int64_t t) { return t < lengthMs; });
    // The last position may run past the limit (1200 ms in that case), so the length is cut back
    // to the 1000 asked for. A negative length becomes 0.
    if (clip) clip->lengthMs = std::min(clip->lengthMs, std::max<std::int64_t>(lengthMs, 0));
    return clip;
}

std::optional<Clip> ClipBetween(SetupLookup& lookup, const RunParameters& params, std::int64_t first,
                                std::int64_t last, const std::function<bool()>& cancelled) {
    return Walk(lookup, params, first, last, cancelled, [](std::int64_t) { return true; });
}

RunParameters ClipRange(const RunParameters& params, const Clip& clip) {
    RunParameters range = params;
    range.noteFrom = ClampPosition(clip.first);
    range.noteTo = ClampPosition(clip.last);
    return range;
}

std::string DescribeClip(const Clip& clip, const std::string& data, const std::string& settings) {
    std::string text = clip.Empty() ? "No positions" : "Positions " + FormatCount(clip.first) + "\u2013" + FormatCount(clip.last);
    text += " \u00b7 " + FormatClock(clip.lengthMs);
    if (!data.empty()) text += " \u00b7 " + data;
    if (!settings.empty()) text += " \u00b7 " + settings;
    return text;
}

}  // namespace sonorix
