// SPDX-License-Identifier: GPL-3.0-or-later
// Several voices in one run, on both clocks a run keeps: the steady one
// that wakes the run for every note, and a synth's that takes notes ahead
// of time. Both must put every message at the same time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fake_host.h"
#include "mapping/note_names.h"
#include "transport/manual_clock.h"
#include "transport/transport.h"

namespace sonorix {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A host whose voice 1 is itself and whose further voices map positions of
// their own; rows are kept with their voice.
class VoicesHost : public FakeHost {
public:
    // Voice 1's positions go to the base class, the others to a FakeHost each, so more_[i - 1]
    // belongs to voice index i. An empty list throws in at(0) before anything is built.
    explicit VoicesHost(std::vector<std::vector<Position>> voices) : FakeHost(voices.at(0)) {
        for (std::size_t i = 1; i < voices.size(); ++i) more_.push_back(std::make_unique<FakeHost>(voices[i]));
    }
    // The index counts from 0: index 0 is this host and index 1 is more_[0]. A voice the test gave
    // no positions throws out of at() instead of reading another voice's map.
    SetupLookup& VoiceLookup(std::size_t index) override { return index == 0 ? *this : *more_.at(index - 1); }
    // The label is the voice counted from 1 and the row's first cell, so index 1 with a first cell
    // of "3" becomes "v2 3". All voices share the one list, which therefore shows the order
    // between voices too.
    void AddVoiceRow(const VisualisationRow& row, const NoteEvent& event, std::size_t index) override {
        voiceRows.push_back("v" + std::to_string(index + 1) + " " + row[0]);
        AddRow(row, event);
    }
    std::vector<std::string> voiceRows;

private:
    // Owned here, so the references VoiceLookup gives out stay good for as long as this host
    // lives.
    std::vector<std::unique_ptr<FakeHost>> more_;
};

// "ms chN what": what a port is sent and when it sounds, ms after the run's
// first possible moment.
struct Heard {
    // Stored on the clock's own scale; Lines takes the start off when it turns the entry into
    // text.
    std::int64_t ms = 0;
    std::string what;
};

// Writes down what a port is sent as text. On the steady clock a message counts as heard the
// moment it is sent; on a synth's clock it waits in `pending` under the time last given to At,
// until RenderTo passes that time or Withdraw takes it back.
class ChannelOutput : public NoteOutput {
public:
    void Channel(std::uint8_t channel) override { channel_ = channel; }
    void Controller(std::uint8_t c, std::uint8_t v) override { Add("cc" + std::to_string(c) + "=" + std::to_string(v)); }
    void ProgramChange(std::uint8_t p) override { Add("pc" + std::to_string(p)); }
    // The velocity is left out of the text, here and in NoteOff, so the volumes the tests pass in
    // do not show in the expected lines.
    void NoteOn(std::uint8_t n, std::uint8_t) override { Add("on" + std::to_string(n)); }
    void NoteOff(std::uint8_t n, std::uint8_t) override { Add("off" + std::to_string(n)); }
    // The time holds for every message that follows until the next At. Without `scheduled` it is
    // ignored and now() is used instead.
    void At(std::int64_t ms) override { at_ = ms; }
    std::optional<std::int64_t> Withdraw() override {
        // On the steady clock nothing is ever handed ahead, so there is nothing to take back and
        // no time to report.
        if (!scheduled) return std::nullopt;
        // Everything later than what was rendered is taken back.
        std::erase_if(pending, [&](const Heard& h) { return h.ms > *rendered; });
        // Tells the caller where the output now stands. With 10'050 rendered, a message for 10'051
        // is gone, while one for 10'050 is kept.
        return *rendered;
    }

    // The steady clock's time, or what a synth has rendered so far.
    std::function<std::int64_t()> now;
    // Points into the clock that VoicesRun owns. It has to be set before Withdraw is called with
    // `scheduled` on, as it is read there without a check.
    const std::int64_t* rendered = nullptr;
    bool scheduled = false;
    std::vector<Heard> pending;  // handed ahead, not yet rendered
    std::vector<Heard> heard;

    // Renders up to `ms`.
    void RenderTo(std::int64_t ms) {
        // Voices hand their notes over independently, so `pending` need not be in time order. The
        // sort must be stable: pan, program and note on often share one millisecond, and the
        // expected lines rely on them staying in the order they were sent.
        std::stable_sort(pending.begin(), pending.end(), [](const Heard& a, const Heard& b) { return a.ms < b.ms; });
        while (!pending.empty() && pending.front().ms <= ms) {
            heard.push_back(pending.front());
            pending.erase(pending.begin());
        }
    }
    // `start` is the clock time that counts as 0, so with a start of 10'005 a message at 10'105
    // reads "100 ...".
    std::vector<std::string> Lines(std::int64_t start) const {
        std::vector<std::string> lines;
        for (const Heard& h : heard) lines.push_back(std::to_string(h.ms - start) + " " + h.what);
        return lines;
    }

private:
    void Add(const std::string& what) {
        // Channels arrive counted from 0 and are written counted from 1: channel 0 gives "ch1".
        const std::string text = "ch" + std::to_string(channel_ + 1) + " " + what;
        if (scheduled) {
            pending.push_back({at_, text});
        } else {
            heard.push_back({now(), text});
        }
    }
    std::uint8_t channel_ = 0;
    std::int64_t at_ = 0;
};

// A synth's clock: the run may hand notes over up to 100 ms ahead of what
// has been rendered, and a Tick renders one millisecond.
class SynthClock : public TransportClock {
public:
    // Stays 5 ms ahead of what is rendered, so a message timed for "now" still lies in the future
    // of the output and can be placed exactly.
    std::int64_t NowMs() override { return rendered + 5; }
    std::int64_t HeardMs() override { return rendered; }
    std::int64_t LookaheadMs() override { return 100; }
    // Only one wake is kept, and a later call replaces the earlier one. The second argument plays
    // no part here.
    void WakeAt(std::int64_t dueMs, std::int64_t) override { wake = dueMs; }
    void CancelWake() override { wake.reset(); }
    // Starts far from zero, so a clock time cannot be mistaken for a time since the start of the
    // run.
    std::int64_t rendered = 10'000;
    std::optional<std::int64_t> wake;
};

enum class Clock { steady, scheduled };
// googletest finds this by argument lookup and uses it to print the parameter as a word when a
// test fails.
void PrintTo(Clock clock, std::ostream* os) { *os << (clock == Clock::steady ? "steady" : "scheduled"); }

// Both clocks behind one face: Play, then let time pass.
class VoicesRun {
public:
    // The Transport is made in the body and not in the initialiser list: it takes references to
    // manual_ and synth_, which are declared after it and are only built once the list is done.
    VoicesRun(std::vector<std::vector<Position>> voices, Clock kind) : host(std::move(voices)), kind_(kind) {
        out.scheduled = kind == Clock::scheduled;
        out.rendered = &synth_.rendered;
        out.now = [this] { return manual_.now; };
        transport = std::make_unique<Transport>(host, out, kind == Clock::scheduled ? static_cast<TransportClock&>(synth_)
                                                                                    : static_cast<TransportClock&>(manual_));
        // The moment that reads as 0 in Lines. For the synth this is NowMs, 10'005, and not the
        // 10'000 rendered, because a run cannot place a note before its own now.
        start_ = kind == Clock::scheduled ? synth_.NowMs() : manual_.now;
    }
    // The run goes before the clocks it was given.
    ~VoicesRun() { transport.reset(); }
    // `out` keeps a pointer into synth_ and a lambda holding `this`, so a copy would go on reading
    // the clocks of the object it was copied from.
    VoicesRun(const VoicesRun&) = delete;
    VoicesRun& operator=(const VoicesRun&) = delete;

    // Each pair is the last position of a voice's range and its delay in ms. Voice i gets index i
    // and channel i + 1, and every range begins at 1, so an end of 0 makes an empty range.
    static std::vector<RunVoice> Voices(const std::vector<std::pair<std::int32_t, std::int64_t>>& rangeEndAndDelay) {
        std::vector<RunVoice> voices;
        for (std::size_t i = 0; i < rangeEndAndDelay.size(); ++i) {
            VoiceSetup setup;
            setup.channel = static_cast<std::int32_t>(i) + 1;
            RunVoice v;
            v.index = i;
            v.range.noteFrom = 1;
            v.range.noteTo = rangeEndAndDelay[i].first;
            v.delayMs = rangeEndAndDelay[i].second;
            // The second argument is the same for all voices of the run: true as soon as there is
            // more than one.
            v.rule = NoteRule(setup, rangeEndAndDelay.size() > 1);
            voices.push_back(v);
        }
        return voices;
    }

    // Lets time pass until `untilMs` after the start, or until nothing is
    // left to do; `at` runs once when that time is reached.
    void RunFor(std::int64_t untilMs = INT64_MAX / 2) {
        if (kind_ == Clock::scheduled) {
            // Bounds the loop, so a run that never comes to rest ends in failed expectations and
            // not in a test that hangs.
            for (int guard = 0; guard < 200'000; ++guard) {
                if (synth_.NowMs() - start_ >= untilMs) return;
                // The run can be finished with its work while its last messages are still waiting
                // to be rendered, so `pending` has to be empty as well before time may stop.
                if (!transport->Playing() && transport->Idle() && out.pending.empty()) return;
                ++synth_.rendered;
                out.RenderTo(synth_.rendered);
                if (synth_.wake && synth_.NowMs() >= *synth_.wake) {
                    // Cleared before Advance, which may ask for the next wake; clearing it
                    // afterwards would throw that new wake away.
                    synth_.wake.reset();
                    transport->Advance();
                }
            }
            return;
        }
        for (int guard = 0; guard < 100'000; ++guard) {
            // The steady clock jumps from wake to wake. A wake exactly at the limit still runs,
            // which matches the synth's side, where the millisecond that reaches the limit also
            // serves its wake.
            if (!manual_.wake || *manual_.wake - start_ > untilMs) {
                // Without this the clock would stay at the last wake, and a stretch with nothing
                // to do, such as a pause, would take no time. The max keeps a limit already passed
                // from turning the clock back. Without a limit there is no end time to move to.
                if (untilMs < INT64_MAX / 2) manual_.now = std::max(manual_.now, start_ + untilMs);
                return;
            }
            manual_.RunNext(*transport);
        }
    }
    // Now, on the run's own time.
    std::int64_t Now() { return kind_ == Clock::scheduled ? synth_.NowMs() - start_ : manual_.now - start_; }
    std::vector<std::string> Lines() const { return out.Lines(start_); }

    VoicesHost host;
    ChannelOutput out;
    std::unique_ptr<Transport> transport;

private:
    Clock kind_;
    ManualClock manual_;
    SynthClock synth_;
    std::int64_t start_ = 0;
};

Position N(const char* name, std::int32_t ms) { return {name, name, ms, 0, 100}; }
// Carries a length of 100 ms which the run is expected not to spend: in the rest case below, E4
// follows C4 at 100 and not at 200.
Position Rest() { return {".", "", 100, 0, 100}; }

// The key number as text, in the form NoteOn writes it, so that "on" + K("C4") can be compared
// directly.
std::string K(const char* name) { return std::to_string(NoteNameToNumber(name)); }

struct OrderCase {
    const char* name;
    std::vector<std::vector<Position>> voices;
    std::vector<std::pair<std::int32_t, std::int64_t>> rangeEndAndDelay;
    std::vector<std::string> heard;  // what was sent, with its time
    std::vector<std::string> rows;   // in the order they were shown
};

// The same expectations serve both clocks. Order counts at equal times too: in the first case both
// voices end at 300, and channel 2's note off comes before channel 1's.
std::vector<OrderCase> OrderCases() {
    // Worked example, the canon: voice 2 enters at 250, so its C4 lasts from 250 to 350 and its D4
    // from 350 to 550. Its pan and program go out at 250 with its first note, not at the start of
    // the run.
    const std::string c4 = K("C4"), d4 = K("D4"), e4 = K("E4"), g4 = K("G4");
    return {
        {"DifferentDurationsInterleave",
         {{N("C4", 100), N("D4", 100), N("E4", 100)}, {N("G4", 150), N("G4", 150)}},
         {{3, 0}, {2, 0}},
         {"0 ch1 cc10=64", "0 ch1 pc0", "0 ch1 on" + c4, "0 ch2 cc10=64", "0 ch2 pc0", "0 ch2 on" + g4,
          "100 ch1 off" + c4, "100 ch1 on" + d4, "150 ch2 off" + g4, "150 ch2 on" + g4, "200 ch1 off" + d4,
          "200 ch1 on" + e4, "300 ch2 off" + g4, "300 ch1 off" + e4},
         {"v1 1", "v2 1", "v1 2", "v2 2", "v1 3"}},
        {"ACanonEntersAfterItsDelay",
         {{N("C4", 100), N("D4", 200)}, {N("C4", 100), N("D4", 200)}},
         {{2, 0}, {2, 250}},
         {"0 ch1 cc10=64", "0 ch1 pc0", "0 ch1 on" + c4, "100 ch1 off" + c4, "100 ch1 on" + d4, "250 ch2 cc10=64",
          "250 ch2 pc0", "250 ch2 on" + c4, "300 ch1 off" + d4, "350 ch2 off" + c4, "350 ch2 on" + d4,
          "550 ch2 off" + d4},
         {"v1 1", "v1 2", "v2 1", "v2 2"}},
        {"ARestTakesNoTimeAndKeepsItsPlace",
         {{N("C4", 100), Rest(), N("E4", 100)}, {Rest(), N("G4", 50)}},
         {{3, 0}, {2, 40}},
         {"0 ch1 cc10=64", "0 ch1 pc0", "0 ch1 on" + c4, "40 ch2 cc10=64", "40 ch2 pc0", "40 ch2 on" + g4,
          "90 ch2 off" + g4, "100 ch1 off" + c4, "100 ch1 on" + e4, "200 ch1 off" + e4},
         {"v1 1", "v2 1", "v2 2", "v1 2", "v1 3"}},
        {"EveryVoiceDelayedStartsLate",
         {{N("C4", 100)}, {N("E4", 100)}},
         {{1, 300}, {1, 500}},
         {"300 ch1 cc10=64", "300 ch1 pc0", "300 ch1 on" + c4, "400 ch1 off" + c4, "500 ch2 cc10=64", "500 ch2 pc0",
          "500 ch2 on" + e4, "600 ch2 off" + e4},
         {"v1 1", "v2 1"}},
        {"AnEmptyRangeLeavesTheOthersAlone",
         {{N("C4", 100), N("D4", 100)}, {N("E4", 100)}},
         {{2, 0}, {0, 0}},
         {"0 ch1 cc10=64", "0 ch1 pc0", "0 ch1 on" + c4, "100 ch1 off" + c4, "100 ch1 on" + d4, "200 ch1 off" + d4},
         {"v1 1", "v1 2"}},
    };
}

struct OrderParam {
    OrderCase c;
    Clock clock;
};
void PrintTo(const OrderParam& p, std::ostream* os) {
    *os << p.c.name << ", ";
    PrintTo(p.clock, os);
}

class VoiceOrderTest : public ::testing::TestWithParam<OrderParam> {};

TEST_P(VoiceOrderTest, EachVoiceKeepsItsOwnTimelineAndTheRunEndsWithTheLast) {
    const OrderCase& c = GetParam().c;
    VoicesRun run(c.voices, GetParam().clock);
    run.transport->Play(VoicesRun::Voices(c.rangeEndAndDelay));
    run.RunFor();
    EXPECT_THAT(run.Lines(), ElementsAreArray(c.heard));
    EXPECT_THAT(run.host.voiceRows, ElementsAreArray(c.rows));
    EXPECT_FALSE(run.transport->Playing());
    // The voices finish at different times, yet the host is told of the end once, for the run as a
    // whole.
    EXPECT_EQ(run.host.ended, 1);
    EXPECT_THAT(run.host.states, ElementsAre(TransportState::playing, TransportState::stopped));
}

std::vector<OrderParam> OrderParams() {
    std::vector<OrderParam> params;
    for (const Clock clock : {Clock::steady, Clock::scheduled})
        for (const OrderCase& c : OrderCases()) params.push_back({c, clock});
    return params;
}

// The clock goes into the name because each case appears twice and googletest needs every name in
// a suite to be unique.
INSTANTIATE_TEST_SUITE_P(Cases, VoiceOrderTest, ::testing::ValuesIn(OrderParams()),
                         [](const ::testing::TestParamInfo<OrderParam>& param) {
                             return std::string(param.param.clock == Clock::steady ? "Steady_" : "Scheduled_") +
                                    param.param.c.name;
                         });

class VoicesTest : public ::testing::TestWithParam<Clock> {
protected:
    // Voice 1: two notes of 100 ms; voice 2: one of 150 ms entering at 100.
    VoicesRun run{{{N("C4", 100), N("D4", 100)}, {N("G4", 150)}}, GetParam()};
    // Left alone, this gives C4 from 0 to 100 and D4 from 100 to 200 on channel 1, and G4 from 100
    // to 250 on channel 2. The times in the tests below follow from it.
    std::vector<RunVoice> voices = VoicesRun::Voices({{2, 0}, {1, 100}});
    const std::string c4 = K("C4"), d4 = K("D4"), g4 = K("G4");
};

TEST_P(VoicesTest, LoopStartsEveryVoiceAgainWhenTheLastHasEnded) {
    run.host.loop = true;
    // Voice 2 enters at 200 and ends the first pass at 350.
    run.transport->Play(VoicesRun::Voices({{2, 0}, {1, 200}}));
    // 400 lies inside the second pass, which starts at 350. Switching the loop off there lets that
    // pass play to its end, with G4 at 350 + 200 = 550, and prevents a third.
    run.RunFor(400);
    run.host.loop = false;
    run.RunFor();
    EXPECT_THAT(run.host.voiceRows, ElementsAre("v1 1", "v1 2", "v2 1", "v1 1", "v1 2", "v2 1"));
    std::vector<std::string> ons;
    for (const std::string& line : run.Lines())
        if (line.find(" on") != std::string::npos) ons.push_back(line);
    EXPECT_THAT(ons, ElementsAre("0 ch1 on" + c4, "100 ch1 on" + d4, "200 ch2 on" + g4, "350 ch1 on" + c4,
                                 "450 ch1 on" + d4, "550 ch2 on" + g4));
    // The pans went out once, at the run's start.
    const std::vector<std::string> lines = run.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("cc10") != std::string::npos; }),
              2);
    EXPECT_EQ(run.host.ended, 1);
}

TEST_P(VoicesTest, StopLetsTheSoundingNotesCompleteAndStartsNoOther) {
    run.transport->Play(voices);
    run.RunFor(120);  // voice 1's second note and voice 2's first sound
    run.transport->Stop();
    run.RunFor();
    EXPECT_THAT(run.Lines(), ::testing::Contains("250 ch2 off" + g4));
    EXPECT_THAT(run.Lines(), ::testing::Contains("200 ch1 off" + d4));
    EXPECT_THAT(run.host.voiceRows, ElementsAre("v1 1", "v1 2", "v2 1"));
    EXPECT_FALSE(run.transport->Playing());
    EXPECT_TRUE(run.transport->Idle());
    EXPECT_EQ(run.host.ended, 1);
}

TEST_P(VoicesTest, StopBeforeADelayedVoiceEntersKeepsItSilent) {
    run.transport->Play(voices);
    // Voice 2 is due at 100, which is within the synth's 100 ms of lookahead. Its entry may
    // already have been handed over by now, and Stop then has to take it back.
    run.RunFor(50);
    run.transport->Stop();
    run.RunFor();
    EXPECT_THAT(run.host.voiceRows, ElementsAre("v1 1"));
    // Looks for the channel and not for a note on, so a pan or program sent for the silent voice
    // fails as well.
    for (const std::string& line : run.Lines()) EXPECT_EQ(line.find("ch2"), std::string::npos) << line;
    EXPECT_TRUE(run.transport->Idle());
}

TEST_P(VoicesTest, ANestedRunHoldsEveryVoiceAndTheyGoOnTogetherAfterIt) {
    run.transport->Play(voices);
    run.RunFor(50);
    // A run of voice 1 alone, started meanwhile.
    run.transport->Play(std::vector<RunVoice>{voices[0]});
    run.RunFor();
    // The nested run's two notes, then the rest of the outer one: voice 1
    // goes on with its second note, and voice 2, which enters 100 ms after
    // voice 1's first, with it.
    EXPECT_THAT(run.host.voiceRows, ElementsAre("v1 1", "v1 1", "v1 2", "v1 2", "v2 1"));
    std::vector<std::string> ons;
    for (const std::string& line : run.Lines())
        if (line.find(" on") != std::string::npos) ons.push_back(line.substr(line.find(' ') + 1));
    EXPECT_THAT(ons, ElementsAre("ch1 on" + c4, "ch1 on" + c4, "ch1 on" + d4, "ch1 on" + d4, "ch2 on" + g4));
    // Each voice's notes stay one after the other: no note on of a voice
    // before its last note off.
    std::map<std::string, int> open;
    for (const std::string& line : run.Lines()) {
        // Three characters are enough for "ch1" and "ch2"; a channel of two digits would be cut
        // short.
        const std::string channel = line.substr(line.find(' ') + 1, 3);
        if (line.find(" on") != std::string::npos) {
            // A channel not seen yet starts at 0 in the map. The check uses the count from before
            // this note and then marks the note as open.
            EXPECT_EQ(open[channel]++, 0) << line;
        }
        if (line.find(" off") != std::string::npos) --open[channel];
    }
    EXPECT_EQ(run.host.ended, 1);
    EXPECT_TRUE(run.transport->Idle());
}

TEST_P(VoicesTest, AJumpTakesEveryVoiceThereEachAfterItsDelay) {
    VoicesRun canon{{{N("C4", 100), N("D4", 100), N("E4", 100)}, {N("C4", 100), N("D4", 100), N("E4", 100)}},
                    GetParam()};
    canon.transport->Play(VoicesRun::Voices({{3, 0}, {3, 50}}));
    // At 20 only voice 1 has begun; voice 2 would enter at 50. That is why "v2 1" is absent from
    // the rows after the jump.
    canon.RunFor(20);
    canon.transport->JumpTo(3);
    canon.RunFor();
    EXPECT_THAT(canon.host.voiceRows, ElementsAre("v1 1", "v1 3", "v2 3"));
    const std::vector<std::string> lines = canon.Lines();
    // Gives the time of the first line holding `text`: stoll reads the leading number and stops at
    // the space. A note that was never sent gives -1.
    const auto on = [&](const std::string& text) {
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
        return it == lines.end() ? -1 : std::stoll(*it);
    };
    // Voice 2 enters 50 ms after voice 1 from the new position.
    EXPECT_EQ(on("ch2 on" + K("E4")) - on("ch1 on" + K("E4")), 50);
}

TEST_P(VoicesTest, PauseHoldsEveryVoiceAndResumingKeepsTheirDistance) {
    VoicesRun canon{{{N("C4", 100), N("D4", 100), N("E4", 100)}, {N("C4", 100), N("D4", 100), N("E4", 100)}},
                    GetParam()};
    canon.transport->Play(VoicesRun::Voices({{3, 0}, {3, 50}}));
    // At 120 voice 1's second note (100 to 200) and voice 2's first (50 to 150) are both sounding.
    canon.RunFor(120);
    canon.transport->SetPaused(true);
    canon.RunFor(1000);
    // Counted at 1000, long after the notes that were sounding at the pause have run out, so a row
    // added later could only come from a voice that was not held.
    const std::size_t before = canon.host.voiceRows.size();
    canon.RunFor(1500);
    EXPECT_EQ(canon.host.voiceRows.size(), before);  // nothing while paused
    canon.transport->SetPaused(false);
    canon.RunFor();
    EXPECT_THAT(canon.host.voiceRows, ElementsAre("v1 1", "v2 1", "v1 2", "v2 2", "v1 3", "v2 3"));
    std::vector<std::int64_t> e4;
    for (const std::string& line : canon.Lines())
        if (line.find(" on" + K("E4")) != std::string::npos) e4.push_back(std::stoll(line));
    ASSERT_EQ(e4.size(), 2u);
    EXPECT_EQ(e4[1] - e4[0], 50);
    // The third notes were still to come at the pause, so neither may start before the run resumes
    // at 1500.
    EXPECT_GE(e4[0], 1500);
}

// This also runs the VoicesTest tests defined further down, since googletest joins tests and
// instantiations by suite name once all are registered.
INSTANTIATE_TEST_SUITE_P(Clocks, VoicesTest, ::testing::Values(Clock::steady, Clock::scheduled),
                         [](const ::testing::TestParamInfo<Clock>& param) {
                             return std::string(param.param == Clock::steady ? "Steady" : "Scheduled");
                         });

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

// Every note off matches a sounding note on its own channel, and nothing
// sounds at the end.
void ExpectEveryNoteEndsOnItsChannel(const std::vector<std::string>& lines) {
    // Counts instead of flags, so a key struck twice on a channel needs two note offs.
    std::map<std::string, int> sounding;  // "chN key"
    for (const std::string& line : lines) {
        // For "100 ch1 off60" channelAt is 4 and whatAt is 8, which gives "ch1" and "off60". The
        // key is then "ch1 60", the same one its note on was counted under.
        const std::size_t channelAt = line.find(' ') + 1;
        const std::size_t whatAt = line.find(' ', channelAt) + 1;
        const std::string channel = line.substr(channelAt, whatAt - 1 - channelAt);
        const std::string what = line.substr(whatAt);
        if (what.rfind("on", 0) == 0) ++sounding[channel + " " + what.substr(2)];
        if (what.rfind("off", 0) == 0) {
            int& n = sounding[channel + " " + what.substr(3)];
            EXPECT_GT(n, 0) << "no note to end: " << line;
            // Goes below zero for a note off without a note, so the check at the end reports that
            // key too.
            --n;
        }
    }
    for (const auto& [note, n] : sounding) EXPECT_EQ(n, 0) << note << " is left sounding";
}

std::vector<std::string> Ons(const std::vector<std::string>& lines) {
    std::vector<std::string> ons;
    for (const std::string& line : lines)
        if (line.find(" on") != std::string::npos) ons.push_back(line);
    return ons;
}

// Voice 1 on channel 1 and voice 2 on channel 2; something is done 50 ms
// into the run, while both voices' first notes sound.
struct DuringRunCase {
    const char* name;
    std::function<void(Transport&, VoicesHost&, const std::vector<RunVoice>&)> act;
    // Note ons with their times only. Note offs are left to ExpectEveryNoteEndsOnItsChannel.
    std::vector<std::string> ons;
};

std::vector<DuringRunCase> DuringRunCases() {
    // Worked example, the nested run of voice 2: the run is held at 50, and its sounding notes end
    // at 100 and 150. The nested run starts at 150 and lasts 300 ms, to 450. The next notes of the
    // held run were due at 100 and 150, so they keep their 50 ms distance and come at 450 and 500.
    const std::string c4 = K("C4"), d4 = K("D4"), e4 = K("E4"), g4 = K("G4"), a4 = K("A4");
    // What the run plays when nothing disturbs it. An action that must have no effect is compared
    // with this.
    const std::vector<std::string> alone = {"0 ch1 on" + c4, "0 ch2 on" + g4, "100 ch1 on" + d4, "150 ch2 on" + a4,
                                            "200 ch1 on" + e4};
    return {
        // The held run keeps its channels: voice 1's sounding note ends on
        // channel 1, and its next note plays there.
        {"ANestedRunOfAnotherVoice",
         [](Transport& t, VoicesHost&, const std::vector<RunVoice>& v) { t.Play(std::vector<RunVoice>{v[1]}); },
         {"0 ch1 on" + c4, "0 ch2 on" + g4, "150 ch2 on" + g4, "300 ch2 on" + a4, "450 ch1 on" + d4, "500 ch2 on" + a4,
          "550 ch1 on" + e4}},
        {"ANestedRunOfTheSameVoice",
         [](Transport& t, VoicesHost&, const std::vector<RunVoice>& v) { t.Play(std::vector<RunVoice>{v[0]}); },
         {"0 ch1 on" + c4, "0 ch2 on" + g4, "150 ch1 on" + c4, "250 ch1 on" + d4, "350 ch1 on" + e4, "450 ch1 on" + d4,
          "500 ch2 on" + a4, "550 ch1 on" + e4}},
        {"StopRightAfterANestedRunEndsBoth",
         [](Transport& t, VoicesHost&, const std::vector<RunVoice>& v) {
             t.Play(std::vector<RunVoice>{v[1]});
             // The nested run would sound its first note at 150, when the held notes have ended.
             // Stopped at 50, neither run starts another note.
             t.Stop();
         },
         {"0 ch1 on" + c4, "0 ch2 on" + g4}},
        {"AStepIsIgnored",
         [](Transport& t, VoicesHost& h, const std::vector<RunVoice>& v) {
             // Voice 2's rule with a position of voice 1: if the step were played, an extra note
             // on would appear in the list.
             t.UseStepRule(v[1].rule);
             t.Audition(ResolveEvent(h, v[0].range, 3), 1000);
         },
         alone},
        // It sounds beside the run and leaves the run's rules as they were.
        {"TheTestNoteSoundsBeside",
         [](Transport& t, VoicesHost&, const std::vector<RunVoice>&) { t.TestNote(316, 100, 5); },
         {"0 ch1 on" + c4, "0 ch2 on" + g4, "50 ch1 on60", "100 ch1 on" + d4, "150 ch2 on" + a4, "200 ch1 on" + e4}},
    };
}

struct DuringRunParam {
    DuringRunCase c;
    Clock clock;
};
void PrintTo(const DuringRunParam& p, std::ostream* os) {
    *os << p.c.name << ", ";
    PrintTo(p.clock, os);
}

class DuringRunTest : public ::testing::TestWithParam<DuringRunParam> {};

TEST_P(DuringRunTest, EveryNoteEndsOnItsOwnChannelAndEachRunKeepsItsVoices) {
    const DuringRunCase& c = GetParam().c;
    VoicesRun run{{{N("C4", 100), N("D4", 100), N("E4", 100)}, {N("G4", 150), N("A4", 150)}}, GetParam().clock};
    const std::vector<RunVoice> voices = VoicesRun::Voices({{3, 0}, {2, 0}});
    run.transport->Play(voices);
    run.RunFor(50);
    // No time passes within the call, so everything a case does happens at the same moment, 50 ms
    // into the run.
    c.act(*run.transport, run.host, voices);
    run.RunFor();
    const std::vector<std::string> lines = run.Lines();
    EXPECT_THAT(Ons(lines), ElementsAreArray(c.ons));
    ExpectEveryNoteEndsOnItsChannel(lines);
    // Each voice's notes only ever on its own channel.
    const std::map<std::string, std::string> channelOf = {
        {K("C4"), "ch1"}, {K("D4"), "ch1"}, {K("E4"), "ch1"}, {K("G4"), "ch2"}, {K("A4"), "ch2"}, {"60", "ch1"}};
    for (const std::string& line : lines) {
        const std::size_t on = line.find(" on");
        if (on == std::string::npos) continue;
        // A note missing from the table makes at() throw, so an unexpected key cannot slip
        // through.
        EXPECT_NE(line.find(channelOf.at(line.substr(on + 3))), std::string::npos) << line;
    }
    EXPECT_FALSE(run.transport->Playing());
    EXPECT_TRUE(run.transport->Idle());
    EXPECT_EQ(run.host.ended, 1);
}

std::vector<DuringRunParam> DuringRunParams() {
    std::vector<DuringRunParam> params;
    for (const Clock clock : {Clock::steady, Clock::scheduled})
        for (const DuringRunCase& c : DuringRunCases()) params.push_back({c, clock});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Cases, DuringRunTest, ::testing::ValuesIn(DuringRunParams()),
                         [](const ::testing::TestParamInfo<DuringRunParam>& param) {
                             return std::string(param.param.clock == Clock::steady ? "Steady_" : "Scheduled_") +
                                    param.param.c.name;
                         });

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

// The test note through the same path as a step, on both clocks.
struct TestNoteCase {
    const char* name;
    struct Press {
        // In ms after the start. Presses have to be listed in order of time, because RunFor cannot
        // go back.
        std::int64_t atMs;
        std::int32_t note, volume, instrument;
    };
    std::vector<Press> presses;
    std::vector<std::string> heard;
    // -1 means that no step has set a program. A test note must leave this as it was, whatever
    // program it sends itself.
    std::int32_t lastInstrument = -1;  // the steps' record afterwards
    bool stepFirst = false;  // a step of C4 sounds from the start
};

std::vector<TestNoteCase> TestNoteCases() {
    // A note lasts 500 ms and a further press waits for it: pressed at 10, the second sounds at
    // 500. Low bytes: 316 - 256 = 60 for the note and 258 - 256 = 2 for the program. A note of -1
    // still sends its program and takes its 500 ms in silence.
    return {
        {"ASecondPressFollowsTheFirstNoteAndSendsItsProgramAgain",
         {{0, 60, 255, 5}, {10, 316, 300, 5}},
         {"0 ch1 pc5", "0 ch1 on60", "500 ch1 off60", "500 ch1 pc5", "500 ch1 on60", "1000 ch1 off60"}},
        {"ValuesGoOutAsTheirLowBytes", {{0, 316, 300, 258}}, {"0 ch1 pc2", "0 ch1 on60", "500 ch1 off60"}},
        {"Program200IsNotSent", {{0, 60, 100, 200}}, {"0 ch1 on60", "500 ch1 off60"}},
        {"NoNoteStillTakesItsTime",
         {{0, -1, 100, 0}, {0, 60, 100, 1}},
         {"0 ch1 pc0", "500 ch1 pc1", "500 ch1 on60", "1000 ch1 off60"}},
        {"ItCutsAStepAndLeavesTheStepsRecord",
         {{100, 60, 100, 5}},
         {"0 ch1 pc0", "0 ch1 on" + K("C4"), "100 ch1 off" + K("C4"), "100 ch1 pc5", "100 ch1 on60", "600 ch1 off60"},
         0,
         true},
    };
}

struct TestNoteParam {
    TestNoteCase c;
    Clock clock;
};
void PrintTo(const TestNoteParam& p, std::ostream* os) {
    *os << p.c.name << ", ";
    PrintTo(p.clock, os);
}

class TestNoteTest : public ::testing::TestWithParam<TestNoteParam> {};

TEST_P(TestNoteTest, SoundsOnChannelOneForHalfASecondWithoutHoldingTheCaller) {
    const TestNoteCase& c = GetParam().c;
    VoicesRun run{{{N("C4", 5000)}}, GetParam().clock};
    // The step's note would last 5000 ms, so in the case that uses it the note is still sounding
    // when the test note at 100 cuts it.
    if (c.stepFirst) run.transport->Audition(ResolveEvent(run.host, RunParameters{}, 1), 1000);
    for (const TestNoteCase::Press& press : c.presses) {
        // A press at 0 comes before any time has passed; two presses at 0 therefore follow each
        // other directly and queue up.
        run.RunFor(press.atMs);
        run.transport->TestNote(press.note, press.volume, press.instrument);
    }
    run.RunFor();
    EXPECT_THAT(run.Lines(), ElementsAreArray(c.heard));
    EXPECT_EQ(run.transport->LastInstrument(), c.lastInstrument);
    EXPECT_TRUE(run.transport->Idle());
    // Neither a test note nor a step adds a row for the host to show.
    EXPECT_TRUE(run.host.rows.empty());
}

std::vector<TestNoteParam> TestNoteParams() {
    std::vector<TestNoteParam> params;
    for (const Clock clock : {Clock::steady, Clock::scheduled})
        for (const TestNoteCase& c : TestNoteCases()) params.push_back({c, clock});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Cases, TestNoteTest, ::testing::ValuesIn(TestNoteParams()),
                         [](const ::testing::TestParamInfo<TestNoteParam>& param) {
                             return std::string(param.param.clock == Clock::steady ? "Steady_" : "Scheduled_") +
                                    param.param.c.name;
                         });

TEST_P(VoicesTest, PlayDropsATestNoteNotBegun) {
    run.transport->TestNote(60, 100, 5);
    // Waits behind the first note, which would last until 500, so at 100 it has not begun and Play
    // must discard it.
    run.transport->TestNote(62, 100, 5);
    run.RunFor(100);
    run.transport->Play(voices);
    run.RunFor();
    const std::vector<std::string> lines = run.Lines();
    EXPECT_THAT(lines, ::testing::Contains("100 ch1 off60"));  // cut where the run starts
    for (const std::string& line : lines) EXPECT_EQ(line.find("on62"), std::string::npos) << line;
    ExpectEveryNoteEndsOnItsChannel(lines);
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

TEST_P(VoicesTest, ANewDeviceGetsEveryVoicesProgramAndPanAgain) {
    run.transport->Play(voices);
    run.RunFor(50);
    // The change of clock happens between Hold and Release. Both voices had their next note due at
    // 100; they go on together at 50, with D4 until 150 and G4 until 200.
    run.transport->Hold();
    run.transport->ClockChanged();
    run.transport->Release();
    run.RunFor();
    // Here both devices are one output: the old note's end is left out.
    std::vector<std::string> lines = run.Lines();
    // Does nothing if the line is not there, so the comparison below holds whether or not the old
    // note's end was heard.
    std::erase(lines, "100 ch1 off" + c4);
    // Guards begin() + 3 below, which skips voice 1's pan, program and first note from before the
    // change.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 3, lines.end()),
                ElementsAre("50 ch1 cc10=64", "50 ch1 pc0", "50 ch1 on" + d4, "50 ch2 cc10=64", "50 ch2 pc0",
                            "50 ch2 on" + g4, "150 ch1 off" + d4, "200 ch2 off" + g4));
}

}  // namespace
}  // namespace sonorix
