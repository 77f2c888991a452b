// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/voices.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace sonorix {

// Builds one Score for each voice taken from a setup and works out when the voices sound together.
// VoiceScores keeps the scores, and the merge, the timelines and the clips borrow them from it, so
// it must outlive a VoiceMerge or Timeline made from it. Times are summed in microseconds from a
// voice's first position, turned into milliseconds and added to the voice's heard delay.
// Throughout, k counts the voices taken, while IndexOf(k) gives the place in the setup. A clip can
// go back into a setup through ClipSetup.
VoiceScores::VoiceScores(std::string_view dataText, const Setup& setup, std::optional<std::size_t> only)
    : VoiceScores(SharedData{dataText, setup.sharedRows, nullptr, setup.numbersFile, setup.sourceFolder, nullptr}, setup,
                  only) {}

VoiceScores::VoiceScores(const SharedData& shared, const Setup& setup, std::optional<std::size_t> only)
    : several_(setup.voices.size() > 1), dataSize_(static_cast<std::int32_t>(shared.text.size())), time_(setup.time) {
    // Checked first, because the index is used on setup.voices unchecked further down.
    if (only && *only >= setup.voices.size()) throw std::out_of_range("no such voice");
    const std::vector<std::size_t> taken = only ? std::vector<std::size_t>{*only} : SoundingVoices(setup);
    voices_.reserve(taken.size());
    // The columns of every voice that reads one, in one pass over the file.
    std::vector<std::size_t> columns;
    // Where voice k's column stands in `columns`, empty for a voice that reads none. If the first
    // and third of three voices read columns 5 and 7, `columns` is {5, 7} and the slots are 0,
    // empty, 1.
    std::vector<std::optional<std::size_t>> slot(taken.size());
    for (std::size_t k = 0; k < taken.size(); ++k) {
        if (const auto column = SourceColumn(shared, setup, taken[k])) {
            slot[k] = columns.size();
            columns.push_back(*column);
        }
    }
    std::vector<NumberColumn> read;
    // Columns already in memory are used when they cover the whole list; if one is missing, the
    // list is read from the file instead. The slots count on `read` having the order of `columns`.
    if (shared.columns && std::all_of(columns.begin(), columns.end(),
                                      [&](std::size_t c) { return shared.columns->contains(c); })) {
        for (const std::size_t c : columns) read.push_back(shared.columns->at(c));
    } else if (columns.size() > 1) {
        // A single column is not read here: `read` stays empty and ResolveSource gets a null
        // column for that voice.
        read = shared.numbers->ReadColumns(columns);
    }
    for (std::size_t k = 0; k < taken.size(); ++k) {
        const std::size_t index = taken[k];
        const VoiceSetup& voice = setup.voices[index];
        VoiceText text = ResolveSource(shared, setup, index, slot[k] && !read.empty() ? &read[*slot[k]] : nullptr);
        auto score = std::make_unique<Score>(text.text, voice, VoiceTimeOf(setup.time, voice), text.rows);
        // Taken before the unique_ptr is moved into the same list, since the move leaves `score`
        // null.
        Score* borrowed = score.get();
        voices_.push_back({index, voice, std::move(score), borrowed, std::move(text)});
    }
}

std::string VoiceScores::ValueText(std::size_t k, std::int64_t position) const {
    const VoiceText& t = voices_[k].text;
    return t.values ? RowNumberText(*t.values, position) : std::string();
}

std::vector<std::string> VoiceScores::Problems() const {
    std::vector<std::string> out;
    for (const Voice& v : voices_)
        if (!v.text.problem.empty()) out.push_back(v.text.problem);
    return out;
}

// Wraps a score that belongs to the caller: `owned` stays null, so destroying this object leaves
// the score alone.
VoiceScores::VoiceScores(Score& score) : dataSize_(score.DataSize()) {
    time_.speed = score.Time().speed;
    // A tempo of 0 or less leaves the default tempo of MusicalTime in place.
    if (score.Time().tempo > 0) time_.tempo = score.Time().tempo;
    VoiceSetup voice;
    voice.range = score.Range();
    VoiceText text;
    text.rows = score.Rows();
    voices_.push_back({0, voice, nullptr, &score, std::move(text)});
}

// Loads the first event of each voice. From here on, a head whose position is not past `last`
// holds that position's event and start, and Next relies on this.
VoiceMerge::VoiceMerge(VoiceScores& voices) : voices_(voices) {
    heads_.resize(voices.Count());
    for (std::size_t k = 0; k < heads_.size(); ++k) {
        Score& score = voices.ScoreOf(k);
        heads_[k].position = score.First();
        heads_[k].last = score.Last();
        heads_[k].next.voice = voices.IndexOf(k);
        heads_[k].delayMs = voices.DelayOf(k);
        heads_[k].playedUs = 0;
        heads_[k].next.startMs = heads_[k].delayMs;
        Load(k);
    }
}

// A finished voice keeps its old event and adds nothing to the count; Next tells it by its
// position being past `last`.
void VoiceMerge::Load(std::size_t k) {
    Head& h = heads_[k];
    if (h.position > h.last) return;
    h.next.event = voices_.ScoreOf(k).Resolve(h.position);
    ++resolved_;
}

// Picks the earliest head, hands out its event and moves that one voice on by a position. The
// other heads stay loaded, so a call resolves at most one position.
bool VoiceMerge::Next(VoiceEvent& out) {
    std::size_t best = heads_.size();
    for (std::size_t k = 0; k < heads_.size(); ++k) {
        if (heads_[k].position > heads_[k].last) continue;
        // Voices are in the setup's order, so the first of equal starts wins.
        if (best == heads_.size() || heads_[k].next.startMs < heads_[best].next.startMs) best = k;
    }
    if (best == heads_.size()) return false;
    Head& h = heads_[best];
    out = h.next;
    h.playedUs += out.event.TimeUs();
    // The start comes from the microsecond sum, not from adding up converted times, so rounding
    // does not pile up: three times of 400 µs count as 1200 µs. playedUs must therefore be raised
    // before this line.
    h.next.startMs = h.delayMs + UsToMs(h.playedUs);
    ++h.position;
    Load(best);
    return true;
}

// The timelines keep pointers to the scores in `voices` and resolve from them again later. One
// cancelled voice drops the timelines already built.
std::optional<std::vector<Timeline>> VoiceTimelines(VoiceScores& voices, const std::function<bool()>& cancelled) {
    std::vector<Timeline> timelines;
    timelines.reserve(voices.Count());
    for (std::size_t k = 0; k < voices.Count(); ++k) {
        std::optional<Timeline> t = Timeline::Build(voices.ScoreOf(k), cancelled);
        if (!t) return std::nullopt;
        timelines.push_back(std::move(*t));
    }
    return timelines;
}

// The timelines must be in the order of k. Delays of 0 and 2000 ms with times of 3000 and 1500 ms
// end at 3000 and 3500, so the result is 3500.
std::int64_t VoicesEndMs(const VoiceScores& voices, const std::vector<Timeline>& timelines) {
    std::int64_t end = 0;
    for (std::size_t k = 0; k < timelines.size(); ++k) {
        if (timelines[k].TotalMs() == 0) continue;
        end = std::max(end, voices.DelayOf(k) + timelines[k].TotalMs());
    }
    return end;
}

// Measures rather than calculates: endAt builds the voices anew at a speed and walks their ranges
// in full. The proportional speed is tried first because it may spare the search with its many
// such walks.
std::optional<double> SpeedForLength(std::string_view dataText, const Setup& setup, std::int64_t lengthMs,
                                     std::optional<std::size_t> only) {
    // The end at a speed in hundredths of a percent; it never grows with the speed.
    const auto endAt = [&](std::int64_t hundredths) {
        Setup at = setup;
        at.time.speed = static_cast<double>(hundredths) / 100.0;
        VoiceScores voices(dataText, at, only);
        // Without a cancel function VoiceTimelines has no way to return nullopt, so the result can
        // be dereferenced.
        return VoicesEndMs(voices, *VoiceTimelines(voices));
    };
    const auto slowest = static_cast<std::int64_t>(kMinSpeed * 100), fastest = static_cast<std::int64_t>(kMaxSpeed * 100);
    const std::int64_t normalEnd = endAt(10000);
    // Also keeps the division below from dividing by 0.
    if (normalEnd == 0 || lengthMs <= 0) return std::nullopt;
    // The speed that scales the end exactly, when rounding lets it.
    const std::int64_t ideal = std::llround(static_cast<double>(normalEnd) * 10000.0 / static_cast<double>(lengthMs));
    // With an end of 60000 ms at normal speed and 50000 asked, ideal is 60000 * 10000 / 50000 =
    // 12000, which is 120.00 %.
    if (ideal >= slowest && ideal <= fastest && std::llabs(endAt(ideal) - lengthMs) <= kFitSlackMs)
        return static_cast<double>(ideal) / 100.0;
    if (lengthMs > endAt(slowest) + kFitSlackMs || lengthMs < endAt(fastest) - kFitSlackMs) return std::nullopt;
    // The slowest speed that ends by lengthMs, then whichever of it and the
    // one just slower ends nearer.
    std::int64_t lo = slowest, hi = fastest;
    // hi is either the fastest speed or one known to end by lengthMs. mid rounds down and so stays
    // below hi, which makes the range shrink in each round.
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (endAt(mid) <= lengthMs) hi = mid; else lo = mid + 1;
    }
    std::int64_t best = lo;
    // On a tie the faster speed stays. The first test keeps best - 1 from dropping below the
    // slowest speed.
    if (best > slowest && std::llabs(endAt(best - 1) - lengthMs) < std::llabs(endAt(best) - lengthMs)) --best;
    // Neighbouring speeds can both miss: a run of 600000 ms at 100.00 % ends about 60 ms sooner at
    // 100.01 %, far more than the slack.
    if (std::llabs(endAt(best) - lengthMs) > kFitSlackMs) return std::nullopt;
    return static_cast<double>(best) / 100.0;
}

bool VoicesClip::Empty() const {
    return lengthMs <= 0 || std::all_of(voices.begin(), voices.end(), [](const Voice& v) { return v.clip.Empty(); });
}

namespace {

// The positions of a voice whose start, its timeline beginning at `startMs`
// from `first`, lies in fromMs .. fromMs + lengthMs (end excluded).
std::optional<VoicesClip::Voice> VoiceWindow(Score& score, std::int64_t first, std::int64_t startMs,
                                             std::int64_t fromMs, std::int64_t lengthMs,
                                             const std::function<bool()>& cancelled) {
    // A negative length counts as 0, so the window does not end before it begins.
    const std::int64_t endMs = fromMs + std::max<std::int64_t>(lengthMs, 0);
    const std::int64_t dataSize = score.DataSize();
    std::int64_t walked = 0;
    // The count runs on through both loops below, so the question comes after a fixed number of
    // positions whichever loop is walking.
    const auto ask = [&] { return cancelled && ++walked % Timeline::kAskEvery == 0 && cancelled(); };
    std::int64_t p = first, played = 0;
    const auto t = [&] { return startMs + UsToMs(played); };
    // A position already under way at fromMs is skipped, not cut. With positions of 300 ms from 0
    // and fromMs 500, those at 0 and 300 are passed over and the voice enters at 600, a delay of
    // 100.
    for (; p <= dataSize && t() < fromMs; ++p) {
        if (ask()) return std::nullopt;
        played += score.Resolve(p).TimeUs();
    }
    VoicesClip::Voice v;
    v.clip.first = p;
    // One below first means no position yet; the loop below moves it up with each position taken.
    v.clip.last = p - 1;
    v.delayMs = t() - fromMs;
    const std::int64_t entry = t();
    for (; p <= dataSize && t() < endMs; ++p) {
        if (ask()) return std::nullopt;
        played += score.Resolve(p).TimeUs();
        v.clip.last = p;
    }
    // The last position may sound past the window, but the length is cut at its end. Entering at
    // 600 with the window ending at 1000, positions at 600 and 900 run to 1200, and the length is
    // 400.
    v.clip.lengthMs = std::min(t(), endMs) - entry;
    return v;
}

// Voice k's clip as ClipFor or ClipBetween makes it, and the others over
// its stretch of time.
template <typename Own>
std::optional<VoicesClip> ClipAround(VoiceScores& voices, std::size_t anchor, std::int64_t first, Own own,
                                     const std::function<bool()>& cancelled) {
    if (cancelled && cancelled()) return std::nullopt;
    Score& score = voices.ScoreOf(anchor);
    // When `first` starts on the anchor's timeline.
    std::int64_t playedUs = 0;
    for (std::int64_t p = std::max<std::int64_t>(score.First(), 1); p < first && p <= score.DataSize(); ++p) {
        if (cancelled && (p - score.First()) % Timeline::kAskEvery == 0 && cancelled()) return std::nullopt;
        playedUs += score.Resolve(p).TimeUs();
    }
    // The run's time at which the clip begins: a delay of 500 ms and 1200 ms played before `first`
    // give 1700.
    const std::int64_t fromMs = voices.DelayOf(anchor) + UsToMs(playedUs);
    // Must come before the loop, because the length of this clip sets the window of the other
    // voices.
    const std::optional<Clip> anchorClip = own(score);
    if (!anchorClip) return std::nullopt;
    VoicesClip out;
    for (std::size_t k = 0; k < voices.Count(); ++k) {
        std::optional<VoicesClip::Voice> v;
        if (k == anchor) {
            // The clip begins exactly where this voice's first position starts, hence no delay.
            v = VoicesClip::Voice{*anchorClip, 0};
        } else {
            v = VoiceWindow(voices.ScoreOf(k), voices.ScoreOf(k).First(), voices.DelayOf(k), fromMs,
                            anchorClip->lengthMs, cancelled);
            if (!v) return std::nullopt;
        }
        // Empty voices are kept in the list so that it still matches k, but they do not lengthen
        // the clip.
        if (!v->clip.Empty()) out.lengthMs = std::max(out.lengthMs, v->delayMs + v->clip.lengthMs);
        out.voices.push_back(*v);
    }
    out.lengthMs = std::min(out.lengthMs, anchorClip->lengthMs);
    return out;
}

}  // namespace

std::optional<VoicesClip> ClipVoices(VoiceScores& voices, std::int64_t lengthMs, const std::function<bool()>& cancelled) {
    if (cancelled && cancelled()) return std::nullopt;
    VoicesClip out;
    for (std::size_t k = 0; k < voices.Count(); ++k) {
        Score& score = voices.ScoreOf(k);
        std::optional<VoicesClip::Voice> v;
        if (voices.DelayOf(k) == 0) {
            // Exactly a clip of one voice.
            const std::optional<Clip> clip = ClipFor(score, score.Range(), score.First(), lengthMs, cancelled);
            if (clip) v = VoicesClip::Voice{*clip, 0};
        } else {
            // The window begins at 0, so the voice's whole delay becomes its delay in the clip:
            // with 800 ms and a length of 5000, it takes the positions starting from 800 up to
            // 4999.
            v = VoiceWindow(score, score.First(), voices.DelayOf(k), 0, lengthMs, cancelled);
        }
        // Empty when the question was answered true or ClipFor gave no clip; one such voice gives
        // up the whole clip.
        if (!v) return std::nullopt;
        if (!v->clip.Empty()) out.lengthMs = std::max(out.lengthMs, v->delayMs + v->clip.lengthMs);
        out.voices.push_back(*v);
    }
    out.lengthMs = std::min(out.lengthMs, std::max<std::int64_t>(lengthMs, 0));
    return out;
}

std::optional<VoicesClip> ClipVoicesFrom(VoiceScores& voices, std::size_t k, std::int64_t first, std::int64_t lengthMs,
                                         const std::function<bool()>& cancelled) {
    return ClipAround(
        voices, k, first,
        [&](Score& score) { return ClipFor(score, score.Range(), first, lengthMs, cancelled); }, cancelled);
}

std::optional<VoicesClip> ClipVoicesBetween(VoiceScores& voices, std::size_t k, std::int64_t first, std::int64_t last,
                                            const std::function<bool()>& cancelled) {
    // Here `last` and not a length bounds voice k, and the time its clip takes becomes the window
    // of the others.
    return ClipAround(
        voices, k, first,
        [&](Score& score) { return ClipBetween(score, score.Range(), first, last, cancelled); }, cancelled);
}

// Works on a copy. Voices of the setup that were not taken keep their range and delay.
Setup ClipSetup(const Setup& setup, const VoiceScores& voices, const VoicesClip& clip) {
    Setup out = setup;
    for (std::size_t k = 0; k < voices.Count() && k < clip.voices.size(); ++k) {
        VoiceSetup& v = out.voices.at(voices.IndexOf(k));
        // Must come before the range is replaced, as it keeps the full range. One that is already
        // set stays, so clipping a clip again does not narrow it.
        if (!v.controlRange) v.controlRange = v.range;
        v.range = ClipRange(v.range, clip.voices[k].clip);
        // The clip's delay is heard time; the setup keeps it before the speed.
        const double unheard = static_cast<double>(clip.voices[k].delayMs) * setup.time.speed / kNormalSpeed;
        // At twice kNormalSpeed a heard delay of 500 ms is stored as 1000. The cap comes before
        // the cast, so a huge delay does not overflow 32 bits.
        v.delayMs = static_cast<std::int32_t>(std::min<std::int64_t>(std::llround(unheard), INT32_MAX));
    }
    return out;
}

}  // namespace sonorix
