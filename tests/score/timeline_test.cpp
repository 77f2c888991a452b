// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/timeline.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace sonorix {
namespace {

// Digits with their own durations (0 has none: silent) and a few positions
// without a note, long enough to cross several blocks.
struct TimelineFixture : ::testing::Test {
    TimelineFixture() {
        for (int i = 0; i < 300; ++i) data += (i % 7 == 3) ? '.' : static_cast<char>('0' + (i * 7) % 10);
        setup = StartupSetup();
        setup.voices[0].useDurationTable = true;
        setup.voices[0].tables[mkNote].push_back("0=");  // an empty text: no note
        setup.voices[0].range.noteFrom = 1;
        setup.voices[0].range.noteTo = 1000;
    }
    std::string data;
    sonorix::Setup setup;
};

TEST_F(TimelineFixture, StartsAreTheSumsOfTheTimesBefore) {
    Score score(data, setup.voices[0]);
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
    Score score(data, setup.voices[0]);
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
    setup.voices[0].range.noteFrom = -1000000;
    Score score(data, setup.voices[0]);
    const Timeline timeline(score);
    EXPECT_EQ(timeline.First(), -1000000);
    EXPECT_EQ(timeline.StartMs(0), 0);
    EXPECT_EQ(timeline.StartMs(2), score.Resolve(1).TimeMs());
    EXPECT_EQ(timeline.PositionAt(0), 1);
}

TEST_F(TimelineFixture, AnEmptyRangeHasNoTime) {
    setup.voices[0].range.noteFrom = 50;
    setup.voices[0].range.noteTo = 10;
    Score score(data, setup.voices[0]);
    const Timeline timeline(score);
    EXPECT_EQ(timeline.TotalMs(), 0);
    EXPECT_EQ(timeline.StartMs(50), 0);
    EXPECT_EQ(timeline.PositionAt(0), 50);
}

// A cancellable build asks before the first position and every kAskEvery
// positions after it, stops at the first true, and otherwise gives what
// the constructor gives.
struct BuildCase {
    const char* name;
    int cancelAtAsk;  // 0: never
    bool built;
    int asks;
};

class TimelineBuildTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(TimelineBuildTest, AsksAndStops) {
    const BuildCase c = GetParam();
    // Three asks: before position 1 and at 1 + kAskEvery and 1 + 2 * kAskEvery.
    const std::int64_t size = 2 * Timeline::kAskEvery + 100;
    std::string data;
    for (std::int64_t i = 0; i < size; ++i) data += static_cast<char>('0' + (i * 7) % 10);
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].useDurationTable = true;
    setup.voices[0].range.noteFrom = 1;
    setup.voices[0].range.noteTo = std::int32_t(size);
    Score score(data, setup.voices[0]);
    int asks = 0;
    const std::function<bool()> cancelled = [&] { return ++asks == c.cancelAtAsk; };
    const std::optional<Timeline> timeline = Timeline::Build(score, cancelled);
    EXPECT_EQ(asks, c.asks);
    ASSERT_EQ(timeline.has_value(), c.built);
    if (!timeline) return;
    const Timeline plain(score);
    EXPECT_EQ(timeline->TotalMs(), plain.TotalMs());
    EXPECT_EQ(timeline->BlockCount(), plain.BlockCount());
    for (const std::int64_t p : {std::int64_t(1), Timeline::kAskEvery, Timeline::kAskEvery + 1, size})
        EXPECT_EQ(timeline->StartMs(p), plain.StartMs(p)) << p;
}

INSTANTIATE_TEST_SUITE_P(Cases, TimelineBuildTest,
                         ::testing::Values(BuildCase{"never", 0, true, 3}, BuildCase{"first_ask", 1, false, 1},
                                           BuildCase{"second_ask", 2, false, 2}, BuildCase{"last_ask", 3, false, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TimelineFixture, BuildWithoutAHookIsTheConstructor) {
    Score score(data, setup.voices[0]);
    const std::optional<Timeline> timeline = Timeline::Build(score, {});
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->TotalMs(), Timeline(score).TotalMs());
}

}  // namespace
}  // namespace sonorix
