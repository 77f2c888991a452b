// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/playback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "midi/recording_midi.h"

namespace sonorix {
namespace {

using ::testing::ElementsAre;

// Sends one note through a NoteRule into a port opened on a fake system, then compares the
// recorded messages, in order, with packed words built here.
std::uint32_t ProgramChange(std::uint32_t program) { return 0xC0u + program * 256u; }
// The status sits in the low byte: NoteOn(72, 44) is 0x2C4890.
std::uint32_t NoteOn(std::uint32_t note, std::uint32_t velocity) {
    return 0x90u + note * 256u + velocity * 65536u;
}
std::uint32_t NoteOff(std::uint32_t note, std::uint32_t velocity) {
    return 0x80u + note * 256u + velocity * 65536u;
}

class PlaybackTest : public ::testing::Test {
protected:
    PlaybackTest() { midi.MidiOpenDevice(0); }

    // Must stay declared before midi, which is constructed from it.
    FakeMidiOutSystem system{{{"Synth"}}};
    MidiOut midi{system};
};

// A run's notes reach the device as the port's own messages.
TEST_F(PlaybackTest, NoteOutputSendsThroughThePort) {
    MidiNoteOutput out(midi);
    NoteRule rule;
    NoteEvent e;
    e.noteText = "C4";
    e.note = 72;
    // Above one byte on purpose: velocity 44 is expected, 300 - 256.
    e.volume = 300;
    e.instrument = 5;
    rule.Begin(e, out);
    NoteRule::On(e, out);
    NoteRule::Off(e, out);
    EXPECT_THAT(system.Messages(), ElementsAre(ProgramChange(5), NoteOn(72, 44), NoteOff(72, 44)));
}

}  // namespace
}  // namespace sonorix
