// SPDX-License-Identifier: GPL-3.0-or-later
#include "smf/export.h"

#include <algorithm>

#include "common/midi_bytes.h"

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
    ForEachEvent(params, dataSizeAtStart, hooks, [&](const NoteEvent& e) {
        if (e.instrument != lastInstrument) {
            if (const auto program = MidiDataByte(LowByte(e.instrument))) writer.WriteProgramChange(*program);
            lastInstrument = e.instrument;
        }
        if (!e.HasNote()) return;
        if (const auto key = MidiDataByte(LowByte(e.note))) {
            const std::uint8_t velocity = MidiVelocityByte(LowByte(e.volume));
            writer.WriteNoteOn(*key, velocity, 0);
            writer.WriteNoteOff(*key, velocity, kNoteTicks);
            ++notes;
        }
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
    std::int32_t lastInstrument = -1;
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
    ForEachEvent(params, dataSizeAtStart, hooks, [&](const NoteEvent& e) {
        if (e.instrument != lastInstrument) {
            if (const auto program = MidiDataByte(LowByte(e.instrument))) {
                writer.WriteProgramChange(*program, delta());
            }
            lastInstrument = e.instrument;
        }
        if (!e.HasNote()) return;
        const auto key = MidiDataByte(LowByte(e.note));
        if (key) {
            const std::uint8_t velocity = MidiVelocityByte(LowByte(e.volume));
            writer.WriteNoteOn(*key, velocity, delta());
            pending += e.TimeMs();
            writer.WriteNoteOff(*key, velocity, delta());
            ++notes;
        } else {
            pending += e.TimeMs();
        }
    });
    // Time taken by trailing notes that were not sent still counts.
    writer.WriteEndOfTrack(delta());
    return notes;
}

std::string ExportProgressText(std::int64_t k, std::int64_t n) {
    return std::to_string(k) + " of " + std::to_string(n);
}

}  // namespace sonorix
