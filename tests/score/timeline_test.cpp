// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/timeline.h"

#include <gtest/gtest.h>

namespace sonorix {
namespace {

// Digits with their own durations (0 has none: silent) and a few positions
// without a note, long enough to cross several blocks.
struct TimelineFixture : ::testing::Test {
    TimelineFixture() {
        for (int i = 0; i < 300; ++i) data += (i % 7 == 3) ? '.' : static_cast<char>('0' + (i * 7) % 10);
        setup = StartupSetup();
        setup.useDurationTable = true;
        setup.tables[mkNote].push_back("0=");  // an empty text: no note
        setup.range.noteFrom = 1;
        setup.range.noteTo = 1000;
    }
    std::string data;
    sonorix::Setup setup;
};

TEST_F(TimelineFixture, StartsAreTheSumsOfTheTimesBefore) {
    Score score(data, setup);
    const Timeline timeline(score);
    std::int64_t expected = 0;
    for (std::int64_t p = 1; p <= 300; ++p) {
        ASSERT_EQ(timeline.StartMs(p), expected) << p;
        expected += score.Resolve(p).TimeMs();
    }
    EXPECT_EQ(timeline.TotalMs(), expected);
    EXPECT_EQ(timeline.StartMs(301), expected);
    EXPECT_EQ(timeline.StartMs(-5), 0);
}

TEST_F(TimelineFixture, PositionAtFindsTheSoundingPosition) {
    Score score(data, setup);
    const Timeline timeline(score);
    for (std::int64_t p = 1; p <= 300; ++p) {
        const NoteEvent e = score.Resolve(p);
        if (e.TimeMs() == 0) continue;
        const std::int64_t start = timeline.StartMs(p);
        EXPECT_EQ(timeline.PositionAt(start), p);
        EXPECT_EQ(timeline.PositionAt(start + e.TimeMs() - 1), p);
    }
    EXPECT_EQ(timeline.PositionAt(-1), 1);
    EXPECT_EQ(timeline.PositionAt(timeline.TotalMs()), 300);
}

TEST_F(TimelineFixture, PositionsBeforeTheDataTakeNoTime) {
    setup.range.noteFrom = -1000000;
    Score score(data, setup);
    const Timeline timeline(score);
    EXPECT_EQ(timeline.First(), -1000000);
    EXPECT_EQ(timeline.StartMs(0), 0);
    EXPECT_EQ(timeline.StartMs(2), score.Resolve(1).TimeMs());
    EXPECT_EQ(timeline.PositionAt(0), 1);
}

TEST_F(TimelineFixture, AnEmptyRangeHasNoTime) {
    setup.range.noteFrom = 50;
    setup.range.noteTo = 10;
    Score score(data, setup);
    const Timeline timeline(score);
    EXPECT_EQ(timeline.TotalMs(), 0);
    EXPECT_EQ(timeline.StartMs(50), 0);
    EXPECT_EQ(timeline.PositionAt(0), 50);
}

}  // namespace
}  // namespace sonorix
