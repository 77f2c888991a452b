// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/playback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "midi/recording_midi.h"

namespace sonorix {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Names each instance of a table after its case.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    // GoogleTest uses this text as the last part of the test's name, so each name must be unique
    // in its table and hold only letters, digits and underscores.
    return info.param.name;
}

// The status byte sits lowest and the program in the byte above it: ProgramChange(5) is 0x5C0.
std::uint32_t ProgramChange(std::uint32_t program) { return 0xC0u + program * 256u; }
// Velocity goes in the third byte, so NoteOn(60, 127) is 0x7F3C90.
std::uint32_t NoteOn(std::uint32_t note, std::uint32_t velocity) {
    return 0x90u + note * 256u + velocity * 65536u;
}
std::uint32_t NoteOff(std::uint32_t note, std::uint32_t velocity) {
    return 0x80u + note * 256u + velocity * 65536u;
}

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
        // The count is taken at the moment of the wait, which places the pause among the messages
        // without any real time passing.
        waits.push_back({milliseconds, system_.Messages().size()});
        // The hook may stay empty. It runs after the record is stored, so it already sees the
        // current wait in waits.
        if (onWait) onWait();
    }

    std::vector<Record> waits;
    std::function<void()> onWait;

private:
    const FakeMidiOutSystem& system_;
};


class PlaybackTest : public ::testing::Test {
protected:
    PlaybackTest() { midi.MidiOpenDevice(0); }

    // Declared first because midi and waiter are built from it, and waiter keeps a reference to
    // it.
    FakeMidiOutSystem system{{{"Synth"}}};
    MidiOut midi{system};
    FakeWaiter waiter{system};
};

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
    // Stops the test before waits[0] is read from an empty vector. The one wait is expected even
    // when no note is sent.
    ASSERT_EQ(waiter.waits.size(), 1u);
    EXPECT_EQ(waiter.waits[0].milliseconds, 500);
}

// Fields are cut to their low byte: 316 is 256 + 60, 300 is 256 + 44 and 258 is 256 + 2. What is
// still above 127 then differs by field: volume 255 goes out as 127, program 200 is left out, and
// note -1, whose low byte is 255, drops both note messages but keeps the program change.
INSTANTIATE_TEST_SUITE_P(
    Fields, TestNoteTest,
    ::testing::Values(
        TestNoteCase{"Defaults", 60, 255, 127,
                     {ProgramChange(127), NoteOn(60, 127), NoteOff(60, 127)}},
        TestNoteCase{"LowBytes", 316, 300, 258, {ProgramChange(2), NoteOn(60, 44), NoteOff(60, 44)}},
        TestNoteCase{"Program200NotSent", 60, 100, 200, {NoteOn(60, 100), NoteOff(60, 100)}},
        TestNoteCase{"NoteMinus1NotSent", -1, 100, 0, {ProgramChange(0)}}),
    CaseName<TestNoteCase>);

// The second call repeats the program change although the program is the same, so nothing may be
// skipped as already set.
TEST_F(PlaybackTest, TestNoteSendsItsProgramEveryTime) {
    PlayTestNote(midi, waiter, 60, 100, 5);
    PlayTestNote(midi, waiter, 60, 100, 5);
    EXPECT_THAT(system.Messages(),
                ElementsAreArray({ProgramChange(5), NoteOn(60, 100), NoteOff(60, 100), ProgramChange(5),
                                  NoteOn(60, 100), NoteOff(60, 100)}));
}

// A run's notes reach the device as the port's own messages.
TEST_F(PlaybackTest, NoteOutputSendsThroughThePort) {
    MidiNoteOutput out(midi);
    NoteRule rule;
    NoteEvent e;
    e.noteText = "C4";
    e.note = 72;
    // 300 keeps its low byte, 44, as in a test note.
    e.volume = 300;
    e.instrument = 5;
    rule.Begin(e, out);
    NoteRule::On(e, out);
    NoteRule::Off(e, out);
    EXPECT_THAT(system.Messages(), ElementsAre(ProgramChange(5), NoteOn(72, 44), NoteOff(72, 44)));
}

}  // namespace
}  // namespace sonorix
