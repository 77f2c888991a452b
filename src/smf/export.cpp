// SPDX-License-Identifier: GPL-3.0-or-later
#include "smf/export.h"

#include <algorithm>

#include "common/midi_bytes.h"
#include "score/note_output.h"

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

TMIDIWriter MakeHeardWriter() { return TMIDIWriter(kHeardDivision, TMIDIWriter::Capacity::Growing); }

std::int64_t ExportTrackHeard(TMIDIWriter& writer, const RunParameters& params, std::int32_t dataSizeAtStart,
                              const ExportHooks& hooks) {
    std::int64_t notes = 0;
    writer.Clear();
    writer.WriteTempo(kHeardTempo[0], kHeardTempo[1], kHeardTempo[2]);
    writer.WriteSequenceNumber(1);
    // Ticks since the last written event; a gap longer than one delta can
    // carry is bridged with empty text events.
    std::int64_t pending = 0;
    auto delta = [&]() {
        while (pending > TMIDIWriter::kMaxDelta) {
            writer.WriteEmptyText(TMIDIWriter::kMaxDelta);
            pending -= TMIDIWriter::kMaxDelta;
        }
        const auto d = static_cast<std::uint32_t>(pending);
        pending = 0;
        return d;
    };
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
        pending += e.TimeMs();
        NoteRule::Off(e, out);
    });
    // Time taken by trailing notes that were not sent still counts.
    writer.WriteEndOfTrack(delta());
    return notes;
}

std::string ExportProgressText(std::int64_t k, std::int64_t n) {
    return std::to_string(k) + " of " + std::to_string(n);
}

}  // namespace sonorix
