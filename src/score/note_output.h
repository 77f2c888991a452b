// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a note becomes on an output: the one rule that Play, stepping, both
// MIDI exports and the audio render follow.
#include <cstdint>
#include <optional>

#include "common/midi_bytes.h"
#include "score/note_event.h"

namespace sonorix {

// Receives bytes that already passed the data-byte rule: a program or note
// that must not be sent never arrives; velocities are 0..127.
class NoteOutput {
public:
    virtual ~NoteOutput() = default;
    virtual void ProgramChange(std::uint8_t program) = 0;
    virtual void NoteOn(std::uint8_t note, std::uint8_t velocity) = 0;
    virtual void NoteOff(std::uint8_t note, std::uint8_t velocity) = 0;

    // An output that takes notes ahead of time: the messages that follow
    // sound at `ms` on the run clock's time. Others sound them at once.
    virtual void At(std::int64_t ms) { (void)ms; }
    // Takes back every message not yet sounded. Returns the last ms of the
    // run clock's time whose messages have all sounded (nothing later has),
    // nullopt for an output that sounds at once.
    virtual std::optional<std::int64_t> Withdraw() { return std::nullopt; }
};

// Sends a program change whenever the instrument differs from the last one
// (compared as whole integers, so 256 after 0 sends program 0 again; -1 at
// the start sends nothing), and each note as a note on and a note off.
class NoteRule {
public:
    // The instrument of the last program change, -1 before any.
    std::int32_t LastInstrument() const { return lastInstrument_; }
    void Reset() { lastInstrument_ = -1; }
    // Back to a state saved with LastInstrument, when what followed it was
    // taken back before it sounded.
    void Restore(std::int32_t lastInstrument) { lastInstrument_ = lastInstrument; }

    // Before a position's note: the program change when one is due. Also
    // for positions without a note.
    void Begin(const NoteEvent& e, NoteOutput& out) {
        if (e.instrument == lastInstrument_) return;
        lastInstrument_ = e.instrument;
        if (const auto program = MidiDataByte(LowByte(e.instrument))) out.ProgramChange(*program);
    }
    // Nothing for a position without a note, or whose note is not sent.
    static void On(const NoteEvent& e, NoteOutput& out) {
        if (const auto note = Note(e)) out.NoteOn(*note, MidiVelocityByte(LowByte(e.volume)));
    }
    static void Off(const NoteEvent& e, NoteOutput& out) {
        if (const auto note = Note(e)) out.NoteOff(*note, MidiVelocityByte(LowByte(e.volume)));
    }

private:
    static std::optional<std::uint8_t> Note(const NoteEvent& e) {
        if (!e.HasNote()) return std::nullopt;
        return MidiDataByte(LowByte(e.note));
    }

    std::int32_t lastInstrument_ = -1;
};

}  // namespace sonorix
