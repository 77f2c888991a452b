// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/playback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <limits>

#include "mapping/note_names.h"
#include "midi/recording_midi.h"

namespace sonorix {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Names each instance of a table after its case.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

std::uint32_t ProgramChange(std::uint32_t program) { return 0xC0u + program * 256u; }
std::uint32_t NoteOn(std::uint32_t note, std::uint32_t velocity) {
    return 0x90u + note * 256u + velocity * 65536u;
}
std::uint32_t NoteOff(std::uint32_t note, std::uint32_t velocity) {
    return 0x80u + note * 256u + velocity * 65536u;
}

// What the mapping gives for one position.
struct Position {
    std::string symbol;
    std::string note;
    std::int32_t duration = 100;
    std::int32_t instrument = 0;
    std::int32_t volume = 100;
};

class FakeHost : public PlaybackHost {
public:
    explicit FakeHost(std::vector<Position> positions)
        : positions_(std::move(positions)), size_(static_cast<std::int32_t>(positions_.size())) {}
    explicit FakeHost(std::int32_t size) : size_(size) {}

    std::int32_t DataSize() override { return size_; }
    MapResult Map(std::int64_t position, TMapKind kind) override {
        MapResult result;
        if (position < 1 || position > static_cast<std::int64_t>(positions_.size())) return result;
        const Position& p = positions_[static_cast<std::size_t>(position - 1)];
        result.symbol = p.symbol;
        switch (kind) {
            case mkNote:
                result.valueText = p.note;
                result.value = p.note.empty() ? -1 : NoteNameToNumber(p.note);
                break;
            case mkDuration: result.value = p.duration; break;
            case mkInstrument: result.value = p.instrument; break;
            case mkVolume: result.value = p.volume; break;
        }
        return result;
    }
    bool LoopChecked() override { return loop; }
    void AddRow(const VisualisationRow& row) override {
        rows.push_back(row);
        if (onRow) onRow();
    }
    void ProcessEvents() override {
        if (onEvents) onEvents();
    }
    void WaitForEvents() override {
        ++waitsForEvents;
        if (onWaitForEvents) onWaitForEvents();
    }
    void SetStatus(bool playing) override { statuses.push_back(playing); }

    std::vector<std::string> RowNumbers() const {
        std::vector<std::string> numbers;
        for (const auto& row : rows) numbers.push_back(row[0]);
        return numbers;
    }

    bool loop = false;
    std::vector<VisualisationRow> rows;
    std::vector<bool> statuses;
    int waitsForEvents = 0;
    std::function<void()> onRow, onEvents, onWaitForEvents;

private:
    std::vector<Position> positions_;
    std::int32_t size_;
};

// Records each requested wait with the number of messages sent before it.
class FakeWaiter : public Waiter {
public:
    struct Record {
        std::int64_t milliseconds;
        std::size_t messagesBefore;
        bool operator==(const Record&) const = default;
    };

    explicit FakeWaiter(const FakeMidiOutSystem& system) : system_(system) {}
    void Wait(std::int64_t milliseconds) override {
        waits.push_back({milliseconds, system_.Messages().size()});
        if (onWait) onWait();
    }

    std::vector<Record> waits;
    std::function<void()> onWait;

private:
    const FakeMidiOutSystem& system_;
};

void PrintTo(const FakeWaiter::Record& r, std::ostream* os) {
    *os << r.milliseconds << " ms after " << r.messagesBefore << " messages";
}

class PlaybackTest : public ::testing::Test {
protected:
    PlaybackTest() { midi.MidiOpenDevice(0); }

    void Run(FakeHost& host, std::int32_t from, std::int32_t to) {
        RunParameters params;
        params.noteFrom = from;
        params.noteTo = to;
        RunPlayback(host, midi, waiter, params, stopRequested, lastInstrument);
    }

    FakeMidiOutSystem system{{{"Synth"}}};
    MidiOut midi{system};
    FakeWaiter waiter{system};
    bool stopRequested = false;
    std::int32_t lastInstrument = 42;  // a run starts from -1
};

TEST_F(PlaybackTest, RowPerPositionThenProgramChangeAndNote) {
    FakeHost host({{"3", "C4", 200, 0, 255},
                   {".", "", 100, 0, 255},
                   {"\r", "", 100, 5, 255},
                   {"1", "D4", 300, 5, 300}});
    Run(host, 1, 500);  // the end is lowered to the data size

    EXPECT_THAT(host.rows,
                ElementsAre(VisualisationRow{"1", "3", "C4", "0 Acoustic Grand Piano", "200", "255"},
                            VisualisationRow{"2", ".", "", "", "", ""},
                            VisualisationRow{"3", "{13}", "", "", "", ""},
                            VisualisationRow{"4", "1", "D4", "5 Chorused Piano", "300", "300"}));
    // A position without a note still changes the program, and waits nothing.
    EXPECT_THAT(system.Messages(),
                ElementsAre(ProgramChange(0), NoteOn(72, 127), NoteOff(72, 127), ProgramChange(5),
                            NoteOn(74, 44), NoteOff(74, 44)));
    EXPECT_THAT(waiter.waits, ElementsAre(FakeWaiter::Record{200, 2}, FakeWaiter::Record{300, 5}));
    EXPECT_THAT(host.statuses, ElementsAre(true, false));
    EXPECT_EQ(lastInstrument, 5);
}

TEST_F(PlaybackTest, NoteThatIsNoNoteNameSendsNothingButTakesItsTime) {
    FakeHost host({{"0", " C4", 250, 0, 255}});
    Run(host, 1, 1);
    EXPECT_EQ(host.rows.at(0)[2], " C4");
    EXPECT_THAT(system.Messages(), ElementsAre(ProgramChange(0)));
    EXPECT_THAT(waiter.waits, ElementsAre(FakeWaiter::Record{250, 1}));
}

struct InstrumentCase {
    const char* name;
    std::vector<std::int32_t> instruments;  // one position each
    std::vector<std::uint32_t> programChanges;
};
void PrintTo(const InstrumentCase& c, std::ostream* os) { *os << c.name; }


class ProgramChangeTest : public PlaybackTest,
                          public ::testing::WithParamInterface<InstrumentCase> {};

TEST_P(ProgramChangeTest, SentWhenTheInstrumentChanges) {
    std::vector<Position> positions;
    for (const std::int32_t instrument : GetParam().instruments) {
        positions.push_back({"0", "C4", 10, instrument, 100});
    }
    FakeHost host(positions);
    Run(host, 1, 500);
    std::vector<std::uint32_t> programChanges;
    for (const std::uint32_t word : system.Messages()) {
        if ((word & 0xF0u) == 0xC0u) programChanges.push_back(word);
    }
    EXPECT_EQ(programChanges, GetParam().programChanges);
}

INSTANTIATE_TEST_SUITE_P(
    Instruments, ProgramChangeTest,
    ::testing::Values(
        InstrumentCase{"ConstantOnce", {7, 7, 7}, {ProgramChange(7)}},
        InstrumentCase{"NoneSelected", {-1, -1, -1}, {}},
        InstrumentCase{"EveryChange", {1, 2, 1}, {ProgramChange(1), ProgramChange(2), ProgramChange(1)}},
        InstrumentCase{"WholeIntegerCompared", {0, 256}, {ProgramChange(0), ProgramChange(0)}},
        InstrumentCase{"Program200NotSent", {200, 200, 3}, {ProgramChange(3)}},
        InstrumentCase{"MinusOneAfterAnotherNotSent", {-1, 3, -1}, {ProgramChange(3)}}),
    CaseName<InstrumentCase>);

TEST_F(PlaybackTest, StopDuringANoteCompletesItAndAddsNoRow) {
    FakeHost host({{"1", "C4"}, {"2", "D4"}, {"3", "E4"}});
    waiter.onWait = [&] { stopRequested = true; };
    Run(host, 1, 3);
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1"));
    EXPECT_THAT(system.Messages(), ElementsAre(ProgramChange(0), NoteOn(72, 100), NoteOff(72, 100)));
    EXPECT_THAT(host.statuses, ElementsAre(true, false));
}

TEST_F(PlaybackTest, LoopRepeatsTheRangeUntilStop) {
    FakeHost host({{"1", "C4"}, {"2", "D4"}, {"3", "E4"}, {"4", "F4"}});
    host.loop = true;
    host.onRow = [&] {
        if (host.rows.size() == 7) stopRequested = true;
    };
    Run(host, 1, 3);
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1", "2", "3", "1", "2", "3", "1"));
    EXPECT_EQ(waiter.waits.size(), 7u);  // the last row's note still sounds
    EXPECT_EQ(system.Messages().back(), NoteOff(72, 100));
    EXPECT_THAT(host.statuses, ElementsAre(true, false));
}

TEST_F(PlaybackTest, NestedPlayRunsInsideAndTheOuterRunGoesOn) {
    FakeHost host({{"1", "C4"}, {"2", "D4"}, {"3", "E4"}, {"4", "F4"}});
    bool nested = false;
    host.onEvents = [&] {
        if (nested) return;
        nested = true;
        Run(host, 3, 4);
    };
    Run(host, 1, 2);
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1", "3", "4", "2"));
    // The nested run starts from no instrument and so sends its program again.
    EXPECT_THAT(system.Messages(),
                ElementsAre(ProgramChange(0), NoteOn(72, 100), NoteOff(72, 100), ProgramChange(0),
                            NoteOn(76, 100), NoteOff(76, 100), NoteOn(77, 100), NoteOff(77, 100),
                            NoteOn(74, 100), NoteOff(74, 100)));
    EXPECT_THAT(host.statuses, ElementsAre(true, true, false, false));
}

TEST_F(PlaybackTest, OneStopEndsTheNestedAndTheOuterRun) {
    FakeHost host({{"1", "C4"}, {"2", "D4"}, {"3", "E4"}, {"4", "F4"}});
    host.loop = true;
    bool nested = false;
    host.onEvents = [&] {
        if (nested) return;
        nested = true;
        Run(host, 3, 4);
    };
    host.onRow = [&] {
        if (host.rows.size() == 4) stopRequested = true;
    };
    Run(host, 1, 2);
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1", "3", "4", "3"));
    EXPECT_THAT(host.statuses, ElementsAre(true, true, false, false));
}

TEST_F(PlaybackTest, EmptyPassWithLoopWaitsForEventsAndStaysStoppable) {
    FakeHost host(std::vector<Position>{});  // no data
    host.loop = true;
    host.onWaitForEvents = [&] {
        if (host.waitsForEvents == 3) stopRequested = true;
    };
    Run(host, 1, 500);
    EXPECT_EQ(host.waitsForEvents, 3);
    EXPECT_THAT(host.rows, IsEmpty());
    EXPECT_THAT(host.statuses, ElementsAre(true, false));
}

TEST_F(PlaybackTest, EmptyPassWithoutLoopEndsAtOnce) {
    FakeHost host(std::vector<Position>{{"1", "C4"}});
    Run(host, 2, 1);
    EXPECT_EQ(host.waitsForEvents, 0);
    EXPECT_THAT(host.rows, IsEmpty());
    EXPECT_THAT(host.statuses, ElementsAre(true, false));
    EXPECT_EQ(lastInstrument, -1);
}

TEST_F(PlaybackTest, RangeEndingAtTheLargestPositionEnds) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    FakeHost host(kMax);  // every position maps to nothing
    Run(host, kMax - 1, kMax);
    EXPECT_THAT(host.RowNumbers(), ElementsAre("2147483646", "2147483647"));
    EXPECT_THAT(host.statuses, ElementsAre(true, false));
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
        RowCase{"ControlWithNote", 4, "\x01", "C4", 0, 1, 2,
                {"4", "{1}", "C4", "0 Acoustic Grand Piano", "1", "2"}},
        RowCase{"InstrumentOutOfRange", 5, "7", "C4", 200, -5, 300, {"5", "7", "C4", "", "-5", "300"}},
        RowCase{"Cp1252Symbol", 6, "\xE9", "", 0, 0, 0, {"6", "\xC3\xA9", "", "", "", ""}},
        RowCase{"NoSymbol", 7, "", "C4", -1, 0, 0, {"7", "", "C4", "", "0", "0"}}),
    CaseName<RowCase>);

struct TestNoteCase {
    const char* name;
    std::int32_t note, volume, instrument;
    std::vector<std::uint32_t> words;
};
void PrintTo(const TestNoteCase& c, std::ostream* os) { *os << c.name; }


class TestNoteTest : public PlaybackTest, public ::testing::WithParamInterface<TestNoteCase> {};

TEST_P(TestNoteTest, ProgramChangeNoteOnHalfASecondNoteOff) {
    const TestNoteCase& c = GetParam();
    PlayTestNote(midi, waiter, c.note, c.volume, c.instrument);
    EXPECT_EQ(system.Messages(), c.words);
    ASSERT_EQ(waiter.waits.size(), 1u);
    EXPECT_EQ(waiter.waits[0].milliseconds, 500);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TestNoteTest,
    ::testing::Values(
        TestNoteCase{"Defaults", 60, 255, 127,
                     {ProgramChange(127), NoteOn(60, 127), NoteOff(60, 127)}},
        TestNoteCase{"LowBytes", 316, 300, 258, {ProgramChange(2), NoteOn(60, 44), NoteOff(60, 44)}},
        TestNoteCase{"Program200NotSent", 60, 100, 200, {NoteOn(60, 100), NoteOff(60, 100)}},
        TestNoteCase{"NoteMinus1NotSent", -1, 100, 0, {ProgramChange(0)}}),
    CaseName<TestNoteCase>);

TEST_F(PlaybackTest, TestNoteSendsItsProgramEveryTime) {
    PlayTestNote(midi, waiter, 60, 100, 5);
    PlayTestNote(midi, waiter, 60, 100, 5);
    EXPECT_THAT(system.Messages(),
                ElementsAreArray({ProgramChange(5), NoteOn(60, 100), NoteOff(60, 100), ProgramChange(5),
                                  NoteOn(60, 100), NoteOff(60, 100)}));
}

// A host that can be paused and sent elsewhere, as the window's transport does.
class TransportHost : public FakeHost {
public:
    using FakeHost::FakeHost;
    bool PauseRequested() override { return pause; }
    std::optional<std::int64_t> TakeJump() override { return std::exchange(jump, std::nullopt); }
    std::uint64_t Interruptions() override { return interruptions; }

    bool pause = false;
    std::optional<std::int64_t> jump;
    std::uint64_t interruptions = 0;
};

std::vector<Position> Digits(const std::string& digits) {
    static const char* const kNames[] = {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5", "D5", "E5"};
    std::vector<Position> positions;
    for (const char d : digits) positions.push_back({std::string(1, d), kNames[d - '0'], 100, 0, 100});
    return positions;
}

TEST_F(PlaybackTest, PauseHoldsWithNoNoteSoundingAndGoesOnAtTheNextPosition) {
    TransportHost host(Digits("0123"));
    host.onEvents = [&] {
        if (host.rows.size() == 2 && host.waitsForEvents == 0) host.pause = true;
    };
    std::vector<std::uint32_t> lastMessageWhileHeld;
    host.onWaitForEvents = [&] {
        lastMessageWhileHeld.push_back(system.Messages().back());
        host.pause = false;
    };
    Run(host, 1, 4);
    EXPECT_EQ(host.waitsForEvents, 1);
    EXPECT_THAT(lastMessageWhileHeld, ElementsAre(NoteOff(74, 100)));
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1", "2", "3", "4"));
}

TEST_F(PlaybackTest, StopEndsAPause) {
    TransportHost host(Digits("012"));
    host.pause = true;
    host.onWaitForEvents = [&] { stopRequested = true; };
    Run(host, 1, 3);
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1"));
}

TEST_F(PlaybackTest, AJumpGoesOnFromTheNewPosition) {
    TransportHost host(Digits("0123456"));
    host.onEvents = [&] {
        if (host.rows.size() == 1) host.jump = 5;
        if (host.rows.size() == 3) host.jump = 2;
    };
    Run(host, 1, 7);
    EXPECT_THAT(host.RowNumbers(), ElementsAre("1", "5", "6", "2", "3", "4", "5", "6", "7"));
}

// A clock that only moves when waited on, each wake-up `late` ms after its deadline.
class LateClockWaiter : public Waiter {
public:
    void Wait(std::int64_t milliseconds) override { now += std::chrono::milliseconds(milliseconds + late); }
    void WaitUntil(Clock::time_point deadline, std::int64_t) override {
        deadlines.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - start).count());
        now = std::max(now, deadline) + std::chrono::milliseconds(late);
    }
    Clock::time_point Now() const override { return now; }

    const Clock::time_point start = Clock::time_point{} + std::chrono::hours(1);
    Clock::time_point now = start;
    std::int64_t late = 3;
    std::vector<std::int64_t> deadlines;
};

TEST_F(PlaybackTest, NotesEndOnTheRunsTimelineSoLatenessDoesNotAddUp) {
    TransportHost host(Digits("01234"));
    LateClockWaiter clock;
    // After the third note the run is held up on purpose: it times itself anew.
    host.onEvents = [&] {
        if (host.rows.size() == 3) {
            clock.now += std::chrono::milliseconds(1000);
            ++host.interruptions;
        }
    };
    RunParameters params;
    params.noteTo = 5;
    RunPlayback(host, midi, clock, params, stopRequested, lastInstrument);
    // 3 ms late each time, yet the second and third notes end 100 ms after
    // the one before on the timeline; the fourth starts from the hold.
    EXPECT_THAT(clock.deadlines, ElementsAre(100, 200, 300, 1403, 1503));
}

TEST_F(PlaybackTest, ARunFarBehindStartsAnewRatherThanRushing) {
    TransportHost host(Digits("0123"));
    LateClockWaiter clock;
    // A modal box held the run for a second without saying so.
    host.onEvents = [&] {
        if (host.rows.size() == 2) clock.now += std::chrono::milliseconds(1000);
    };
    RunParameters params;
    params.noteTo = 4;
    RunPlayback(host, midi, clock, params, stopRequested, lastInstrument);
    EXPECT_THAT(clock.deadlines, ElementsAre(100, 200, 1303, 1403));
}

}  // namespace
}  // namespace sonorix
