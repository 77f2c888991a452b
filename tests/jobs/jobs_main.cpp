// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#ifdef SONORIX_JOBS_VIDEO
#include "video/painting_application.h"
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
#ifdef SONORIX_JOBS_VIDEO
    // Video frames are painted on the job's thread, for as long as the run.
    const sonorix::PaintingApplication painting;
#endif
    return RUN_ALL_TESTS();
}
