// SPDX-License-Identifier: GPL-3.0-or-later
#include "smf/export.h"

#include <algorithm>
#include <utility>

#include "common/midi_bytes.h"
#include "score/note_output.h"
#include "score/voices.h"

namespace sonorix {

namespace {

// 545455 microseconds per quarter note: 110 beats per minute.
constexpr std::uint8_t kTempo[3] = {0x08, 0x52, 0xAF};
constexpr std::uint32_t kNoteTicks = 127;
// 500000 microseconds per quarter note at 500 ticks each: one tick per ms.
constexpr std::uint8_t kHeardTempo[3] = {0x07, 0xA1, 0x20};

// The hooks as the lookup the core resolves through.
class HookLookup final : public SetupLookup {
public:
    explicit HookLookup(const ExportHooks& hooks) : hooks_(hooks) {}
    std::int32_t DataSize() override { return hooks_.dataSize(); }
    MapResult Map(std::int64_t position, TMapKind kind) override { return hooks_.map(position, kind); }

private:
    const ExportHooks& hooks_;
};

// Calls `each` for every note position of the run with its event,
// reporting progress before and processing events after each.
template <typename Each>
void ForEachEvent(const RunParameters& params, std::int32_t dataSizeAtStart, const ExportHooks& hooks, Each each) {
    HookLookup lookup(hooks);
    const std::int64_t from = params.noteFrom;
    const std::int64_t last = LastNotePosition(params, dataSizeAtStart);
    const std::int64_t count = last - from + 1;
    for (std::int64_t i = from; i <= last; ++i) {
        if (hooks.progress) hooks.progress(i - from + 1, count);
        each(ResolveEvent(lookup, params, i));
        if (hooks.processEvents) hooks.processEvents();
    }
}

}  // namespace

std::int64_t ExportTrack(TMIDIWriter& writer, const RunParameters& params, std::int32_t dataSizeAtStart,
                         std::int32_t& lastInstrument, const ExportHooks& hooks) {
    lastInstrument = -1;
    std::int64_t notes = 0;
    writer.Clear();
    writer.WriteTempo(kTempo[0], kTempo[1], kTempo[2]);
    writer.WriteSequenceNumber(1);
    // Every note the same length, whatever its duration.
    class TrackOutput final : public NoteOutput {
    public:
        TrackOutput(TMIDIWriter& w, std::int64_t& n) : writer_(w), notes_(n) {}
        void ProgramChange(std::uint8_t program) override { writer_.WriteProgramChange(program); }
        void NoteOn(std::uint8_t note, std::uint8_t velocity) override { writer_.WriteNoteOn(note, velocity, 0); }
        void NoteOff(std::uint8_t note, std::uint8_t velocity) override {
            writer_.WriteNoteOff(note, velocity, kNoteTicks);
            ++notes_;
        }

    private:
        TMIDIWriter& writer_;
        std::int64_t& notes_;
    } out(writer, notes);
    NoteRule rule;
    ForEachEvent(params, dataSizeAtStart, hooks, [&](const NoteEvent& e) {
        rule.Begin(e, out);
        lastInstrument = rule.LastInstrument();
        NoteRule::On(e, out);
        NoteRule::Off(e, out);
    });
    writer.WriteEndOfTrack();
    return notes;
}

namespace {

// Ticks since a track's last event, taken by the next one; a gap longer than
// one delta can carry is bridged with empty text events.
struct PendingTicks {
    TMIDIWriter& writer;
    std::int64_t ticks = 0;

    std::uint32_t operator()() {
        while (ticks > TMIDIWriter::kMaxDelta) {
            writer.WriteEmptyText(TMIDIWriter::kMaxDelta);
            ticks -= TMIDIWriter::kMaxDelta;
        }
        return static_cast<std::uint32_t>(std::exchange(ticks, 0));
    }
};

}  // namespace

TMIDIWriter MakeHeardWriter() { return TMIDIWriter(kHeardDivision, TMIDIWriter::Capacity::Growing); }

std::int64_t ExportTrackHeard(TMIDIWriter& writer, const RunParameters& params, std::int32_t dataSizeAtStart,
                              const ExportHooks& hooks) {
    std::int64_t notes = 0;
    writer.Clear();
    writer.WriteTempo(kHeardTempo[0], kHeardTempo[1], kHeardTempo[2]);
    writer.WriteSequenceNumber(1);
    PendingTicks delta{writer};
    // Each event where Play sounds it: one tick is one millisecond.
    class HeardOutput final : public NoteOutput {
    public:
        HeardOutput(TMIDIWriter& w, decltype(delta)& d, std::int64_t& n) : writer_(w), delta_(d), notes_(n) {}
        void ProgramChange(std::uint8_t program) override { writer_.WriteProgramChange(program, delta_()); }
        void NoteOn(std::uint8_t note, std::uint8_t velocity) override { writer_.WriteNoteOn(note, velocity, delta_()); }
        void NoteOff(std::uint8_t note, std::uint8_t velocity) override {
            writer_.WriteNoteOff(note, velocity, delta_());
            ++notes_;
        }

    private:
        TMIDIWriter& writer_;
        decltype(delta)& delta_;
        std::int64_t& notes_;
    } out(writer, delta, notes);
    NoteRule rule;
    ForEachEvent(params, dataSizeAtStart, hooks, [&](const NoteEvent& e) {
        rule.Begin(e, out);
        NoteRule::On(e, out);
        // A note that is not sent still takes its time.
        delta.ticks += e.TimeMs();
        NoteRule::Off(e, out);
    });
    // Time taken by trailing notes that were not sent still counts.
    writer.WriteEndOfTrack(delta());
    return notes;
}

namespace {

// A voice's track name: "Voice 2".
std::string VoiceName(std::size_t index) { return "Voice " + std::to_string(index + 1); }

// Counts the positions of every voice for progress.
class VoiceProgress {
public:
    VoiceProgress(VoiceScores& voices, const ExportProgress& progress) : progress_(progress) {
        for (std::size_t k = 0; k < voices.Count(); ++k)
            total_ += std::max<std::int64_t>(voices.ScoreOf(k).Last() - voices.ScoreOf(k).First() + 1, 0);
    }
    void Step() {
        ++done_;
        if (progress_) progress_(done_, total_);
    }

private:
    const ExportProgress& progress_;
    std::int64_t done_ = 0;
    std::int64_t total_ = 0;
};

// A voice's messages into a track, each at `delta()` ticks after the last.
template <typename Delta>
class ChannelTrackOutput final : public NoteOutput {
public:
    ChannelTrackOutput(TMIDIWriter& w, Delta& delta, std::int64_t& notes, std::uint32_t noteTicks)
        : writer_(w), delta_(delta), notes_(notes), noteTicks_(noteTicks) {}
    void Channel(std::uint8_t channel) override { channel_ = channel; }
    void Controller(std::uint8_t controller, std::uint8_t value) override {
        writer_.WriteController(controller, value, delta_(), channel_);
    }
    void ProgramChange(std::uint8_t program) override { writer_.WriteProgramChange(program, delta_(), channel_); }
    void NoteOn(std::uint8_t note, std::uint8_t velocity) override {
        writer_.WriteNoteOn(note, velocity, delta_(), channel_);
    }
    void NoteOff(std::uint8_t note, std::uint8_t velocity) override {
        // The fixed timing's every note its own length, whatever its duration.
        const std::uint32_t d = delta_();
        writer_.WriteNoteOff(note, velocity, noteTicks_ ? noteTicks_ : d, channel_);
        ++notes_;
    }

private:
    TMIDIWriter& writer_;
    Delta& delta_;
    std::int64_t& notes_;
    std::uint32_t noteTicks_;
    std::uint8_t channel_ = 0;
};

// Every position of a voice's score into its track by the voice's rule;
// `took` hears each position's time, between its note on and off.
template <typename Took>
void WriteVoicePositions(Score& score, NoteRule& rule, NoteOutput& track, VoiceProgress& counted, Took took) {
    for (std::int64_t p = score.First(); p <= score.Last(); ++p) {
        counted.Step();
        const NoteEvent e = score.Resolve(p);
        rule.Begin(e, track);
        rule.NoteOn(e, track);
        took(e.TimeMs());
        rule.NoteOff(e, track);
    }
}

// The lookup of a voice's score, for the exports of one voice.
ExportHooks ScoreHooks(Score& score, const ExportProgress& progress) {
    ExportHooks hooks;
    hooks.dataSize = [&score] { return score.DataSize(); };
    hooks.map = [&score](std::int64_t position, TMapKind kind) { return score.Map(position, kind); };
    hooks.progress = progress;
    return hooks;
}

// A setup of one voice, whose voice may be muted: an export of nothing.
RunParameters NothingOf(RunParameters params) {
    params.noteFrom = 1;
    params.noteTo = 0;
    return params;
}

}  // namespace

void VoiceExport::SaveToFile(const std::filesystem::path& file) const {
    if (!formatOne) return tracks.front().SaveToFile(file);
    std::vector<const TMIDIWriter*> all;
    for (const TMIDIWriter& t : tracks) all.push_back(&t);
    TMIDIWriter::WriteMidiFile(file, all, tracks.front().Division());
}

VoiceExport ExportVoices(VoiceScores& voices, const ExportProgress& progress) {
    VoiceExport out;
    if (!voices.Several()) {
        out.tracks.emplace_back();
        std::int32_t lastInstrument = -1;
        if (voices.Count() == 0) {
            Score none("", Setup{});
            out.notes = ExportTrack(out.tracks.back(), NothingOf(none.Range()), 0, lastInstrument, ScoreHooks(none, {}));
        } else {
            Score& score = voices.ScoreOf(0);
            out.notes = ExportTrack(out.tracks.back(), score.Range(), score.DataSize(), lastInstrument,
                                    ScoreHooks(score, progress));
        }
        return out;
    }
    out.formatOne = true;
    VoiceProgress counted(voices, progress);
    const auto noDelta = [] { return std::uint32_t{0}; };
    for (std::size_t k = 0; k < std::max<std::size_t>(voices.Count(), 1); ++k) {
        TMIDIWriter& writer = out.tracks.emplace_back();
        if (k == 0) {
            writer.WriteTempo(kTempo[0], kTempo[1], kTempo[2]);
            writer.WriteSequenceNumber(1);
        }
        if (k < voices.Count()) {
            writer.WriteTrackName(VoiceName(voices.IndexOf(k)));
            ChannelTrackOutput<decltype(noDelta) const> track(writer, noDelta, out.notes, kNoteTicks);
            NoteRule rule(voices.VoiceOf(k), true);
            rule.Start(track);
            WriteVoicePositions(voices.ScoreOf(k), rule, track, counted, [](std::int64_t) {});
        }
        writer.WriteEndOfTrack();
    }
    return out;
}

VoiceExport ExportVoicesHeard(VoiceScores& voices, const ExportProgress& progress) {
    VoiceExport out;
    if (!voices.Several()) {
        out.tracks.push_back(MakeHeardWriter());
        if (voices.Count() == 0) {
            Score none("", Setup{});
            out.notes = ExportTrackHeard(out.tracks.back(), NothingOf(none.Range()), 0, ScoreHooks(none, {}));
        } else {
            Score& score = voices.ScoreOf(0);
            out.notes = ExportTrackHeard(out.tracks.back(), score.Range(), score.DataSize(), ScoreHooks(score, progress));
        }
        return out;
    }
    out.formatOne = true;
    VoiceProgress counted(voices, progress);
    TMIDIWriter& tempo = out.tracks.emplace_back(MakeHeardWriter());
    tempo.WriteTempo(kHeardTempo[0], kHeardTempo[1], kHeardTempo[2]);
    tempo.WriteSequenceNumber(1);
    tempo.WriteEndOfTrack();
    for (std::size_t k = 0; k < voices.Count(); ++k) {
        TMIDIWriter& writer = out.tracks.emplace_back(MakeHeardWriter());
        writer.WriteTrackName(VoiceName(voices.IndexOf(k)));
        PendingTicks delta{writer};
        ChannelTrackOutput<decltype(delta)> track(writer, delta, out.notes, 0);
        NoteRule rule(voices.VoiceOf(k), true);
        rule.Start(track);
        delta.ticks = voices.DelayOf(k);
        WriteVoicePositions(voices.ScoreOf(k), rule, track, counted, [&delta](std::int64_t ms) { delta.ticks += ms; });
        writer.WriteEndOfTrack(delta());
    }
    return out;
}

std::string ExportProgressText(std::int64_t k, std::int64_t n) {
    return std::to_string(k) + " of " + std::to_string(n);
}

}  // namespace sonorix
