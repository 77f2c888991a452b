// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/synth_port.h"

#include <gtest/gtest.h>

#include <string_view>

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

}  // namespace
}  // namespace sonorix
