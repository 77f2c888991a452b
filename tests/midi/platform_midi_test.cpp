// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/platform_midi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ondemand/synth_engine.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

// No audio output: a test must not sound.
SynthOptions Silent(std::string soundFont) { return {std::move(soundFont), {}}; }

TEST(PlatformMidiTest, DeviceZeroIsTheSynth) {
    SynthEngine engine;
    PlatformMidiOutSystem system(engine, Silent(""));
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

// Long enough for any load; a load that never ends fails the test instead
// of hanging it.
constexpr std::chrono::seconds kLoadTimeout{60};
// 100 ms at the synth's 44.1 kHz.
constexpr int kFrames = 4410;
// Below half a 16-bit step: a silent synth still gives the faint noise that
// keeps its effects clear of denormals.
constexpr float kSilence = 1.0f / 65536.0f;

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float v : samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

std::string GmSoundFont() { return SynthOptions{}.soundFontPath; }

struct SoundCase {
    const char* name;
    std::string (*soundFont)(const test::TempFolder&);
    bool sounds;
};

class SynthSoundTest : public ::testing::TestWithParam<SoundCase> {};

// A note on the built-in synth sounds with a SoundFont; without one (none,
// or a file that is none) the synth still takes every message and sounds
// nothing. A port closed during its load leaves the next one working.
TEST_P(SynthSoundTest, ANoteSoundsOnlyWithASoundFont) {
    const SoundCase c = GetParam();
    SynthEngine engine;
    const test::TempFolder folder;
    const std::string soundFont = c.soundFont(folder);
    if (c.sounds && !std::filesystem::exists(soundFont)) GTEST_SKIP() << "no General MIDI SoundFont installed";
    PlatformMidiOutSystem system(engine, Silent(soundFont));
    system.Open(0).reset();  // closed while its SoundFont may still load
    // The default device is the synth too.
    const std::unique_ptr<MidiOutPort> port = system.Open(-1);
    ASSERT_TRUE(port);
    ASSERT_TRUE(WaitForSynthLoad(*port, kLoadTimeout));
    EXPECT_EQ(port->SetVolume(0xFFFFFFFFu), MidiResult::ok);
    port->ShortMessage(MidiMessage(0xC0, 0, 0));
    const float before = Peak(RenderSynthFrames(*port, kFrames));
    port->ShortMessage(MidiMessage(0x90, 60, 127));
    const std::vector<float> note = RenderSynthFrames(*port, kFrames);
    port->ShortMessage(MidiMessage(0x80, 60, 0));
    EXPECT_LT(before, kSilence);
    ASSERT_EQ(note.size(), 2u * kFrames) << "the synth was not made";
    if (c.sounds) {
        EXPECT_GT(Peak(note), 0.01f);
    } else {
        EXPECT_LT(Peak(note), kSilence);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SoundFonts, SynthSoundTest,
    ::testing::Values(SoundCase{"gm", [](const test::TempFolder&) { return GmSoundFont(); }, true},
                      SoundCase{"missing", [](const test::TempFolder&) { return std::string("/nonexistent/none.sf2"); },
                                false},
                      SoundCase{"not_a_soundfont",
                                [](const test::TempFolder& f) {
                                    return f.Put("text.sf2", "RIFF, but no SoundFont").string();
                                },
                                false}),
    [](const auto& p) { return std::string(p.param.name); });

// What the synth of device 0 sounds, 100 ms from a note-on of middle C, for
// a program sent before the load ended (`held`: while the system held the
// load, together with a note that must not sound late) or after it.
std::vector<float> MiddleC(std::uint8_t program, bool held) {
    SynthEngine engine;
    PlatformMidiOutSystem system(engine, Silent(GmSoundFont()));
    if (held) system.HoldSynthLoads();
    const std::unique_ptr<MidiOutPort> port = system.Open(0);
    if (held) {
        port->ShortMessage(MidiMessage(0xC0, program, 0));
        port->ShortMessage(MidiMessage(0x90, 64, 127));
        // Nothing starts the load before the release.
        EXPECT_FALSE(WaitForSynthLoad(*port, std::chrono::milliseconds(0)));
        EXPECT_TRUE(RenderSynthFrames(*port, kFrames).empty());
        system.ReleaseSynthLoads();
    }
    EXPECT_TRUE(WaitForSynthLoad(*port, kLoadTimeout));
    if (!held) port->ShortMessage(MidiMessage(0xC0, program, 0));
    port->ShortMessage(MidiMessage(0x90, 60, 127));
    return RenderSynthFrames(*port, kFrames);
}

// Loads held for the window's first showing start on the release; what was
// sent meanwhile comes out as if the program had been sent after the load
// and the note never.
TEST(PlatformMidiTest, AHeldLoadKeepsTheProgramAndDropsTheNote) {
    if (!std::filesystem::exists(GmSoundFont())) GTEST_SKIP() << "no General MIDI SoundFont installed";
    const std::vector<float> organ = MiddleC(19, false);
    ASSERT_EQ(organ.size(), 2u * kFrames);
    ASSERT_GT(Peak(organ), 0.01f);
    // The comparison can tell programs apart.
    EXPECT_NE(MiddleC(0, false), organ);
    EXPECT_EQ(MiddleC(19, true), organ);
}

// Ending the system before the release gives the load up instead of
// leaving its thread waiting, which would hang the program's exit: the
// port then sounds nothing for good.
TEST(PlatformMidiTest, EndingTheSystemGivesAHeldLoadUp) {
    SynthEngine engine;
    std::unique_ptr<MidiOutPort> port;
    {
        PlatformMidiOutSystem system(engine, Silent(GmSoundFont()));
        system.HoldSynthLoads();
        port = system.Open(0);
        port->ShortMessage(MidiMessage(0xC0, 19, 0));
    }
    ASSERT_TRUE(WaitForSynthLoad(*port, kLoadTimeout));
    port->ShortMessage(MidiMessage(0x90, 60, 127));
    EXPECT_TRUE(RenderSynthFrames(*port, kFrames).empty());
}

}  // namespace
}  // namespace sonorix
