// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ondemand/audio_libraries.h"

namespace {

// The build reads each library's name from the file it would have linked;
// a wrong name would leave the synth silent and every render failing.
TEST(AudioLibraries, OpenOnThisSystem) {
    EXPECT_EQ(sonorix::FluidSynthMissing(), std::nullopt);
    EXPECT_EQ(sonorix::SndfileMissing(), std::nullopt);
}

}  // namespace
