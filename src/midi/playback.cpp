// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/playback.h"

#include "common/cp1252.h"
#include "common/midi_bytes.h"
#include "mapping/instrument_names.h"
#include "mapping/note_names.h"

namespace sonorix {

namespace {

constexpr std::int64_t kTestNoteMilliseconds = 500;

// The run's own clock: each note ends at the run's start plus the times of
// the notes before it, so one late wake-up does not shift the rest.
class RunClock {
public:
    explicit RunClock(Waiter& waiter) : waiter_(waiter) { Restart(); }
    void Restart() {
        anchor_ = waiter_.Now();
        elapsed_ = 0;
    }
    Waiter::Clock::time_point EndOf(const NoteEvent& e) const {
        return anchor_ + std::chrono::milliseconds(elapsed_ + e.TimeMs());
    }
    // A run held up far longer than a late wake-up (a modal box opened from
    // its event processing) starts anew instead of rushing its next notes.
    void StartAnewWhenFarBehind() {
        if (waiter_.Now() - (anchor_ + std::chrono::milliseconds(elapsed_)) > kFarBehind) Restart();
    }
    void Advance(const NoteEvent& e) { elapsed_ += e.TimeMs(); }

private:
    // Far longer than a wake-up delayed by a loaded machine, which the run
    // absorbs by keeping to its timeline.
    static constexpr auto kFarBehind = std::chrono::milliseconds(250);
    Waiter& waiter_;
    Waiter::Clock::time_point anchor_;
    std::int64_t elapsed_ = 0;
};

// One pass from noteFrom to last; returns whether it played any position.
bool PlayPass(PlaybackHost& host, MidiOut& midi, Waiter& waiter, const RunParameters& params,
              std::int64_t last, bool& stopRequested, std::int32_t& lastInstrument) {
    bool played = false;
    stopRequested = false;
    RunClock clock(waiter);
    bool timing = false;  // the timeline starts at the first note, after its row is painted
    std::uint64_t interruptions = host.Interruptions();
    // Host calls may run a nested run or hold the run; its timing then starts anew.
    auto checkInterruptions = [&] {
        if (host.Interruptions() == interruptions) return;
        interruptions = host.Interruptions();
        clock.Restart();
    };
    for (std::int64_t i = params.noteFrom; !stopRequested && i <= last; ++i) {
        played = true;
        const NoteEvent event = ResolveEvent(host, params, i);
        host.Sounding(event);
        host.AddRow(MakeVisualisationRow(event));
        checkInterruptions();
        if (event.instrument != lastInstrument) {
            midi.MidiProgramChange(LowByte(event.instrument));
            lastInstrument = event.instrument;
        }
        if (!timing) {
            clock.Restart();
            timing = true;
        }
        clock.StartAnewWhenFarBehind();
        PlayEvent(midi, waiter, event, clock.EndOf(event));
        clock.Advance(event);
        host.ProcessEvents();
        while (!stopRequested && host.PauseRequested()) host.WaitForEvents();
        if (const auto jump = host.TakeJump()) i = *jump - 1;
        checkInterruptions();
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

void PlayEvent(MidiOut& midi, Waiter& waiter, const NoteEvent& e, Waiter::Clock::time_point deadline) {
    if (!e.HasNote()) return;
    const std::uint8_t velocity = LowByte(e.volume);
    midi.MidiNoteOn(e.note, velocity);
    waiter.WaitUntil(deadline, e.duration);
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
