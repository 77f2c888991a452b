// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/clip.h"

#include <gtest/gtest.h>

#include <string>

#include "score/timeline.h"

namespace sonorix {
namespace {

// Ten positions of 100 ms but the dots, which sound nothing; the range is
// 1-4 of the twelve, so that clips run past "Note to".
struct ClipFixture : ::testing::Test {
    // With 100 ms a note and none for the dots at 3 and 10, positions 1 to 12 start at 0, 100,
    // 200, 200, 300, 400, 500, 600, 700, 800, 800 and 900 ms, and the data ends at 1000. The
    // expected values in the tests below follow from these starts.
    ClipFixture() {
        setup = StartupSetup();
        setup.voices[0].tables[mkNote] = {"1=C4", "2=D4", "3=E4", "4=F4", "5=G4"};
        setup.voices[0].durationConstant = 100;
        setup.voices[0].range = {1, 4, 3, 2, 5};
    }
    const std::string data = "12.345123.45";
    sonorix::Setup setup;
};

TEST_F(ClipFixture, ALengthTakesThePositionsStartingBeforeIt) {
    Score score(data, setup.voices[0]);
    struct Case {
        std::int64_t first, lengthMs;
        Clip expected;
    };
    // A position starting exactly at the length is left out: position 2 starts at 100 ms, so 100
    // takes only position 1 and 101 takes both. From position 2, 700 ms ends at 9, as the dot at
    // 10 starts just then. An empty clip has its last position one before its first.
    const Case cases[] = {
        {1, 100, {1, 1, 100}},
        {1, 101, {1, 2, 101}},
        {1, 250, {1, 4, 250}},       // the dot at 3 takes no time
        {2, 700, {2, 9, 700}},       // past "Note to", 4
        {5, 60000, {5, 12, 700}},    // the data ends first
        {13, 1000, {13, 12, 0}},     // after the data: empty
        {1, 0, {1, 0, 0}},           // no time: empty
        {-2, 150, {-2, 2, 150}},     // before the data nothing sounds
    };
    for (const Case& c : cases) {
        const auto clip = ClipFor(score, score.Range(), c.first, c.lengthMs);
        // A cancelled walk gives no clip at all, so this must hold before the clip is
        // dereferenced.
        ASSERT_TRUE(clip);
        EXPECT_EQ(*clip, c.expected) << c.first << " for " << c.lengthMs;
        EXPECT_EQ(clip->Empty(), c.expected.last < c.expected.first || c.expected.lengthMs <= 0);
    }
}

TEST_F(ClipFixture, ToAPositionItLastsWhatPlayTakes) {
    Score score(data, setup.voices[0]);
    // Positions 2 to 8 hold six notes and one dot, hence 600 ms. An end of 99 is cut to the data's
    // last position, 12.
    EXPECT_EQ(*ClipBetween(score, score.Range(), 2, 8), (Clip{2, 8, 600}));
    EXPECT_EQ(*ClipBetween(score, score.Range(), 10, 99), (Clip{10, 12, 200}));
    EXPECT_TRUE(ClipBetween(score, score.Range(), 8, 7)->Empty());
}

TEST_F(ClipFixture, ItsEventsAndTimesAreThoseOfTheWholeRange) {
    sonorix::Setup whole = setup;
    whole.voices[0].range.noteTo = 12;
    Score wholeScore(data, whole.voices[0]);
    const Timeline wholeTimeline(wholeScore);
    Score score(data, setup.voices[0]);
    // Position 5 lies past this score's own end of 4. Seen from its start, position 9 begins at
    // 400 ms and 10 at 500, so 450 ms ends the clip at 9.
    const Clip clip = *ClipFor(score, score.Range(), 5, 450);
    sonorix::Setup clipped = setup;
    clipped.voices[0].range = ClipRange(setup.voices[0].range, clip);
    Score clipScore(data, clipped.voices[0]);
    ASSERT_EQ(clipScore.First(), 5);
    ASSERT_EQ(clipScore.Last(), clip.last);
    const Timeline clipTimeline(clipScore);
    for (std::int64_t p = clip.first; p <= clip.last; ++p) {
        EXPECT_EQ(clipScore.Resolve(p), wholeScore.Resolve(p)) << p;
        // The clip's timeline starts again at 0, so the whole one is shifted back by the 300 ms
        // before position 5.
        EXPECT_EQ(clipTimeline.StartMs(p), wholeTimeline.StartMs(p) - wholeTimeline.StartMs(5)) << p;
    }
}

TEST_F(ClipFixture, CancelStopsALongWalk) {
    // Dots take no time, so the 1000 ms are never used up and the walk is long enough to ask at
    // least twice. The count of 2 afterwards shows that nothing is asked once cancelled.
    const std::string silent(3 * Timeline::kAskEvery, '.');
    Score score(silent, setup.voices[0]);
    int asked = 0;
    const auto clip = ClipFor(score, score.Range(), 1, 1000, [&asked] { return ++asked == 2; });
    EXPECT_FALSE(clip);
    EXPECT_EQ(asked, 2);
}

TEST(ClipText, SaysWhatTheClipMakes) {
    // Positions get a thousands separator, and 60000 ms is written as minutes, seconds and
    // milliseconds.
    EXPECT_EQ(DescribeClip({764, 1003, 60000}, "pi.dat", "blues.314"),
              "Positions 764\u20131,003 \u00b7 1:00.000 \u00b7 pi.dat \u00b7 blues.314");
    EXPECT_EQ(DescribeClip({5, 4, 0}, "pi.dat", ""), "No positions \u00b7 0:00.000 \u00b7 pi.dat");
}

}  // namespace
}  // namespace sonorix
