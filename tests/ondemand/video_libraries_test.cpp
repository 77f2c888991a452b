// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/video_libraries.h"

#include <gtest/gtest.h>

namespace {

// As the audio libraries: the build reads each soname from the file it would
// have linked, and a missing function would leave every video failing.
// The encoders a video asks for by name must be in Debian's libavcodec.
TEST(VideoLibraries, OpenOnThisSystemWithTheEncodersVideosUse) {
    EXPECT_EQ(sonorix::FfmpegMissing(), std::nullopt);
    const sonorix::FfmpegCalls* av = sonorix::Ffmpeg();
    ASSERT_NE(av, nullptr);
    for (const char* name : {"libx264", "aac", "libvpx-vp9", "libopus"})
        EXPECT_NE(av->avcodec_find_encoder_by_name(name), nullptr) << name;
}

}  // namespace
