// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/voices.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace sonorix {

VoiceScores::VoiceScores(std::string_view dataText, const Setup& setup, std::optional<std::size_t> only)
    : VoiceScores(SharedData{dataText, setup.sharedRows, nullptr, setup.numbersFile, setup.sourceFolder, nullptr}, setup,
                  only) {}

VoiceScores::VoiceScores(const SharedData& shared, const Setup& setup, std::optional<std::size_t> only)
    : several_(setup.voices.size() > 1), dataSize_(static_cast<std::int32_t>(shared.text.size())) {
    if (only && *only >= setup.voices.size()) throw std::out_of_range("no such voice");
    const std::vector<std::size_t> taken = only ? std::vector<std::size_t>{*only} : SoundingVoices(setup);
    voices_.reserve(taken.size());
    // The columns of every voice that reads one, in one pass over the file.
    std::vector<std::size_t> columns;
    std::vector<std::optional<std::size_t>> slot(taken.size());
    for (std::size_t k = 0; k < taken.size(); ++k) {
        if (const auto column = SourceColumn(shared, setup, taken[k])) {
            slot[k] = columns.size();
            columns.push_back(*column);
        }
    }
    std::vector<NumberColumn> read;
    if (shared.columns && std::all_of(columns.begin(), columns.end(),
                                      [&](std::size_t c) { return shared.columns->contains(c); })) {
        for (const std::size_t c : columns) read.push_back(shared.columns->at(c));
    } else if (columns.size() > 1) {
        read = shared.numbers->ReadColumns(columns);
    }
    for (std::size_t k = 0; k < taken.size(); ++k) {
        const std::size_t index = taken[k];
        const VoiceSetup& voice = setup.voices[index];
        VoiceText text = ResolveSource(shared, setup, index, slot[k] && !read.empty() ? &read[*slot[k]] : nullptr);
        auto score = std::make_unique<Score>(text.text, voice, text.rows);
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

VoiceScores::VoiceScores(Score& score) : dataSize_(score.DataSize()) {
    VoiceSetup voice;
    voice.range = score.Range();
    VoiceText text;
    text.rows = score.Rows();
    voices_.push_back({0, voice, nullptr, &score, std::move(text)});
}

VoiceMerge::VoiceMerge(VoiceScores& voices) : voices_(voices) {
    heads_.resize(voices.Count());
    for (std::size_t k = 0; k < heads_.size(); ++k) {
        Score& score = voices.ScoreOf(k);
        heads_[k].position = score.First();
        heads_[k].last = score.Last();
        heads_[k].next.voice = voices.IndexOf(k);
        heads_[k].next.startMs = voices.DelayOf(k);
        Load(k);
    }
}

void VoiceMerge::Load(std::size_t k) {
    Head& h = heads_[k];
    if (h.position > h.last) return;
    h.next.event = voices_.ScoreOf(k).Resolve(h.position);
    ++resolved_;
}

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
    h.next.startMs += out.event.TimeMs();
    ++h.position;
    Load(best);
    return true;
}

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

std::int64_t VoicesEndMs(const VoiceScores& voices, const std::vector<Timeline>& timelines) {
    std::int64_t end = 0;
    for (std::size_t k = 0; k < timelines.size(); ++k) {
        if (timelines[k].TotalMs() == 0) continue;
        end = std::max(end, voices.DelayOf(k) + timelines[k].TotalMs());
    }
    return end;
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
    const std::int64_t endMs = fromMs + std::max<std::int64_t>(lengthMs, 0);
    const std::int64_t dataSize = score.DataSize();
    std::int64_t walked = 0;
    const auto ask = [&] { return cancelled && ++walked % Timeline::kAskEvery == 0 && cancelled(); };
    std::int64_t p = first, t = startMs;
    for (; p <= dataSize && t < fromMs; ++p) {
        if (ask()) return std::nullopt;
        t += score.Resolve(p).TimeMs();
    }
    VoicesClip::Voice v;
    v.clip.first = p;
    v.clip.last = p - 1;
    v.delayMs = t - fromMs;
    const std::int64_t entry = t;
    for (; p <= dataSize && t < endMs; ++p) {
        if (ask()) return std::nullopt;
        t += score.Resolve(p).TimeMs();
        v.clip.last = p;
    }
    v.clip.lengthMs = std::min(t, endMs) - entry;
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
    std::int64_t fromMs = voices.DelayOf(anchor);
    for (std::int64_t p = std::max<std::int64_t>(score.First(), 1); p < first && p <= score.DataSize(); ++p) {
        if (cancelled && (p - score.First()) % Timeline::kAskEvery == 0 && cancelled()) return std::nullopt;
        fromMs += score.Resolve(p).TimeMs();
    }
    const std::optional<Clip> anchorClip = own(score);
    if (!anchorClip) return std::nullopt;
    VoicesClip out;
    for (std::size_t k = 0; k < voices.Count(); ++k) {
        std::optional<VoicesClip::Voice> v;
        if (k == anchor) {
            v = VoicesClip::Voice{*anchorClip, 0};
        } else {
            v = VoiceWindow(voices.ScoreOf(k), voices.ScoreOf(k).First(), voices.DelayOf(k), fromMs,
                            anchorClip->lengthMs, cancelled);
            if (!v) return std::nullopt;
        }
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
            v = VoiceWindow(score, score.First(), voices.DelayOf(k), 0, lengthMs, cancelled);
        }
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
    return ClipAround(
        voices, k, first,
        [&](Score& score) { return ClipBetween(score, score.Range(), first, last, cancelled); }, cancelled);
}

Setup ClipSetup(const Setup& setup, const VoiceScores& voices, const VoicesClip& clip) {
    Setup out = setup;
    for (std::size_t k = 0; k < voices.Count() && k < clip.voices.size(); ++k) {
        VoiceSetup& v = out.voices.at(voices.IndexOf(k));
        if (!v.controlRange) v.controlRange = v.range;
        v.range = ClipRange(v.range, clip.voices[k].clip);
        v.delayMs = static_cast<std::int32_t>(std::min<std::int64_t>(clip.voices[k].delayMs, INT32_MAX));
    }
    return out;
}

}  // namespace sonorix
