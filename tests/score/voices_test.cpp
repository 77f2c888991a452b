// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/voices.h"

#include "score/note_output.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace sonorix {
namespace {

// A voice reading `data` with every symbol a note of `durationMs` ("." none).
VoiceSetup Voice(std::int32_t durationMs, std::int32_t delayMs = 0, std::int32_t from = 1, std::int32_t to = 1000) {
    VoiceSetup v = StartupVoice();
    v.durationConstant = durationMs;
    v.delayMs = delayMs;
    v.range.noteFrom = from;
    v.range.noteTo = to;
    return v;
}

sonorix::Setup SetupOf(const std::vector<VoiceSetup>& voices) {
    sonorix::Setup s = StartupSetup();
    s.voices = voices;
    return s;
}

// (voice number, position, start) of every event, as merged.
using Row = std::tuple<int, std::int64_t, std::int64_t>;
std::vector<Row> Merged(VoiceScores& voices) {
    std::vector<Row> rows;
    VoiceMerge merge(voices);
    VoiceEvent e;
    while (merge.Next(e)) rows.emplace_back(static_cast<int>(e.voice) + 1, e.event.position, e.startMs);
    return rows;
}

struct OrderCase {
    const char* name;
    std::string data;
    std::vector<VoiceSetup> voices;
    std::vector<Row> rows;
};

class VoiceOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(VoiceOrder, EventsComeInTheOrderTheySound) {
    const OrderCase& c = GetParam();
    VoiceScores voices(c.data, SetupOf(c.voices));
    EXPECT_EQ(Merged(voices), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VoiceOrder,
    ::testing::Values(
        OrderCase{"OneVoiceAsTheTimeline", "123", {Voice(100)}, {{1, 1, 0}, {1, 2, 100}, {1, 3, 200}}},
        // A bass of 300 ms under a melody of 100 ms: equal starts go by voice.
        OrderCase{"SlowUnderFast",
                  "1234",
                  {Voice(100), Voice(300)},
                  {{1, 1, 0}, {2, 1, 0}, {1, 2, 100}, {1, 3, 200}, {1, 4, 300}, {2, 2, 300}, {2, 3, 600}, {2, 4, 900}}},
        // A canon: the same line again after 150 ms.
        OrderCase{"DelayedEntry",
                  "123",
                  {Voice(100), Voice(100, 150)},
                  {{1, 1, 0}, {1, 2, 100}, {2, 1, 150}, {1, 3, 200}, {2, 2, 250}, {2, 3, 350}}},
        // The second voice first: its start decides, not its number.
        OrderCase{"LaterVoiceFirst", "12", {Voice(100, 50), Voice(30)}, {{2, 1, 0}, {2, 2, 30}, {1, 1, 50}, {1, 2, 150}}},
        // A position without a note takes no time and comes where it stands.
        OrderCase{"SilentPosition", "1.2", {Voice(100), Voice(100, 100)},
                  {{1, 1, 0}, {1, 2, 100}, {1, 3, 100}, {2, 1, 100}, {2, 2, 200}, {2, 3, 200}}},
        // Each voice from its own range; an empty range gives nothing.
        OrderCase{"OwnRanges", "12345", {Voice(100, 0, 4, 5), Voice(100, 0, 1, 2), Voice(100, 0, 3, 2)},
                  {{1, 4, 0}, {2, 1, 0}, {1, 5, 100}, {2, 2, 100}}},
        // Four voices at once.
        OrderCase{"FourVoices", "1", {Voice(10), Voice(10), Voice(10, 5), Voice(10)},
                  {{1, 1, 0}, {2, 1, 0}, {4, 1, 0}, {3, 1, 5}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(VoiceScores, TakesTheVoicesHeardOrTheOneAsked) {
    sonorix::Setup s = SetupOf({Voice(100), Voice(200), Voice(300)});
    s.voices[1].mute = true;
    {
        VoiceScores voices("12", s);
        ASSERT_EQ(voices.Count(), 2u);
        EXPECT_EQ(voices.IndexOf(1), 2u);
        EXPECT_TRUE(voices.Several());
        EXPECT_EQ(Merged(voices), (std::vector<Row>{{1, 1, 0}, {3, 1, 0}, {1, 2, 100}, {3, 2, 300}}));
    }
    {
        // A muted voice asked for alone is heard; the setup still has several.
        VoiceScores voices("12", s, 1);
        ASSERT_EQ(voices.Count(), 1u);
        EXPECT_TRUE(voices.Several());
        EXPECT_EQ(Merged(voices), (std::vector<Row>{{2, 1, 0}, {2, 2, 200}}));
    }
    EXPECT_THROW(VoiceScores("12", s, 3), std::out_of_range);
    EXPECT_FALSE(VoiceScores("12", SetupOf({Voice(1)})).Several());
}

TEST(VoiceScores, TheRunEndsWhenTheLastVoiceDoes) {
    struct Case {
        std::vector<VoiceSetup> voices;
        std::int64_t endMs;
    };
    const Case cases[] = {
        {{Voice(100)}, 300},
        {{Voice(100), Voice(50, 2000)}, 2150},
        {{Voice(100), Voice(500)}, 1500},
        // A voice that takes no time ends the run no later, whatever its delay.
        {{Voice(100), Voice(0, 9000)}, 300},
        {{Voice(100), Voice(100, 5000, 5, 4)}, 300},
    };
    for (const Case& c : cases) {
        VoiceScores voices("123", SetupOf(c.voices));
        const auto timelines = VoiceTimelines(voices);
        ASSERT_TRUE(timelines);
        EXPECT_EQ(VoicesEndMs(voices, *timelines), c.endMs) << c.voices.size() << " voices, end " << c.endMs;
    }
    VoiceScores voices("123", SetupOf({Voice(100), Voice(100)}));
    EXPECT_FALSE(VoiceTimelines(voices, [] { return true; }));
}

TEST(VoicesClip, OneVoiceIsTheClipOfOneVoice) {
    const std::string data = "1234567890123";
    sonorix::Setup s = SetupOf({Voice(100, 0, 3, 5)});
    s.voices[0].useDurationTable = true;
    VoiceScores voices(data, s);
    Score score(data, s.voices[0]);
    for (const std::int64_t ms : {0, 1, 150, 250, 1000, 100000}) {
        const VoicesClip clip = *ClipVoices(voices, ms);
        const Clip one = *ClipFor(score, score.Range(), score.First(), ms);
        EXPECT_EQ(clip.voices.front().clip, one) << ms;
        EXPECT_EQ(clip.lengthMs, one.lengthMs) << ms;
        for (const std::int64_t first : {1, 4, 12}) {
            const VoicesClip from = *ClipVoicesFrom(voices, 0, first, ms);
            EXPECT_EQ(from.voices.front().clip, *ClipFor(score, score.Range(), first, ms)) << first << " " << ms;
            EXPECT_EQ(from.voices.front().delayMs, 0);
        }
    }
    EXPECT_EQ(ClipVoicesBetween(voices, 0, 2, 6)->voices.front().clip, *ClipBetween(score, score.Range(), 2, 6));
}

TEST(VoicesClip, CoversTheNotesOfEveryVoiceThatStartInIt) {
    // Voice 1 of 100 ms a note; voice 2 of 300 ms entering after 250 ms.
    const std::string data = "123456789";
    const sonorix::Setup s = SetupOf({Voice(100), Voice(300, 250)});
    VoiceScores voices(data, s);
    {
        // 0..500 ms: voice 1's positions 1-5; voice 2's 1 (250) and 2 (550: no).
        const VoicesClip clip = *ClipVoices(voices, 500);
        EXPECT_EQ(clip.voices[0].clip, (Clip{1, 5, 500}));
        EXPECT_EQ(clip.voices[1].clip, (Clip{1, 1, 250}));
        EXPECT_EQ(clip.voices[1].delayMs, 250);
        EXPECT_EQ(clip.lengthMs, 500);
        const sonorix::Setup clipped = ClipSetup(s, voices, clip);
        EXPECT_EQ(clipped.voices[1].range.noteTo, 1);
        EXPECT_EQ(clipped.voices[1].delayMs, 250);
    }
    {
        // Too short for voice 2 to enter.
        const VoicesClip clip = *ClipVoices(voices, 200);
        EXPECT_TRUE(clip.voices[1].clip.Empty());
        EXPECT_EQ(clip.lengthMs, 200);
    }
    {
        // From voice 1's position 4 (300 ms) for 600 ms: voice 2's position 1
        // started at 250, before the clip; its positions 2 (550) and 3 (850) are in it.
        const VoicesClip clip = *ClipVoicesFrom(voices, 0, 4, 600);
        EXPECT_EQ(clip.voices[0].clip, (Clip{4, 9, 600}));
        EXPECT_EQ(clip.voices[1].clip.first, 2);
        EXPECT_EQ(clip.voices[1].clip.last, 3);
        EXPECT_EQ(clip.voices[1].delayMs, 250);
        EXPECT_EQ(clip.lengthMs, 600);
        // The clipped setup sounds as the clip: voice 2 enters 250 ms in.
        VoiceScores again(data, ClipSetup(s, voices, clip));
        const std::vector<Row> rows = Merged(again);
        EXPECT_EQ(rows[0], (Row{1, 4, 0}));
        EXPECT_EQ(rows[3], (Row{2, 2, 250}));
    }
    {
        // The data ends before the clip does: it lasts as long as its last note.
        const VoicesClip clip = *ClipVoices(voices, 100000);
        EXPECT_EQ(clip.lengthMs, 250 + 9 * 300);
    }
    EXPECT_FALSE(ClipVoices(voices, 500, [] { return true; }));
}

// Every message as text: "ch3 pc 5", "ch3 cc 10 20", "ch3 on 60 100".
class TextOutput final : public NoteOutput {
public:
    void Channel(std::uint8_t channel) override { channel_ = channel; }
    void Controller(std::uint8_t c, std::uint8_t v) override { Add("cc " + std::to_string(c) + " " + std::to_string(v)); }
    void ProgramChange(std::uint8_t p) override { Add("pc " + std::to_string(p)); }
    void NoteOn(std::uint8_t n, std::uint8_t v) override { Add("on " + std::to_string(n) + " " + std::to_string(v)); }
    void NoteOff(std::uint8_t n, std::uint8_t v) override { Add("off " + std::to_string(n) + " " + std::to_string(v)); }
    std::vector<std::string> messages;

private:
    void Add(const std::string& m) { messages.push_back("ch" + std::to_string(channel_ + 1) + " " + m); }
    int channel_ = 0;
};

TEST(NoteRule, AVoiceSendsOnItsChannelWithItsPanAtItsStart) {
    struct Case {
        std::int32_t channel, pan;
        bool several;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        // Alone at the centre on channel 1: what one voice always sent.
        {1, 64, false, {"ch1 pc 5", "ch1 on 60 100", "ch1 off 60 100"}},
        {1, 64, true, {"ch1 cc 10 64", "ch1 pc 5", "ch1 on 60 100", "ch1 off 60 100"}},
        // A pan off the centre is sent even alone.
        {1, 0, false, {"ch1 cc 10 0", "ch1 pc 5", "ch1 on 60 100", "ch1 off 60 100"}},
        {10, 127, true, {"ch10 cc 10 127", "ch10 pc 5", "ch10 on 60 100", "ch10 off 60 100"}},
        {16, 64, false, {"ch16 pc 5", "ch16 on 60 100", "ch16 off 60 100"}},
    };
    for (const Case& c : cases) {
        VoiceSetup voice;
        voice.channel = c.channel;
        voice.pan = c.pan;
        NoteRule rule(voice, c.several);
        TextOutput out;
        NoteEvent e;
        e.noteText = "x";
        e.note = 60;
        e.volume = 100;
        e.instrument = 5;
        rule.Start(out);
        rule.Begin(e, out);
        rule.NoteOn(e, out);
        rule.NoteOff(e, out);
        EXPECT_EQ(out.messages, c.messages) << c.channel << " " << c.pan;
        EXPECT_EQ(rule.Percussion(), c.channel == 10);
    }
}

}  // namespace
}  // namespace sonorix
