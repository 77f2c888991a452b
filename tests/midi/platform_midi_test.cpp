// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/platform_midi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace sonorix {
namespace {

// No audio output: a test must not sound.
SynthOptions Silent(std::string soundFont) { return {std::move(soundFont), {}}; }

TEST(PlatformMidiTest, DeviceZeroIsTheSynth) {
    PlatformMidiOutSystem system(Silent(""));
    MidiOut midi(system);
    std::vector<std::string> captions;
    midi.GetMidiOutDevices(&captions);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions[0], "0: Sonorix GM Synth");
#ifdef __linux__
    if (std::filesystem::exists("/dev/snd/seq")) GTEST_SKIP() << "this machine has MIDI ports";
    EXPECT_EQ(captions.size(), 1u);  // no sequencer, no ports
#endif
}

TEST(PlatformMidiTest, SynthWithoutSoundFontOrAudioAcceptsEverything) {
    PlatformMidiOutSystem system(Silent("/nonexistent/none.sf2"));
    MidiOut midi(system);
    midi.MidiOpenDevice(-1);
    EXPECT_EQ(midi.ProductName(), "Sonorix GM Synth");
    EXPECT_EQ(midi.MidiSetVolume(0x8000FFFFu), MidiResult::ok);
    midi.MidiProgramChange(0);
    midi.MidiNoteOn(60, 100);
    midi.MidiNoteOff(60, 100);
    midi.MidiCloseDevice();
}

TEST(PlatformMidiTest, SynthWithSoundFontPlaysWithoutAudioOutput) {
    const std::string soundFont = SynthOptions{}.soundFontPath;
    if (!std::filesystem::exists(soundFont)) GTEST_SKIP() << soundFont << " is not installed";
    PlatformMidiOutSystem system(Silent(soundFont));
    MidiOut midi(system);
    midi.MidiOpenDevice(0);
    midi.MidiProgramChange(19);
    midi.MidiNoteOn(60, 127);
    midi.MidiNoteOff(60, 127);
    midi.MidiOpenDevice(0);  // closed while its SoundFont may still load
}

// Loads held for the window's first showing: the ports work meanwhile, and
// ending the system before the release gives the loads up instead of
// leaving their threads waiting, which would hang the program's exit.
TEST(PlatformMidiTest, HeldSynthLoadsStartOnReleaseOrAreGivenUp) {
    const std::string soundFont = SynthOptions{}.soundFontPath;
    for (const bool release : {true, false}) {
        PlatformMidiOutSystem system(Silent(soundFont));
        system.HoldSynthLoads();
        MidiOut midi(system);
        midi.MidiOpenDevice(0);
        EXPECT_EQ(midi.ProductName(), "Sonorix GM Synth");
        midi.MidiProgramChange(19);
        midi.MidiNoteOn(60, 127);
        midi.MidiNoteOff(60, 127);
        if (release) system.ReleaseSynthLoads();
        midi.MidiOpenDevice(0);  // after the release it loads at once; still held, it waits too
        midi.MidiNoteOn(62, 127);
    }
}

}  // namespace
}  // namespace sonorix
