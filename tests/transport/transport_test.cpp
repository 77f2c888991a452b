// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/transport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>

#include "mapping/note_names.h"
#include "transport/manual_clock.h"
#include "fake_host.h"

namespace sonorix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The status byte is the lowest and the data bytes follow above it: NoteOn(72, 100) is 0x90 + 72 *
// 256 + 100 * 65536, or 0x644890.
constexpr std::uint32_t ProgramChange(std::uint32_t p) { return 0xC0u + p * 256u; }
constexpr std::uint32_t NoteOn(std::uint32_t n, std::uint32_t v) { return 0x90u + n * 256u + v * 65536u; }
constexpr std::uint32_t NoteOff(std::uint32_t n, std::uint32_t v) { return 0x80u + n * 256u + v * 65536u; }

// MIDI words as a port would get them, with the clock's time of each.
class RecordingOutput : public NoteOutput {
public:
    explicit RecordingOutput(const ManualClock& clock) : clock_(clock) {}
    void ProgramChange(std::uint8_t p) override { Add(0xC0u + p * 256u); }
    void NoteOn(std::uint8_t n, std::uint8_t v) override { Add(0x90u + n * 256u + v * 65536u); }
    void NoteOff(std::uint8_t n, std::uint8_t v) override { Add(0x80u + n * 256u + v * 65536u); }

    std::vector<std::uint32_t> words;
    std::vector<std::int64_t> times;  // ms after the clock's start

private:
    // Fills both lists together, so times[i] belongs to words[i]. The time is the clock's at the
    // call, counted from kStart.
    void Add(std::uint32_t word) {
        words.push_back(word);
        times.push_back(clock_.now - kStart);
    }
    const ManualClock& clock_;

public:
    static constexpr std::int64_t kStart = 3'600'000;
};

constexpr auto kPlaying = TransportState::playing;
constexpr auto kStopped = TransportState::stopped;
constexpr auto kPaused = TransportState::paused;

// Runs a Transport on a clock the test moves. The transport works on the fixture's own host
// object, so a test may assign a new FakeHost to it even while a run plays. That replaces rows,
// states, counters, callbacks and `loop` too, so those are set after the assignment.
class TransportTest : public ::testing::Test {
protected:
    RunParameters Range(std::int32_t from, std::int32_t to) {
        RunParameters p;
        p.noteFrom = from;
        p.noteTo = to;
        return p;
    }
    // Plays and lets time pass until nothing is left to wait for.
    void Run(std::int32_t from, std::int32_t to) {
        transport.Play(Range(from, to));
        Settle();
    }
    // Goes from wake to wake until RunNext returns false, as after the end of a run or in a pause.
    // The guard ends a loop that nobody stops.
    void Settle() {
        for (int guard = 0; guard < 100000 && clock.RunNext(transport, duringNote); ++guard) {
        }
    }

    FakeHost host{Digits("0123456789")};
    ManualClock clock;
    RecordingOutput out{clock};
    Transport transport{host, out, clock};
    std::function<void(std::int64_t)> duringNote;
};

// C4 is key 72. A volume above 127 keeps its low seven bits: 255 gives 127, and 300 gives 300 -
// 256 = 44, while the row shows the number unchanged.
TEST_F(TransportTest, RowPerPositionThenProgramChangeAndNote) {
    host = FakeHost({{"3", "C4", 200, 0, 255}, {".", "", 100, 0, 255}, {"\r", "", 100, 5, 255}, {"1", "D4", 300, 5, 300}});
    Run(1, 500);  // the end is lowered to the data size
    EXPECT_THAT(host.rows, ElementsAre(VisualisationRow{"1", "3", "C4", "0 Acoustic Grand Piano", "200", "255"},
                                       VisualisationRow{"2", ".", "", "", "", ""},
                                       VisualisationRow{"3", "{13}", "", "", "", ""},
                                       VisualisationRow{"4", "1", "D4", "5 Chorused Piano", "300", "300"}));
    // A position without a note still changes the program, and takes no time.
    EXPECT_THAT(out.words, ElementsAre(ProgramChange(0), NoteOn(72, 127), NoteOff(72, 127), ProgramChange(5),
                                       NoteOn(74, 44), NoteOff(74, 44)));
    EXPECT_THAT(out.times, ElementsAre(0, 0, 200, 200, 200, 500));
    EXPECT_THAT(clock.notes, ElementsAre(200, 300));
    EXPECT_THAT(host.states, ElementsAre(kPlaying, kStopped));
    EXPECT_EQ(host.ended, 1);
    EXPECT_EQ(transport.LastInstrument(), 5);
    EXPECT_FALSE(transport.Playing());
}

// The leading space makes " C4" no note name. Unlike an empty note it still takes its 250 ms, so
// the second note starts at 250 and ends at 260.
TEST_F(TransportTest, NoteThatIsNoNoteNameSendsNothingButTakesItsTime) {
    host = FakeHost({{"0", " C4", 250, 0, 255}, {"1", "C4", 10, 0, 255}});
    Run(1, 2);
    EXPECT_EQ(host.rows.at(0)[2], " C4");
    EXPECT_THAT(out.words, ElementsAre(ProgramChange(0), NoteOn(72, 127), NoteOff(72, 127)));
    EXPECT_THAT(out.times, ElementsAre(0, 250, 260));
}

struct InstrumentCase {
    const char* name;
    std::vector<std::int32_t> instruments;  // one position each
    std::vector<std::uint32_t> programChanges;
};
void PrintTo(const InstrumentCase& c, std::ostream* os) { *os << c.name; }

class ProgramChangeTest : public TransportTest, public ::testing::WithParamInterface<InstrumentCase> {};

// The instrument is compared as a whole integer but sent as a byte: 0 then 256 counts as a change
// and sends program 0 twice. 200 and -1 send nothing, and a repeated value is sent once.
TEST_P(ProgramChangeTest, SentWhenTheInstrumentChanges) {
    std::vector<Position> positions;
    for (const std::int32_t instrument : GetParam().instruments) positions.push_back({"0", "C4", 10, instrument, 100});
    host = FakeHost(positions);
    Run(1, 500);
    std::vector<std::uint32_t> programChanges;
    for (const std::uint32_t word : out.words)
        if ((word & 0xF0u) == 0xC0u) programChanges.push_back(word);
    EXPECT_EQ(programChanges, GetParam().programChanges);
}

INSTANTIATE_TEST_SUITE_P(
    Instruments, ProgramChangeTest,
    ::testing::Values(InstrumentCase{"ConstantOnce", {7, 7, 7}, {ProgramChange(7)}},
                      InstrumentCase{"NoneSelected", {-1, -1, -1}, {}},
                      InstrumentCase{"EveryChange", {1, 2, 1}, {ProgramChange(1), ProgramChange(2), ProgramChange(1)}},
                      InstrumentCase{"WholeIntegerCompared", {0, 256}, {ProgramChange(0), ProgramChange(0)}},
                      InstrumentCase{"Program200NotSent", {200, 200, 3}, {ProgramChange(3)}},
                      InstrumentCase{"MinusOneAfterAnotherNotSent", {-1, 3, -1}, {ProgramChange(3)}}),
    CaseName<InstrumentCase>);

TEST_F(TransportTest, StopDuringANoteCompletesItAndAddsNoRow) {
    duringNote = [&](std::int64_t) { transport.Stop(); };
    Run(1, 3);
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1"));
    EXPECT_THAT(out.words, ElementsAre(ProgramChange(0), NoteOn(72, 100), NoteOff(72, 100)));
    EXPECT_THAT(out.times, ElementsAre(0, 0, 100));  // the note kept its length
    EXPECT_THAT(host.states, ElementsAre(kPlaying, kStopped));
}

TEST_F(TransportTest, LoopRepeatsTheRangeUntilStop) {
    host.loop = true;
    host.onRow = [&] {
        if (host.rows.size() == 7) transport.Stop();
    };
    Run(1, 3);
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1", "2", "3", "1", "2", "3", "1"));
    EXPECT_EQ(clock.notes.size(), 7u);  // the last row's note still sounds
    EXPECT_EQ(out.words.back(), NoteOff(72, 100));
    EXPECT_EQ(host.clears, 1);  // the list is not cleared between passes
    EXPECT_THAT(host.states, ElementsAre(kPlaying, kStopped));
}

// The outer run waits while the nested one plays, then goes on with position 2 without a program
// change. Each run shows its own states and clears the list, but RunEnded comes only once for
// both.
TEST_F(TransportTest, NestedPlayRunsInsideAndTheOuterRunGoesOn) {
    bool nested = false;
    duringNote = [&](std::int64_t) {
        // The callback also fires for the nested run's notes, so without the flag each of them
        // would start another run.
        if (std::exchange(nested, true)) return;
        transport.Play(Range(3, 4));
    };
    Run(1, 2);
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1", "3", "4", "2"));
    // The outer note completes first; the nested run starts from no
    // instrument and so sends its program again.
    EXPECT_THAT(out.words, ElementsAre(ProgramChange(0), NoteOn(72, 100), NoteOff(72, 100), ProgramChange(0),
                                       NoteOn(76, 100), NoteOff(76, 100), NoteOn(77, 100), NoteOff(77, 100),
                                       NoteOn(74, 100), NoteOff(74, 100)));
    EXPECT_THAT(host.states, ElementsAre(kPlaying, kPlaying, kStopped, kStopped));
    EXPECT_EQ(host.ended, 1);
    EXPECT_EQ(host.clears, 2);
}

// Both ranges would loop without end. The fourth row is position 3 in the nested run's second
// pass; the one Stop there ends that run after its note, and position 2 of the outer run is not
// reached.
TEST_F(TransportTest, OneStopEndsTheNestedAndTheOuterRun) {
    host.loop = true;
    bool nested = false;
    duringNote = [&](std::int64_t) {
        if (!std::exchange(nested, true)) transport.Play(Range(3, 4));
    };
    host.onRow = [&] {
        if (host.rows.size() == 4) transport.Stop();
    };
    Run(1, 2);
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1", "3", "4", "3"));
    EXPECT_THAT(host.states, ElementsAre(kPlaying, kPlaying, kStopped, kStopped));
    EXPECT_FALSE(transport.Playing());
}

// With no position to play, the run cannot time itself by notes. It asks for a wake
// kEmptyPassRetryMs ahead each time rather than spin, and a Stop between two wakes ends it at
// once, as no note has to finish.
TEST_F(TransportTest, EmptyPassWithLoopLooksAgainNowAndThenAndStaysStoppable) {
    host = FakeHost(std::vector<Position>{});  // no data
    host.loop = true;
    transport.Play(Range(1, 500));
    int wakes = 0;
    while (clock.wake && wakes < 3) {
        EXPECT_EQ(*clock.wake, clock.now + Transport::kEmptyPassRetryMs);
        clock.RunNext(transport);
        ++wakes;
    }
    EXPECT_EQ(wakes, 3);
    EXPECT_TRUE(transport.Playing());
    transport.Stop();
    EXPECT_FALSE(transport.Playing());
    EXPECT_THAT(host.rows, IsEmpty());
    EXPECT_THAT(host.states, ElementsAre(kPlaying, kStopped));
}

// An end before the start is an empty range: the run still shows playing and then stopped, both
// within the call to Play.
TEST_F(TransportTest, EmptyPassWithoutLoopEndsAtOnce) {
    transport.Play(Range(2, 1));
    EXPECT_FALSE(transport.Playing());
    EXPECT_FALSE(clock.wake);
    EXPECT_THAT(host.rows, IsEmpty());
    EXPECT_THAT(host.states, ElementsAre(kPlaying, kStopped));
    EXPECT_EQ(transport.LastInstrument(), -1);
}

// The range ends at the largest int32, so a 32-bit position would overflow when stepped past
// 2147483647. Silent positions take no time; Play therefore handles only
// kSilentPositionsPerAdvance of them and asks for a wake at once for the rest.
TEST_F(TransportTest, ALongSilentStretchGivesTheThreadBackBetweenBatches) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    host = FakeHost(kMax);  // every position maps to nothing
    transport.Play(Range(kMax - 999, kMax));
    EXPECT_EQ(host.rows.size(), std::size_t(Transport::kSilentPositionsPerAdvance));
    ASSERT_TRUE(clock.wake);
    EXPECT_EQ(*clock.wake, clock.now);  // at once, after the caller's own events
    Settle();
    ASSERT_EQ(host.rows.size(), 1000u);
    EXPECT_EQ(host.rows.back()[0], "2147483647");
    EXPECT_THAT(host.states, ElementsAre(kPlaying, kStopped));
}

// The pause is asked for in the second note, which still ends at 200. No wake is set while it
// lasts, so the test moves the clock itself: 200 + 5000 gives the 5200 at which position 3 starts.
TEST_F(TransportTest, PauseHoldsWithNoNoteSoundingAndGoesOnAtTheNextPosition) {
    duringNote = [&](std::int64_t) {
        if (host.rows.size() == 2) {
            EXPECT_TRUE(transport.SetPaused(true));
        }
    };
    transport.Play(Range(1, 4));
    Settle();
    EXPECT_TRUE(transport.Paused());
    EXPECT_EQ(transport.State(), kPaused);
    EXPECT_EQ(out.words.back(), NoteOff(74, 100));
    EXPECT_FALSE(clock.wake);
    clock.now += 5000;
    transport.SetPaused(false);
    Settle();
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1", "2", "3", "4"));
    EXPECT_THAT(host.states, ElementsAre(kPlaying, kPaused, kPlaying, kStopped));
    // Resumed, the run times itself from the moment it goes on.
    EXPECT_EQ(out.times[out.times.size() - 4], 5200);
}

// Run returns with the run still paused, because a pause leaves no wake to settle. Stop then has
// no sounding note to wait for and ends it at once.
TEST_F(TransportTest, StopEndsAPauseAndPauseNeedsARun) {
    EXPECT_FALSE(transport.SetPaused(true));
    EXPECT_FALSE(transport.Paused());
    duringNote = [&](std::int64_t) { transport.SetPaused(true); };
    Run(1, 3);
    EXPECT_TRUE(transport.Paused());
    transport.Stop();
    EXPECT_FALSE(transport.Playing());
    EXPECT_FALSE(transport.Paused());
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1"));
}

// The first jump goes from 1 to 5. With rows 1, 5 and 6 shown the second goes back to 2, and the
// run plays on to the range's end at 7, repeating 5 and 6.
TEST_F(TransportTest, AJumpGoesOnFromTheNewPositionAfterTheSoundingNote) {
    duringNote = [&](std::int64_t) {
        if (host.rows.size() == 1) transport.JumpTo(5);
        if (host.rows.size() == 3) transport.JumpTo(2);
    };
    Run(1, 7);
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1", "5", "6", "2", "3", "4", "5", "6", "7"));
}

TEST_F(TransportTest, AJumpOutsideTheRangeMovesItForThisPassAndTheNext) {
    host.loop = true;
    duringNote = [&](std::int64_t) {
        if (host.rows.size() == 1) transport.JumpTo(8);
        if (host.rows.size() == 5) transport.Stop();
    };
    Run(1, 2);
    // 8 and 9 keep the range's length; the next pass starts at 8 again.
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1", "8", "9", "8", "9"));
}

struct MoveCase {
    const char* name;
    std::int32_t from, to;
    std::int64_t position;
    std::int32_t dataSize;
    std::int32_t movedFrom, movedTo;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class RangeMoveTest : public ::testing::TestWithParam<MoveCase> {};

// A position past the end moves the range and keeps its length: 1 to 500 is 500 positions, so 764
// gives 764 + 499 = 1263, cut to the data size where that is smaller. A position before or inside
// the range changes the start alone. An empty range becomes the one position.
TEST_P(RangeMoveTest, KeepsTheLengthWhereTheDataAllows) {
    const MoveCase& c = GetParam();
    RunParameters range;
    range.noteFrom = c.from;
    range.noteTo = c.to;
    range.durationFrom = 3;
    const RunParameters moved = RangeMovedTo(range, c.position, c.dataSize);
    EXPECT_EQ(moved.noteFrom, c.movedFrom);
    EXPECT_EQ(moved.noteTo, c.movedTo);
    EXPECT_EQ(moved.durationFrom, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeMoveTest,
    ::testing::Values(MoveCase{"PastTheEnd", 1, 500, 764, 1000002, 764, 1263},
                      MoveCase{"ClampedToTheData", 1, 500, 999800, 1000002, 999800, 1000002},
                      MoveCase{"AtTheLastPosition", 1, 500, 1000002, 1000002, 1000002, 1000002},
                      MoveCase{"InsideKeepsTheEnd", 1, 500, 200, 1000002, 200, 500},
                      MoveCase{"BeforeKeepsTheEnd", 100, 500, 20, 1000002, 20, 500},
                      MoveCase{"EmptyRangeBecomesOne", 50, 10, 60, 100, 60, 60}),
    CaseName<MoveCase>);

// Each end is planned from the planned start, not from the late one: the first note ends at 100
// and is handled at 103, the second at 200 and 203, where adding up would give 206. After the hold
// the plan counts from 1203, so the fourth note is due to end at 1303 and the fifth starts at
// 1306.
TEST_F(TransportTest, NotesEndOnTheRunsTimelineSoLatenessDoesNotAddUp) {
    clock.late = 3;
    // After the third note the run is held up on purpose: it times itself anew.
    duringNote = [&](std::int64_t) {
        if (host.rows.size() == 3) {
            transport.Hold();
            clock.now += 1000;
            transport.Release();
        }
    };
    Run(1, 5);
    std::vector<std::int64_t> ons;
    for (std::size_t i = 0; i < out.words.size(); ++i)
        if ((out.words[i] & 0xF0u) == 0x90u) ons.push_back(out.times[i]);
    // 3 ms late each time, yet each note starts 100 ms after the one before
    // on the timeline, plus only its own lateness; the fourth starts when the
    // hold ends.
    EXPECT_THAT(ons, ElementsAre(0, 103, 203, 1203, 1306));
}

// The second note starts at 100 and the clock jumps to 1100, where it ends. The two notes left
// keep their 100 ms each instead of being squeezed in to catch up with the plan.
TEST_F(TransportTest, ARunFarBehindStartsAnewRatherThanRushing) {
    // Something held the thread for a second without saying so.
    duringNote = [&](std::int64_t) {
        if (host.rows.size() == 2) clock.now += 1000;
    };
    Run(1, 4);
    std::vector<std::int64_t> offs;
    for (std::size_t i = 0; i < out.words.size(); ++i)
        if ((out.words[i] & 0xF0u) == 0x80u) offs.push_back(out.times[i]);
    EXPECT_THAT(offs, ElementsAre(100, 1100, 1200, 1300));
}

// The event asks for 5000 ms and the limit cuts it to 1000. The second step, at 10, runs until
// 1010; it sends no program, as the instrument is unchanged.
TEST_F(TransportTest, AStepSoundsAtOnceCutsTheStepBeforeAndIsCappedAtItsLimit) {
    auto event = [&](std::int64_t position, std::int32_t duration) {
        NoteEvent e = ResolveEvent(host, Range(1, 10), position);
        e.duration = duration;
        return e;
    };
    transport.Audition(event(1, 5000), 1000);
    EXPECT_THAT(out.words, ElementsAre(ProgramChange(0), NoteOn(72, 100)));
    clock.now += 10;
    transport.Audition(event(2, 5000), 1000);  // the next key press, 10 ms later
    EXPECT_THAT(out.words, ElementsAre(ProgramChange(0), NoteOn(72, 100), NoteOff(72, 100), NoteOn(74, 100)));
    EXPECT_THAT(out.times, ElementsAre(0, 0, 10, 10));
    Settle();
    EXPECT_EQ(out.words.back(), NoteOff(74, 100));
    EXPECT_EQ(out.times.back(), 1010);
    EXPECT_THAT(clock.notes, ElementsAre(1000, 1000));
    EXPECT_THAT(host.states, IsEmpty());  // a step is no run
}

// The step is D5, key 86. Play ends it and sends the program again, as a run starts from no
// instrument. A step asked for during the run adds no words, then or after it: the last word is
// still the run's own note off.
TEST_F(TransportTest, PlayCutsAStepAndAStepWaitsWhileARunPlays) {
    NoteEvent step = ResolveEvent(host, Range(1, 10), 9);
    transport.Audition(step, 1000);
    transport.Play(Range(1, 1));
    EXPECT_THAT(out.words, ElementsAre(ProgramChange(0), NoteOn(86, 100), NoteOff(86, 100), ProgramChange(0),
                                       NoteOn(72, 100)));
    transport.Audition(step, 1000);
    EXPECT_EQ(out.words.size(), 5u);
    Settle();
    EXPECT_EQ(out.words.back(), NoteOff(72, 100));
}

// Unlike Stop, Halt does not wait for the note's 100 ms: the note off carries time 0, the wake is
// gone and the run has ended when the call returns.
TEST_F(TransportTest, HaltSwitchesTheSoundingNoteOffAtOnce) {
    transport.Play(Range(1, 10));
    transport.Halt();
    EXPECT_THAT(out.words, ElementsAre(ProgramChange(0), NoteOn(72, 100), NoteOff(72, 100)));
    EXPECT_THAT(out.times, ElementsAre(0, 0, 0));
    EXPECT_FALSE(clock.wake);
    EXPECT_THAT(host.states, ElementsAre(kPlaying, kStopped));
    EXPECT_EQ(host.ended, 1);
}

// duringNote belongs to the fixture, so the host may be replaced from inside it; a callback held
// by the host would be destroyed while it runs. It is done once, since each replacement drops the
// rows. The fourth word is the first note read from the new host, D4.
TEST_F(TransportTest, EditsAreHeardAtTheNextPosition) {
    std::vector<Position> positions = Digits("000");
    host = FakeHost(positions);
    bool edited = false;
    duringNote = [&](std::int64_t) {
        if (!std::exchange(edited, true)) host = FakeHost(Digits("111"));
    };
    Run(1, 3);
    EXPECT_THAT(host.RowNumbers(), ElementsAre("2", "3"));  // the host was replaced after row 1
    EXPECT_EQ(out.words[3], NoteOn(74, 100));
}

// Speed 200 halves a length, 100 ms to 50. The first note has started already and keeps its 100,
// so the onsets are 0, 100, 150 and 200.
TEST_F(TransportTest, ASpeedChangedDuringANoteIsHeardFromTheNextPosition) {
    host = FakeHost(Digits("0000"));
    duringNote = [&](std::int64_t) { host.time.speed = 200; };
    Run(1, 4);
    std::vector<std::int64_t> onsets;
    for (std::size_t i = 0; i < out.words.size(); ++i)
        if ((out.words[i] & 0xF0u) == 0x90u) onsets.push_back(out.times[i]);
    EXPECT_THAT(onsets, ElementsAre(0, 100, 150, 200));
    EXPECT_THAT(clock.notes, ElementsAre(100, 50, 50, 50));
}

struct RowCase {
    const char* name;
    std::int64_t number;
    std::string symbol, note;
    std::int32_t instrument, duration, volume;
    VisualisationRow row;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class VisualisationRowTest : public ::testing::TestWithParam<RowCase> {};

// The instrument, duration and volume cells are filled only where there is a note, the last two
// with the numbers as they are, even -5 or 300. An instrument of 200 or -1 leaves its cell blank.
// A control character shows as its code in braces, and the byte E9 is turned from code page 1252
// into UTF-8.
TEST_P(VisualisationRowTest, Cells) {
    const RowCase& c = GetParam();
    NoteEvent e;
    e.position = c.number;
    e.symbol = c.symbol;
    e.noteText = c.note;
    e.instrument = c.instrument;
    e.duration = c.duration;
    e.volume = c.volume;
    EXPECT_EQ(MakeVisualisationRow(e), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VisualisationRowTest,
    ::testing::Values(
        RowCase{"Note", 1, "3", "C#4", 127, 200, 255, {"1", "3", "C#4", "127 Gunshot", "200", "255"}},
        RowCase{"CarriageReturn", 2, "\r", "", 0, 100, 100, {"2", "{13}", "", "", "", ""}},
        RowCase{"LineFeed", 3, "\n", "", 0, 100, 100, {"3", "{10}", "", "", "", ""}},
        RowCase{"ControlWithNote", 4, "\x01", "C4", 0, 1, 2, {"4", "{1}", "C4", "0 Acoustic Grand Piano", "1", "2"}},
        RowCase{"InstrumentOutOfRange", 5, "7", "C4", 200, -5, 300, {"5", "7", "C4", "", "-5", "300"}},
        RowCase{"Cp1252Symbol", 6, "\xE9", "", 0, 0, 0, {"6", "\xC3\xA9", "", "", "", ""}},
        RowCase{"NoSymbol", 7, "", "C4", -1, 0, 0, {"7", "", "C4", "", "0", "0"}}),
    CaseName<RowCase>);

}  // namespace
}  // namespace sonorix
