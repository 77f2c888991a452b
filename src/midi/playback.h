// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The MIDI output as a run's note output.
#include <cstdint>
#include <optional>

#include "midi/midi_out.h"
#include "score/note_output.h"

namespace sonorix {

// A run's notes on the open device (nothing when none is open).
class MidiNoteOutput final : public NoteOutput {
public:
    explicit MidiNoteOutput(MidiOut& midi) : midi_(midi) {}
    void Channel(std::uint8_t channel) override { channel_ = channel; }
    void Controller(std::uint8_t controller, std::uint8_t value) override {
        Timed([&] { midi_.MidiControlChange(controller, value, channel_); });
    }
    void ProgramChange(std::uint8_t program) override {
        Timed([&] { midi_.MidiProgramChange(program, channel_); });
    }
    void NoteOn(std::uint8_t note, std::uint8_t velocity) override {
        Timed([&] { midi_.MidiNoteOn(note, velocity, channel_); });
    }
    void NoteOff(std::uint8_t note, std::uint8_t velocity) override {
        Timed([&] { midi_.MidiNoteOff(note, velocity, channel_); });
    }
    void At(std::int64_t ms) override { at_ = ms; }
    std::optional<std::int64_t> Withdraw() override {
        MidiSchedule* schedule = midi_.Schedule();
        if (!schedule) return std::nullopt;
        return schedule->Withdraw();
    }

private:
    // Only this output's messages go at a time; a test note sent to the
    // device meanwhile sounds at once.
    template <class Send>
    void Timed(Send send) {
        midi_.SendAt(at_);
        send();
        midi_.SendAt(std::nullopt);
    }

    MidiOut& midi_;
    std::optional<std::int64_t> at_;
    std::uint8_t channel_ = 0;
};

}  // namespace sonorix
