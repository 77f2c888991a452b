// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/synth_port.h"

#include <gtest/gtest.h>

#include <string_view>

namespace sonorix {
namespace {

// FluidSynth renders in blocks of 64 frames at 44.1 kHz unless told otherwise.
constexpr int kBlock = 64;
constexpr double kFramesPerMs = 44.1;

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

// PulseAudio and PipeWire are given one period as the whole client buffer,
// and FluidSynth renders the next period before it can write it: a note
// waits up to two periods.
TEST(AudioBufferingTest, ANoteWaitsLessThan30MsOnASoundServer) {
    for (const char* driver : {"pulseaudio", "pipewire"})
        EXPECT_LT(2 * AudioBufferingFor(driver).periodFrames / kFramesPerMs, 30.0) << driver;
}

}  // namespace
}  // namespace sonorix
