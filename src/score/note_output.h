// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a note becomes on an output: the one rule that Play, stepping, both
// MIDI exports and the audio render follow.
#include <algorithm>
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

    // The channel (0..15, 0 being MIDI channel 1) of the messages that
    // follow, until told another; 0 before any. A voice's NoteRule tells it
    // before each message. Outputs of one channel may leave both as they are.
    virtual void Channel(std::uint8_t channel) { (void)channel; }
    virtual void Controller(std::uint8_t controller, std::uint8_t value) { (void)controller, (void)value; }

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
// A rule made for a voice sends on that voice's channel and, at the voice's
// start, its pan; the rule of one voice alone on channel 1 sends what it
// always has.
class NoteRule {
public:
    static constexpr std::uint8_t kPanController = 10;
    static constexpr std::int32_t kCentrePan = 64;

    NoteRule() = default;
    // `several`: the voice is one of several, whose pans are always sent;
    // alone, only a pan off the centre is.
    NoteRule(const VoiceSetup& voice, bool several)
        : channel_(static_cast<std::uint8_t>(std::clamp<std::int32_t>(voice.channel, 1, 16) - 1)),
          pan_(std::clamp<std::int32_t>(voice.pan, 0, 127)), sendPan_(several || voice.pan != kCentrePan) {}

    std::uint8_t ChannelByte() const { return channel_; }
    // Channel 10, where General MIDI plays drums.
    bool Percussion() const { return channel_ == 9; }

    // The instrument of the last program change, -1 before any.
    std::int32_t LastInstrument() const { return lastInstrument_; }
    void Reset() { lastInstrument_ = -1; }
    // Back to a state saved with LastInstrument, when what followed it was
    // taken back before it sounded.
    void Restore(std::int32_t lastInstrument) { lastInstrument_ = lastInstrument; }

    // At the voice's start, before its first position: its pan when due.
    void Start(NoteOutput& out) const {
        if (!sendPan_) return;
        out.Channel(channel_);
        out.Controller(kPanController, static_cast<std::uint8_t>(pan_));
    }
    // Before a position's note: the program change when one is due. Also
    // for positions without a note.
    void Begin(const NoteEvent& e, NoteOutput& out) {
        if (e.instrument == lastInstrument_) return;
        lastInstrument_ = e.instrument;
        if (const auto program = MidiDataByte(LowByte(e.instrument))) {
            out.Channel(channel_);
            out.ProgramChange(*program);
        }
    }
    // The note on and off of the rule's channel.
    void NoteOn(const NoteEvent& e, NoteOutput& out) const {
        out.Channel(channel_);
        On(e, out);
    }
    void NoteOff(const NoteEvent& e, NoteOutput& out) const {
        out.Channel(channel_);
        Off(e, out);
    }
    // Nothing for a position without a note, or whose note is not sent;
    // on whatever channel the output was last told.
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
    std::uint8_t channel_ = 0;
    std::int32_t pan_ = kCentrePan;
    bool sendPan_ = false;
};

}  // namespace sonorix
