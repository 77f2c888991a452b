// SPDX-License-Identifier: GPL-3.0-or-later
// A run that hands its notes to a synth ahead of time, on the synth's own
// clock, driven millisecond by millisecond by the test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "mapping/note_names.h"
#include "fake_host.h"
#include "transport/transport.h"

namespace sonorix {
namespace {

using ::testing::ElementsAreArray;

// A synth as the run sees it: each Tick renders one millisecond, sounding
// what was handed over for it; what it renders is heard `kLatency` later.
class FakeSynth : public TransportClock, public NoteOutput {
public:
    // The three offsets fix the synth's clocks around the millisecond last rendered. At the start
    // rendered is 1000, so HeardMs is 965 and NowMs 1005: a message given the time NowMs still has
    // 5 ms to reach the synth, and NowMs runs 40 ms ahead of the ear.
    static constexpr std::int64_t kLookahead = 100;
    static constexpr std::int64_t kMargin = 5;
    static constexpr std::int64_t kLatency = 35;

    std::int64_t NowMs() override { return rendered + kMargin; }
    std::int64_t HeardMs() override { return rendered - kLatency; }
    std::int64_t LookaheadMs() override { return kLookahead; }
    void WakeAt(std::int64_t dueMs, std::int64_t) override { wake = dueMs; }
    void CancelWake() override { wake.reset(); }

    // Sets the time for the messages that follow, until the next call; Hand stamps each with it.
    void At(std::int64_t ms) override { at = ms; }
    void ProgramChange(std::uint8_t p) override { Hand("pc" + std::to_string(p)); }
    void NoteOn(std::uint8_t n, std::uint8_t) override { Hand("on" + std::to_string(n)); }
    void NoteOff(std::uint8_t n, std::uint8_t) override { Hand("off" + std::to_string(n)); }
    // Tick has already moved what was due up to rendered into sounded, so clearing pending takes
    // back only what was not rendered, and the time returned is the last one that can no longer
    // change.
    std::optional<std::int64_t> Withdraw() override {
        pending.clear();
        return rendered;
    }

    // One millisecond rendered; the run is woken when it asked to be,
    // unless its thread is `stalled`.
    void Tick(Transport& transport) {
        ++rendered;
        // Stable, because messages for the same millisecond must keep the order they were handed
        // over in: a program change before its note, and the old note's off before the next on.
        std::stable_sort(pending.begin(), pending.end(), [](const Message& a, const Message& b) { return a.ms < b.ms; });
        while (!pending.empty() && pending.front().ms <= rendered) {
            // The time stored is the one rendered, not the one asked for. A message for 1005
            // handed over when 1010 is already rendered sounds at 1011 and is 6 late.
            sounded.push_back({rendered, pending.front().text, rendered - pending.front().ms});
            pending.erase(pending.begin());
        }
        if (!stalled && wake && NowMs() >= *wake) {
            // Cleared before Advance, which may ask for the next wake; clearing afterwards would
            // lose that request.
            wake.reset();
            transport.Advance();
        }
    }

    struct Message {
        std::int64_t ms = 0;
        std::string text;
        std::int64_t late = 0;
    };
    std::int64_t rendered = 1000;
    std::int64_t at = 0;
    bool stalled = false;
    std::optional<std::int64_t> wake;
    std::vector<Message> pending;
    std::vector<Message> sounded;

private:
    void Hand(std::string text) { pending.push_back({at, std::move(text), 0}); }
};

std::string Key(const char* name) { return std::to_string(NoteNameToNumber(name)); }

Position Note(const char* name, std::int32_t ms, std::int32_t instrument = 0) {
    return {name, name, ms, instrument, 100};
}
// A position with no note but still an instrument. Its 100 ms are not played: the run passes on to
// the next position at the same tick.
Position Silent(std::int32_t instrument) { return {"x", "", 100, instrument, 100}; }

// Nine positions of 100 ms each, from C4 at position 1 to D5 at position 9, so a case picks its
// notes by range alone and the planned onsets are multiples of 100.
std::vector<Position> FiveNotes() {
    return {Note("C4", 100), Note("D4", 100), Note("E4", 100), Note("F4", 100), Note("G4", 100),
            Note("A4", 100), Note("B4", 100), Note("C5", 100), Note("D5", 100)};
}

struct Case {
    const char* name;
    std::vector<Position> positions;
    std::int32_t from = 1, to = 5;
    bool loop = false;
    // Done once this long after the first note is heard.
    std::int64_t actAfterMs = -1;
    std::function<void(Transport&, FakeHost&, FakeSynth&)> act;
    // "ms:message", ms after the first note's onset.
    std::vector<std::string> sounded;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The actions at 140 or 150 come while position 2 sounds from 100 to 200. NowMs is then 40 ahead
// of the ear, at 180 or 190, so position 3, due at 200, lies well inside the 100 ms of lookahead
// and has to be taken back or planned again.
std::vector<Case> Cases() {
    const std::string c = Key("C4"), d = Key("D4"), e = Key("E4"), f = Key("F4"), g = Key("G4"), db = Key("D5");
    const std::string cs = Key("C5");
    return {
        {"MixedDurationsSilentPositionsAndAProgramChangeOnANotesTick",
         {Note("C4", 101), Silent(0), Note("D4", 77, 5), Silent(5), Note("E4", 130, 5)}, 1, 5, false, -1, {},
         {"0:pc0", "0:on" + c, "101:off" + c, "101:pc5", "101:on" + d, "178:off" + d, "178:on" + e, "308:off" + e}},
        {"StopMidNoteLetsItCompleteAndNothingAfter", FiveNotes(), 1, 5, false, 150,
         [](Transport& t, FakeHost&, FakeSynth&) { t.Stop(); },
         {"0:pc0", "0:on" + c, "100:off" + c, "100:on" + d, "200:off" + d}},
        {"PauseHoldsAndGoesOnFromTheFirstPositionNotHeard", FiveNotes(), 1, 3, false, 150,
         [](Transport& t, FakeHost&, FakeSynth& s) {
             t.SetPaused(true);
             // The ticks pass inside the action while the run is paused. It began with 150 ms
             // heard and ends with 400, where NowMs stands at 440, hence the next onset.
             for (int i = 0; i < 250; ++i) s.Tick(t);
             t.SetPaused(false);
         },
         // Resumed when 400 ms were heard: the next note is handed over at
         // once, for the first ms that can still sound on time.
         {"0:pc0", "0:on" + c, "100:off" + c, "100:on" + d, "200:off" + d, "440:on" + e, "540:off" + e}},
        {"GoToGoesOnAfterTheNoteHeardNow", FiveNotes(), 1, 9, false, 150,
         [](Transport& t, FakeHost&, FakeSynth&) { t.JumpTo(9); },
         {"0:pc0", "0:on" + c, "100:off" + c, "100:on" + d, "200:off" + d, "200:on" + db, "300:off" + db}},
        {"LoopRepeatsWithoutASeam", FiveNotes(), 1, 2, true, 350,
         [](Transport& t, FakeHost&, FakeSynth&) { t.Stop(); },
         {"0:pc0", "0:on" + c, "100:off" + c, "100:on" + d, "200:off" + d, "200:on" + c, "300:off" + c, "300:on" + d,
          "400:off" + d}},
        {"ANestedRunPlaysAfterTheNoteHeardNowThenTheOuterGoesOn", FiveNotes(), 1, 3, false, 150,
         [](Transport& t, FakeHost&, FakeSynth&) {
             // Positions 8 and 9 take 200 to 400, then the outer run goes on with position 3. The
             // inner run sends program 0 again; the outer one does not on its return.
             RunParameters inner;
             inner.noteFrom = 8;
             inner.noteTo = 9;
             t.Play(inner);
         },
         {"0:pc0", "0:on" + c, "100:off" + c, "100:on" + d, "200:off" + d, "200:pc0", "200:on" + cs, "300:off" + cs,
          "300:on" + db, "400:off" + db, "400:on" + e, "500:off" + e}},
        {"ASpeedChangeReachesEveryPositionNotYetSounding", FiveNotes(), 1, 4, false, 140,
         [](Transport& t, FakeHost& h, FakeSynth&) {
             h.time.speed = 200;
             // Changing the speed alone does not touch what was handed over; Rescore has the later
             // positions worked out again. D4 sounds already and keeps its 100 ms, while E4 and F4
             // take 50 each.
             t.Rescore();
         },
         {"0:pc0", "0:on" + c, "100:off" + c, "100:on" + d, "200:off" + d, "200:on" + e, "250:off" + e, "250:on" + f,
          "300:off" + f}},
        {"AnEditReachesEveryPositionNotYetSounding", FiveNotes(), 1, 4, false, 140,
         [](Transport& t, FakeHost& h, FakeSynth&) {
             h.Remap(3, Note("G4", 50));
             h.Remap(4, Note("G4", 50));
             t.Rescore();
         },
         {"0:pc0", "0:on" + c, "100:off" + c, "100:on" + d, "200:off" + d, "200:on" + g, "250:off" + g, "250:on" + g,
          "300:off" + g}},
    };
}

class ScheduledRunTest : public ::testing::TestWithParam<Case> {};

// Ticks the synth for 3 s, runs the case's action once at its time, then checks the messages, the
// rows and the state shown against the heard time.
TEST_P(ScheduledRunTest, SoundsOnTheTimelineAndShowsEachRowJustBeforeItsNote) {
    const Case& test = GetParam();
    FakeHost host{test.positions};
    host.loop = test.loop;
    FakeSynth synth;
    Transport transport{host, synth, synth};
    // The heard time of each row, and the position it shows.
    std::vector<std::pair<std::int64_t, std::string>> shown;
    host.onRow = [&] { shown.emplace_back(synth.HeardMs(), host.rows.back()[0]); };
    std::vector<std::int64_t> stateAt;
    host.onState = [&](TransportState) { stateAt.push_back(synth.HeardMs()); };

    RunParameters range;
    range.noteFrom = test.from;
    range.noteTo = test.to;
    transport.Play(range);
    const std::int64_t start = synth.NowMs();  // where the first note goes
    bool acted = false;
    for (int ms = 0; ms < 3000; ++ms) {
        synth.Tick(transport);
        if (test.act && !acted && synth.HeardMs() == start + test.actAfterMs) {
            acted = true;
            test.act(transport, host, synth);
        }
    }
    ASSERT_TRUE(synth.pending.empty());
    std::vector<std::string> sounded;
    for (const auto& m : synth.sounded) {
        sounded.push_back(std::to_string(m.ms - start) + ":" + m.text);
        EXPECT_EQ(m.late, 0) << m.text << " at " << m.ms - start;
    }
    EXPECT_THAT(sounded, ElementsAreArray(test.sounded));
    EXPECT_FALSE(transport.Playing());
    EXPECT_EQ(host.ended, 1);

    // Each row shows before its note is heard, at most 16 ms before; a row
    // without a note goes with the note after it.
    std::vector<std::int64_t> onsets;
    for (const auto& m : synth.sounded)
        if (m.text.rfind("on", 0) == 0) onsets.push_back(m.ms);
    ASSERT_GE(shown.size(), onsets.size());
    std::size_t note = 0;
    // Each row is held against the first onset not before it. The index only moves forward, as
    // both lists are in order of time, and stops at the last onset.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        while (note + 1 < onsets.size() && shown[i].first > onsets[note]) ++note;
        EXPECT_LE(shown[i].first, onsets[note]) << "row " << shown[i].second;
        EXPECT_GE(shown[i].first, onsets[note] - 16) << "row " << shown[i].second;
    }
    // STOP shows once the last note has ended for the ear.
    const std::int64_t lastEnd = synth.sounded.back().ms;
    // The last state is the stop, measured on the heard clock: shown as soon as the final message
    // is rendered, it would come 35 ms early.
    EXPECT_GE(stateAt.back(), lastEnd);
    EXPECT_LE(stateAt.back(), lastEnd + 16);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScheduledRunTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

TEST(ScheduledRun, AStallLongerThanTheLookaheadStartsTheTimelineAnewInsteadOfBunchingNotes) {
    FakeHost host{FiveNotes()};
    FakeSynth synth;
    Transport transport{host, synth, synth};
    RunParameters range;
    range.noteFrom = 1;
    range.noteTo = 9;
    transport.Play(range);
    // NowMs is at 1155 after these ticks and the lookahead reaches to 1255, while the stall lasts
    // until 1550, so the notes handed ahead cannot bridge it.
    for (int ms = 0; ms < 150; ++ms) synth.Tick(transport);
    synth.stalled = true;  // the window's thread is busy for 400 ms
    for (int ms = 0; ms < 400; ++ms) synth.Tick(transport);
    // The wake asked for stayed set through the stall, so the next tick calls Advance at once.
    synth.stalled = false;
    for (int ms = 0; ms < 2000; ++ms) synth.Tick(transport);

    std::vector<std::int64_t> onsets;
    for (const auto& m : synth.sounded) {
        EXPECT_EQ(m.late, 0) << m.text;
        if (m.text.rfind("on", 0) == 0) onsets.push_back(m.ms);
    }
    ASSERT_EQ(onsets.size(), 9u);
    for (std::size_t i = 1; i < onsets.size(); ++i) EXPECT_GE(onsets[i] - onsets[i - 1], 100) << i;
    EXPECT_FALSE(transport.Playing());
}

TEST(ScheduledRun, AStepSoundsThroughTheSameScheduleAndCutsTheStepBefore) {
    FakeHost host{FiveNotes()};
    FakeSynth synth;
    Transport transport{host, synth, synth};
    std::vector<std::int64_t> soundingAt;
    host.onSounding = [&](const NoteEvent&) { soundingAt.push_back(synth.HeardMs()); };
    const std::int64_t start = synth.NowMs();
    transport.Audition(ResolveEvent(host, RunParameters{}, 1), 300);
    for (int ms = 0; ms < 50; ++ms) synth.Tick(transport);
    // 50 ms into C4, which would last 100: the second step ends it here, at the same millisecond
    // D4 starts. D4 then runs its own 100 ms, as the limit of 300 is not reached, and needs no
    // program change.
    const std::int64_t second = synth.NowMs();
    transport.Audition(ResolveEvent(host, RunParameters{}, 2), 300);
    for (int ms = 0; ms < 400; ++ms) synth.Tick(transport);

    std::vector<std::string> sounded;
    for (const auto& m : synth.sounded) sounded.push_back(std::to_string(m.ms) + ":" + m.text);
    const std::string c = Key("C4"), d = Key("D4");
    EXPECT_THAT(sounded, ElementsAreArray({std::to_string(start) + ":pc0", std::to_string(start) + ":on" + c,
                                           std::to_string(second) + ":off" + c, std::to_string(second) + ":on" + d,
                                           std::to_string(second + 100) + ":off" + d}));
    ASSERT_EQ(soundingAt.size(), 2u);
    EXPECT_LE(soundingAt[0], start);
    EXPECT_GE(soundingAt[0], start - 16);
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

// The test note: its program every time, and the runs' last program kept.
TEST(ScheduledRun, TheTestNoteSendsItsProgramEveryTimeAndMarksNoPosition) {
    FakeHost host{FiveNotes()};
    FakeSynth synth;
    Transport transport{host, synth, synth};
    int marked = 0;
    host.onSounding = [&](const NoteEvent&) { ++marked; };
    NoteEvent note;
    note.note = 60;
    note.noteText = "60 ";
    note.volume = 100;
    note.instrument = 5;
    note.duration = 500;
    for (int i = 0; i < 2; ++i) {
        // The third argument sets the test note apart: its program goes out both times though it
        // is the same, LastInstrument stays at -1 and Sounding is not called. The 600 ticks
        // outlast its 500 ms, so the second note does not cut the first.
        transport.Audition(note, 500, true);
        for (int ms = 0; ms < 600; ++ms) synth.Tick(transport);
    }
    std::vector<std::string> sounded;
    for (const auto& m : synth.sounded) sounded.push_back(m.text);
    EXPECT_THAT(sounded, ElementsAreArray({"pc5", "on60", "off60", "pc5", "on60", "off60"}));
    EXPECT_EQ(transport.LastInstrument(), -1);
    EXPECT_EQ(marked, 0);
}

}  // namespace
}  // namespace sonorix
