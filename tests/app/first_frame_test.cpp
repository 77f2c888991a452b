// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <chrono>
#include <memory>

#include "app/application.h"

namespace sonorix {
namespace {

using namespace std::chrono_literals;

class CountingWidget : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// The work waits for the frame, not for the deadline, and runs once however
// often the window is shown again.
TEST(AfterFirstFrame, RunsOnceTheFirstFrameIsPainted) {
    CountingWidget window;
    window.resize(200, 100);
    window.show();
    int runs = 0;
    int paintsBeforeRun = -1;
    AfterFirstFrame(window, 1h, [&] {
        ++runs;
        paintsBeforeRun = window.paints;
    });
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 10000);
    EXPECT_GT(paintsBeforeRun, 0);
    window.hide();
    window.show();
    QTRY_VERIFY(window.paints > paintsBeforeRun);
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstFrame, RunsByTheDeadlineWithoutAFrame) {
    QWidget window;  // never shown
    int runs = 0;
    AfterFirstFrame(window, 1ms, [&] { ++runs; });
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 10000);
    QTest::qWait(20);
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstFrame, NeverRunsForAWindowGoneBeforeIt) {
    int runs = 0;
    {
        auto window = std::make_unique<QWidget>();
        AfterFirstFrame(*window, 1ms, [&] { ++runs; });
    }
    QTest::qWait(20);
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace sonorix
