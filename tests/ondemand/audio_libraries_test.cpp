// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/audio_libraries.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The build reads each library's name from the file it would have linked;
// a wrong name, or a function the library lacks, would leave the synth
// silent and every render failing.
TEST(AudioLibraries, OpenOnThisSystem) {
    EXPECT_EQ(sonorix::FluidSynthMissing(), std::nullopt);
    EXPECT_EQ(sonorix::SndfileMissing(), std::nullopt);
    const sonorix::FluidSynthCalls* fluid = sonorix::FluidSynth();
    const sonorix::SndfileCalls* sndfile = sonorix::Sndfile();
    ASSERT_NE(fluid, nullptr);
    ASSERT_NE(sndfile, nullptr);
    // Calls through the tables reach the libraries.
    fluid_settings_t* settings = fluid->new_fluid_settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(fluid->fluid_settings_setint(settings, "synth.polyphony", 64), FLUID_OK);
    fluid->delete_fluid_settings(settings);
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    EXPECT_EQ(sndfile->sf_format_check(&info), SF_TRUE);
}

// The synth's loading thread and a render may call first at the same time:
// all of them get the one table.
TEST(AudioLibraries, FirstCallsFromManyThreadsShareOneTable) {
    std::vector<const sonorix::FluidSynthCalls*> fluid(8, nullptr);
    std::vector<const sonorix::SndfileCalls*> sndfile(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < fluid.size(); ++i)
        threads.emplace_back([&fluid, &sndfile, i] {
            fluid[i] = sonorix::FluidSynth();
            sndfile[i] = sonorix::Sndfile();
        });
    for (std::thread& t : threads) t.join();
    ASSERT_NE(fluid[0], nullptr);
    ASSERT_NE(sndfile[0], nullptr);
    for (std::size_t i = 1; i < fluid.size(); ++i) {
        EXPECT_EQ(fluid[i], fluid[0]);
        EXPECT_EQ(sndfile[i], sndfile[0]);
    }
}

}  // namespace
