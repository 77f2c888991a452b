// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test note, and the MIDI output as a run's note output.
#include <cstdint>

#include "midi/midi_out.h"
#include "midi/precise_wait.h"
#include "score/note_output.h"

namespace sonorix {

// A run's notes on the open device (nothing when none is open).
class MidiNoteOutput final : public NoteOutput {
public:
    explicit MidiNoteOutput(MidiOut& midi) : midi_(midi) {}
    void ProgramChange(std::uint8_t program) override { midi_.MidiProgramChange(program); }
    void NoteOn(std::uint8_t note, std::uint8_t velocity) override { midi_.MidiNoteOn(note, velocity); }
    void NoteOff(std::uint8_t note, std::uint8_t velocity) override { midi_.MidiNoteOff(note, velocity); }

private:
    MidiOut& midi_;
};

// Program change (sent every time), note on, 500 ms, note off; values as
// read from their fields, sent as their low 8 bits.
void PlayTestNote(MidiOut& midi, Waiter& waiter, std::int32_t note, std::int32_t volume,
                  std::int32_t instrument);

}  // namespace sonorix
