// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/window_images.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    sonorix::TApplication app(argc, argv);
    sonorix::UseFormFont();
    sonorix::UseQuickStyleImages();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
