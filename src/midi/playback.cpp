#include "midi/playback.h"

#include "common/cp1252.h"
#include "common/midi_bytes.h"
#include "mapping/instrument_names.h"
#include "mapping/note_names.h"

namespace sonorix {

namespace {

constexpr std::int64_t kTestNoteMilliseconds = 500;

// One pass from noteFrom to last; returns whether it played any position.
bool PlayPass(PlaybackHost& host, MidiOut& midi, Waiter& waiter, const RunParameters& params,
              std::int64_t last, bool& stopRequested, std::int32_t& lastInstrument) {
    bool played = false;
    stopRequested = false;
    for (std::int64_t i = params.noteFrom; !stopRequested && i <= last; ++i) {
        played = true;
        const NoteEvent event = ResolveEvent(host, params, i);
        host.AddRow(MakeVisualisationRow(event));
        if (event.instrument != lastInstrument) {
            midi.MidiProgramChange(LowByte(event.instrument));
            lastInstrument = event.instrument;
        }
        PlayEvent(midi, waiter, event);
        host.ProcessEvents();
    }
    return played;
}

}  // namespace

VisualisationRow MakeVisualisationRow(const NoteEvent& e) {
    VisualisationRow row{std::to_string(e.position), SymbolCell(e.symbol), e.noteText};
    if (e.HasNote()) {
        row[3] = InstrumentCaption(e.instrument);
        row[4] = std::to_string(e.duration);
        row[5] = std::to_string(e.volume);
    }
    return row;
}

void PlayEvent(MidiOut& midi, Waiter& waiter, const NoteEvent& e) {
    if (!e.HasNote()) return;
    const std::uint8_t velocity = LowByte(e.volume);
    midi.MidiNoteOn(e.note, velocity);
    waiter.Wait(e.duration);
    midi.MidiNoteOff(e.note, velocity);
}

void RunPlayback(PlaybackHost& host, MidiOut& midi, Waiter& waiter, const RunParameters& params,
                 bool& stopRequested, std::int32_t& lastInstrument) {
    lastInstrument = -1;
    const std::int64_t last = LastNotePosition(params, host.DataSize());
    host.SetStatus(true);
    for (;;) {
        const bool played = PlayPass(host, midi, waiter, params, last, stopRequested, lastInstrument);
        if (stopRequested || !host.LoopChecked()) break;
        if (!played) {
            // The next pass clears the flag, so a Stop given here ends the run now.
            host.WaitForEvents();
            if (stopRequested) break;
        }
    }
    host.SetStatus(false);
}

void PlayTestNote(MidiOut& midi, Waiter& waiter, std::int32_t note, std::int32_t volume,
                  std::int32_t instrument) {
    const std::uint8_t velocity = LowByte(volume);
    midi.MidiProgramChange(LowByte(instrument));
    midi.MidiNoteOn(note, velocity);
    waiter.Wait(kTestNoteMilliseconds);
    midi.MidiNoteOff(note, velocity);
}

}  // namespace sonorix
