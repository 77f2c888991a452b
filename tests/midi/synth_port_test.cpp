// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/synth_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "ondemand/synth_engine.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

// FluidSynth renders in blocks of 64 frames; the live synth runs at 64 kHz.
constexpr int kBlock = 64;
constexpr double kFramesPerMs = 64;

// Every driver the synth may be given, and one it does not know.
const char* const kDrivers[] = {"pipewire", "pulseaudio", "alsa", "oss", "wasapi", "dsound", "waveout", "coreaudio",
                                "unknown"};

TEST(AudioBufferingTest, FluidSynthTakesEveryEntry) {
    for (const char* driver : kDrivers) {
        const AudioBuffering b = AudioBufferingFor(driver);
        EXPECT_EQ(b.periodFrames % kBlock, 0) << driver;
        // A single block per period is FluidSynth's default, which runs dry.
        EXPECT_GT(b.periodFrames, kBlock) << driver;
        EXPECT_LE(b.periodFrames, 8192) << driver;
        // FluidSynth refuses fewer, and keeps its own 16 then.
        EXPECT_GE(b.periods, 2) << driver;
        EXPECT_LE(b.periods, 64) << driver;
    }
}

// Play must sound within 30 ms: a note waits behind what is buffered.
TEST(AudioBufferingTest, TheDeviceBufferHoldsLessThan30Ms) {
    for (const char* driver : kDrivers) {
        const std::string_view name = driver;
        if (name == "pulseaudio" || name == "pipewire") continue;
        const AudioBuffering b = AudioBufferingFor(driver);
        EXPECT_LT(b.periodFrames * b.periods / kFramesPerMs, 30.0) << driver;
    }
}

// A note must be handed over a period ahead: a small one keeps Play quick.
TEST(AudioBufferingTest, APeriodOnASoundServerIsAFewMilliseconds) {
    for (const char* driver : {"pulseaudio", "pipewire"})
        EXPECT_LE(AudioBufferingFor(driver).periodFrames / kFramesPerMs, 5.0) << driver;
}

// A SoundFont that passed its check may be gone, a folder or cut short by
// the time the synth reads it: the port says why once it has loaded.
TEST(SynthLoadProblem, NamesWhatBecameOfTheSoundFont) {
    const std::string font = SynthOptions{}.soundFontPath;
    if (font.empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    const test::TempFolder folder;
    std::ifstream in(font, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    const std::filesystem::path cut = folder.Put("cut.sf2", head);
    std::filesystem::create_directory(folder.path() / "folder.sf2");
    struct Case {
        std::string file;
        const char* reason;
    };
    for (const Case& c : {Case{(folder.path() / "gone.sf2").string(), "No such file or directory"},
                          Case{(folder.path() / "folder.sf2").string(), "Is a directory"},
                          Case{cut.string(), "not a SoundFont, or it is damaged"}, Case{font, nullptr}}) {
        SynthEngine engine;
        const auto port = OpenSynthPort(engine, SynthOptions{c.file, {}});
        ASSERT_TRUE(WaitForSynthLoad(*port, std::chrono::seconds(60)));
        EXPECT_FALSE(port->Loading());
        const auto problem = port->LoadProblem();
        if (!c.reason) {
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        ASSERT_TRUE(problem) << c.file;
        EXPECT_NE(problem->find("Cannot load the SoundFont"), std::string::npos) << *problem;
        EXPECT_NE(problem->find(c.reason), std::string::npos) << *problem;
    }
}

}  // namespace
}  // namespace sonorix
