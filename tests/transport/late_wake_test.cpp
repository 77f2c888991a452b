// SPDX-License-Identifier: GPL-3.0-or-later
// A run that hands its notes ahead to an output on its own clock, woken
// late as a starved thread is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "fake_host.h"
#include "transport/manual_clock.h"
#include "transport/transport.h"

namespace sonorix {
namespace {

using ::testing::ElementsAreArray;

constexpr std::int64_t kStart = 3'600'000;  // the manual clock's start

// An output that sounds a message once the clock has passed its time, and
// gives back what has not sounded yet.
class AheadOutput : public NoteOutput {
public:
    explicit AheadOutput(const ManualClock& clock) : clock_(clock) {}
    void At(std::int64_t ms) override { at_ = ms; }
    void ProgramChange(std::uint8_t) override {}
    void NoteOn(std::uint8_t n, std::uint8_t) override { messages.push_back({at_ - kStart, true, n}); }
    void NoteOff(std::uint8_t n, std::uint8_t) override { messages.push_back({at_ - kStart, false, n}); }
    std::optional<std::int64_t> Withdraw() override {
        const std::int64_t sounded = clock_.now - 1;
        std::erase_if(messages, [&](const Message& m) { return m.ms + kStart > sounded; });
        return sounded;
    }

    struct Message {
        std::int64_t ms = 0;  // after the clock's start
        bool on = false;
        int key = 0;
    };
    std::vector<std::int64_t> Times(bool on) const {
        std::vector<std::int64_t> times;
        for (const Message& m : messages)
            if (m.on == on) times.push_back(m.ms);
        std::sort(times.begin(), times.end());
        return times;
    }
    std::vector<Message> messages;

private:
    const ManualClock& clock_;
    std::int64_t at_ = 0;
};

class LateWake {
public:
    LateWake(std::vector<Position> positions, std::int64_t lookahead) : host(std::move(positions)) {
        clock.lookahead = lookahead;
    }
    void Play() {
        RunParameters range;
        range.noteFrom = 1;
        range.noteTo = host.DataSize();
        transport.Play(range);
    }
    // Every wake due by `ms` after the start comes on time.
    void RunUntil(std::int64_t ms) {
        while (clock.wake && *clock.wake <= kStart + ms) clock.RunNext(transport);
    }
    // The next wake comes `ms` late.
    void WakeLate(std::int64_t ms) {
        clock.late = ms;
        clock.RunNext(transport);
        clock.late = 0;
    }
    void Settle() {
        for (int guard = 0; guard < 100000 && clock.RunNext(transport); ++guard) {
        }
    }

    FakeHost host;
    ManualClock clock;
    AheadOutput out{clock};
    Transport transport{host, out, clock};
};

std::vector<Position> Notes(int count, std::int32_t ms) {
    std::vector<Position> positions = Digits(std::string(static_cast<std::size_t>(count), '3'));
    for (Position& p : positions) p.duration = ms;
    return positions;
}

struct LateCase {
    const char* name;
    std::int32_t noteMs;
    std::int64_t onTimeUntil;  // ms after the start
    std::int64_t lateBy;       // the next wake after that
    std::vector<std::int64_t> ons, offs;
};

void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }

class LateWakeTest : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateWakeTest, NotesAfterALateWakeKeepTheirPlannedTimes) {
    const LateCase& c = GetParam();
    LateWake run(Notes(10, c.noteMs), 100);
    run.Play();
    run.RunUntil(c.onTimeUntil);
    run.WakeLate(c.lateBy);
    run.Settle();
    EXPECT_THAT(run.out.Times(true), ElementsAreArray(c.ons));
    EXPECT_THAT(run.out.Times(false), ElementsAreArray(c.offs));
    EXPECT_TRUE(run.transport.Idle());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateWakeTest,
    ::testing::Values(
        // Woken at 436 instead of 286: the note due at 400 sounds at once and
        // still ends at 500; the one after starts there.
        LateCase{"ANoteDueAlreadySoundsAtOnceAndEndsAsPlanned", 100, 200, 150,
                 {0, 100, 200, 300, 436, 500, 600, 700, 800, 900},
                 {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
        // Woken at 166 instead of 16: the note of 120 to 150 is gone by then
        // and sounds not at all, rather than as a click.
        LateCase{"ANoteOverBeforeTheWakeIsLeftOut", 30, 0, 150,
                 {0, 30, 60, 90, 166, 180, 210, 240, 270},
                 {30, 60, 90, 120, 180, 210, 240, 270, 300}},
        // Woken at 686, far behind the note due at 400: a stall, after which
        // the run goes on from where it stood instead of dropping notes.
        LateCase{"FarBehindTheRunStartsItsTimelineAnew", 100, 200, 400,
                 {0, 100, 200, 300, 686, 786, 886, 986, 1086, 1186},
                 {100, 200, 300, 400, 786, 886, 986, 1086, 1186, 1286}}),
    [](const ::testing::TestParamInfo<LateCase>& c) { return std::string(c.param.name); });

TEST(LateWakeLookahead, GrowsWithLatenessWithinItsBoundsThenShrinksBackWhenWakesComeOnTime) {
    LateWake run(Notes(1000, 100), 100);
    run.Play();
    run.RunUntil(1000);
    EXPECT_EQ(run.transport.LookaheadMs(), 100);
    struct Step {
        std::int64_t lateBy;
        std::int64_t lookahead;
    };
    // Up to kLateWakeMs is on time; the reach is twice the latest
    // lateness past the clock's own and is kept while a smaller lateness
    // follows; it never passes 500 ms.
    for (const Step& step : {Step{5, 100}, Step{10, 100}, Step{30, 160}, Step{20, 160}, Step{120, 340},
                             Step{300, 500}, Step{40, 500}}) {
        run.WakeLate(step.lateBy);
        EXPECT_EQ(run.transport.LookaheadMs(), step.lookahead) << "after a wake " << step.lateBy << " ms late";
        const std::int64_t now = run.clock.now - kStart;
        // What it reaches is handed over: the next note not yet handed lies
        // beyond the reach.
        const std::vector<std::int64_t> ons = run.out.Times(true);
        EXPECT_GT(ons.back() + 100, now + step.lookahead - 100);
        EXPECT_LE(ons.back(), now + step.lookahead);
    }
    // Then every wake on time: held for 10 s, then 40 ms less a second,
    // never below the clock's own.
    const std::int64_t lastLate = run.clock.now;
    std::int64_t before = run.transport.LookaheadMs();
    while (run.clock.now < lastLate + 30'000) {
        ASSERT_TRUE(run.clock.RunNext(run.transport));
        const std::int64_t lookahead = run.transport.LookaheadMs();
        const std::int64_t since = run.clock.now - lastLate;
        EXPECT_LE(lookahead, before);
        if (since <= Transport::kLookaheadHoldMs) {
            EXPECT_EQ(lookahead, 500) << since;
        } else if (since > Transport::kLookaheadHoldMs + 1000) {
            EXPECT_LT(lookahead, 500) << since;
        }
        EXPECT_GE(lookahead, 100);
        before = lookahead;
    }
    EXPECT_EQ(run.transport.LookaheadMs(), 100);
}

TEST(LateWakeLookahead, StaysNoneForAnOutputThatSoundsAtOnce) {
    LateWake run(Notes(20, 100), 0);
    run.Play();
    run.RunUntil(300);
    run.WakeLate(200);
    EXPECT_EQ(run.transport.LookaheadMs(), 0);
}

TEST(LateWakeLookahead, StopAndHaltTakeBackEverythingHandedAhead) {
    for (const bool halt : {false, true}) {
        SCOPED_TRACE(halt ? "Halt" : "Stop");
        LateWake run(Notes(20, 100), 100);
        run.Play();
        run.RunUntil(1000);
        run.WakeLate(200);  // woken at 1286: four notes and more are handed ahead
        ASSERT_EQ(run.transport.LookaheadMs(), 500);
        run.clock.now += 10;  // the note started at 1286 is heard
        const std::int64_t now = run.clock.now - kStart;
        const std::vector<std::int64_t> handed = run.out.Times(true);
        ASSERT_GE(std::count_if(handed.begin(), handed.end(), [&](std::int64_t ms) { return ms > now; }), 4);
        if (halt) {
            run.transport.Halt();
        } else {
            run.transport.Stop();
        }
        run.Settle();
        // The note heard (planned 1200 to 1300, started late at 1286) is the
        // last: Stop lets it end as planned, Halt ends it now.
        EXPECT_THAT(run.out.Times(true), ElementsAreArray({0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1286}));
        const std::vector<std::int64_t> offs = run.out.Times(false);
        ASSERT_EQ(offs.size(), 13u);
        EXPECT_EQ(offs.back(), halt ? now : 1300);
        EXPECT_TRUE(run.transport.Idle());
    }
}

}  // namespace
}  // namespace sonorix
