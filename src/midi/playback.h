// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Play command's run over the note positions, the note it sounds per
// position, and the test note.
#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>

#include "mapping/map_symbol.h"
#include "midi/midi_out.h"
#include "midi/precise_wait.h"
#include "score/note_event.h"

namespace sonorix {

// The cells of one visualisation row: "Number", "Value", "Note",
// "Instrument", "Duration", "Volume" (UTF-8).
using VisualisationRow = std::array<std::string, 6>;

// The list shows this many of the latest rows.
inline constexpr int kVisualisationRows = 11;

// The row of an event: the symbol as SymbolCell shows it, the note text;
// instrument, duration and volume stay empty without a note.
VisualisationRow MakeVisualisationRow(const NoteEvent& event);

// What a run needs of the window: the current data and mapping (read at
// every position) and the rest below. Every call may run other commands,
// among them a nested run.
class PlaybackHost : public SetupLookup {
public:
    virtual bool LoopChecked() = 0;
    // Appends the row, keeps the latest kVisualisationRows and processes
    // pending events, so the row is painted before its note sounds.
    virtual void AddRow(const VisualisationRow& row) = 0;
    virtual void ProcessEvents() = 0;
    // Between passes that played nothing while Loop is on: blocks until an
    // event arrives and handles it, so the run stays stoppable without
    // spinning.
    virtual void WaitForEvents() = 0;
    virtual void SetStatus(bool playing) = 0;  // "PLAY" / "STOP"

    // Before a position's row: the position the run is at now.
    virtual void Sounding(const NoteEvent&) {}
    // Asked between positions, with no note sounding: hold the run until
    // this turns false (a Stop ends it too).
    virtual bool PauseRequested() { return false; }
    // Asked between positions: the position to go on from instead of the next.
    virtual std::optional<std::int64_t> TakeJump() { return std::nullopt; }
    // Changes whenever the run was held up on purpose (a nested run, a
    // pause, a jump), so the run starts its timing anew rather than rushing
    // to catch up.
    virtual std::uint64_t Interruptions() { return 0; }
};

// Sounds the event's note with its volume for its duration; a position
// without a note sounds nothing and takes no time. With a deadline the note
// ends then, so late wake-ups do not add up over a run.
void PlayEvent(MidiOut& midi, Waiter& waiter, const NoteEvent& event);
void PlayEvent(MidiOut& midi, Waiter& waiter, const NoteEvent& event, Waiter::Clock::time_point deadline);

// Plays the range of `params` (the end lowered to the data size), passes
// repeating while Loop is checked, until Stop. The stop flag and the last
// instrument belong to the caller, so a nested run shares them: a Stop ends
// every run it is nested in.
void RunPlayback(PlaybackHost& host, MidiOut& midi, Waiter& waiter, const RunParameters& params,
                 bool& stopRequested, std::int32_t& lastInstrument);

// Program change (sent every time), note on, 500 ms, note off; values as
// read from their fields, sent as their low 8 bits.
void PlayTestNote(MidiOut& midi, Waiter& waiter, std::int32_t note, std::int32_t volume,
                  std::int32_t instrument);

}  // namespace sonorix
