// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/musical_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "score/checks.h"
#include "score/setup.h"
#include "score/timeline.h"
#include "score/voices.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

// Checks how typed speeds, tempos, meters and lengths are read, and how speed and tempo then shape
// the playing time of a score. The timing tests share one path: a Setup with its time fields
// filled becomes VoiceScores, those give events and timelines, and the results are compared with
// worked figures or with the run at 100 %. Positions count from 1, and the times compared are
// heard ms, after the speed is applied. The settings tests save a setup, load it again and search
// the stored text, and expect a bad value to be reported while loading falls back to a default.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The default-made second iterator marks the end of the stream. Binary mode keeps line ends as
    // stored, and a file that does not open gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Digits enough for a few hundred positions, without the installed pi.
std::string Digits(std::size_t n) {
    std::string text;
    // One digit is added per round, so the text ends at exactly n characters; it begins 074296.
    // The i / 3 term shifts the pattern, which would otherwise repeat after ten digits.
    for (std::size_t i = 0; text.size() < n; ++i) text += std::to_string((i * 7 + i / 3) % 10);
    return text;
}

TEST(MusicalTimeReads, TakeWhatTheirRangeAllowsAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<double> speed, tempo;
    };
    // 20 and 24.99 tell the two ranges apart: both can be a tempo, which runs from 20 to 400, but
    // are too slow for a speed, which starts at 25. The ends themselves are inside, and spaces
    // around the number are skipped, while an exponent or a percent mark makes the text
    // unreadable.
    for (const Case& c : {Case{"100", 100.0, 100.0}, Case{"25", 25.0, 25.0}, Case{"400", 400.0, 400.0},
                          Case{"137.5", 137.5, 137.5}, Case{" 90 ", 90.0, 90.0}, Case{"20", std::nullopt, 20.0},
                          Case{"24.99", std::nullopt, 24.99}, Case{"400.01", std::nullopt, std::nullopt},
                          Case{"19", std::nullopt, std::nullopt}, Case{"-100", std::nullopt, std::nullopt},
                          Case{"1e2", std::nullopt, std::nullopt}, Case{"", std::nullopt, std::nullopt},
                          Case{"fast", std::nullopt, std::nullopt}, Case{"100%", std::nullopt, std::nullopt}}) {
        EXPECT_EQ(ReadSpeed(c.text), c.speed) << c.text;
        EXPECT_EQ(ReadTempo(c.text), c.tempo) << c.text;
    }
    struct MeterCase {
        const char* text;
        std::optional<Meter> meter;
    };
    for (const MeterCase& c : {MeterCase{"4/4", Meter{4, 4}}, MeterCase{"3/4", Meter{3, 4}}, MeterCase{"6/8", Meter{6, 8}},
                               MeterCase{"7/16", Meter{7, 16}}, MeterCase{"5/5", std::nullopt},
                               MeterCase{"0/4", std::nullopt}, MeterCase{"33/4", std::nullopt},
                               MeterCase{"4", std::nullopt}, MeterCase{"4/", std::nullopt}, MeterCase{"a/4", std::nullopt}}) {
        EXPECT_EQ(ReadMeter(c.text), c.meter) << c.text;
        // Only a meter that was read has a text to compare; dereferencing an empty optional would
        // be undefined.
        if (c.meter) {
            EXPECT_EQ(FormatMeter(*c.meter), c.text);
        }
    }
    struct LengthCase {
        const char* text;
        std::optional<std::int64_t> ms;
    };
    // With a colon the text is minutes and seconds, so 1:30.5 is 60000 + 30500 = 90500 ms, and the
    // seconds must stay below 60. Without one the number is seconds alone and may pass 60, as
    // 75.25 does. Zero is refused as a length.
    for (const LengthCase& c : {LengthCase{"60", 60000}, LengthCase{"1:00", 60000}, LengthCase{"1:30.5", 90500},
                                LengthCase{"0:05", 5000}, LengthCase{"75.25", 75250}, LengthCase{"0", std::nullopt},
                                LengthCase{"1:60", std::nullopt}, LengthCase{"-5", std::nullopt},
                                LengthCase{"1:", std::nullopt}, LengthCase{":30", std::nullopt},
                                LengthCase{"a minute", std::nullopt}}) {
        EXPECT_EQ(ReadLengthMs(c.text), c.ms) << c.text;
    }
    // FormatDecimal must print enough digits for ReadSpeed to give back the same double. An
    // unreadable text becomes -1, which matches none of these values.
    for (const double v : {100.0, 137.5, 25.0, 333.33, 90.0})
        EXPECT_EQ(ReadSpeed(FormatDecimal(v)).value_or(-1), v) << FormatDecimal(v);
}

TEST(MusicalTimeBars, CountBeatsOfTheMeterAtTheSpeedHeard) {
    struct Case {
        double tempo;
        std::optional<Meter> meter;
        double speed;
        std::int64_t ms;
        const char* text;
    };
    // The tempo counts quarters, so at 120 a 4/4 beat lasts 500 ms and a 6/8 beat, an eighth, 250
    // ms. Without a meter bars have four beats. In 3/4, 5750 ms holds 11 full beats, which is
    // three bars and two beats, hence bar 4, beat 3. At 200 % the 1000 ms heard cover 2000 ms of
    // score, so bar 2 begins there. At 90 a beat is 666.67 ms, and 667 is just past the first.
    for (const Case& c : {Case{120, std::nullopt, 100, 0, "bar 1 \u00b7 beat 1"},
                          Case{120, std::nullopt, 100, 499, "bar 1 \u00b7 beat 1"},
                          Case{120, std::nullopt, 100, 500, "bar 1 \u00b7 beat 2"},
                          Case{120, std::nullopt, 100, 2000, "bar 2 \u00b7 beat 1"},
                          Case{120, Meter{3, 4}, 100, 1500, "bar 2 \u00b7 beat 1"},
                          Case{120, Meter{3, 4}, 100, 5750, "bar 4 \u00b7 beat 3"},
                          Case{120, Meter{6, 8}, 100, 250, "bar 1 \u00b7 beat 2"},
                          Case{120, std::nullopt, 200, 1000, "bar 2 \u00b7 beat 1"},
                          Case{90, Meter{3, 4}, 100, 667, "bar 1 \u00b7 beat 2"}}) {
        MusicalTime time;
        time.tempo = c.tempo;
        time.meter = c.meter;
        time.speed = c.speed;
        EXPECT_EQ(BarBeatText(c.ms, time), c.text) << c.tempo << " " << c.speed << " " << c.ms;
    }
    // A default MusicalTime has no tempo, so beats have no length and the text stays empty.
    EXPECT_EQ(BarBeatText(1000, MusicalTime{}), "");
}

// Every position's start as the timeline, the voice merge and a clip count
// it, at speeds across the range: the heard start is the start at 100 %
// scaled, to the ms, with no drift over the range.
TEST(MusicalTimeSpeed, ScalesEveryStartAndDelayWithoutDrift) {
    const std::string data = Digits(400);
    // The qualified name is needed inside a test body: the googletest base class declares a member
    // called Setup, to catch misspelt SetUp overrides, and it would hide the type.
    sonorix::Setup base = StartupSetup();
    base.voices[0].useDurationTable = true;
    base.voices[0].range.noteTo = 400;
    VoiceSetup second = AddedVoice(1);
    // A delay and a duration that seldom scale to whole ms, so that rounding shows: 333 ms at 200
    // % is 166.5.
    second.delayMs = 1234;
    second.durationConstant = 333;
    second.range.noteTo = 300;
    base.voices.push_back(second);
    VoiceScores normal(data, base);
    const std::vector<Timeline> atNormal = *VoiceTimelines(normal);

    for (const double speed : {25.0, 50.0, 97.5, 100.0, 137.0, 200.0, 333.33, 400.0}) {
        sonorix::Setup setup = base;
        setup.time.speed = speed;
        VoiceScores voices(data, setup);
        const std::vector<Timeline> timelines = *VoiceTimelines(voices);
        // Speed is a percentage, so 1234 ms at 137 % is heard as 123400 / 137 = 900.73, rounded to
        // 901.
        const auto heard = [speed](std::int64_t ms) { return std::llround(static_cast<double>(ms) * 100.0 / speed); };
        for (std::size_t k = 0; k < voices.Count(); ++k) {
            EXPECT_EQ(voices.DelayOf(k), heard(normal.DelayOf(k))) << speed;
            // The allowed 1 ms does not grow with the position, and that is what rules out drift.
            // If notes of 166.5 ms were rounded one by one to 167, the start would already be 50
            // ms late after 100 notes. The step of 37 samples the range to keep the test short.
            for (std::int64_t p = voices.ScoreOf(k).First(); p <= voices.ScoreOf(k).Last(); p += 37)
                EXPECT_LE(std::llabs(timelines[k].StartMs(p) - heard(atNormal[k].StartMs(p))), 1) << speed << " " << p;
            EXPECT_LE(std::llabs(timelines[k].TotalMs() - heard(atNormal[k].TotalMs())), 1) << speed;
        }
        // The merge walks the voices as the timelines time them.
        VoiceMerge merge(voices);
        VoiceEvent e;
        while (merge.Next(e)) {
            // A timeline counts from its own voice's beginning, so the voice's delay is added
            // before comparing with the merged start. The match must be exact here, as both sides
            // are heard times of the same scores.
            const std::size_t k = e.voice;
            ASSERT_EQ(e.startMs, voices.DelayOf(k) + timelines[k].StartMs(e.event.position)) << speed;
        }
        // A clip of 10 s of heard time holds 10 s of it.
        const VoicesClip clip = *ClipVoices(voices, 10000);
        EXPECT_EQ(clip.lengthMs, 10000) << speed;
        // The clip's setup, played at the same speed, enters each voice where the clip said.
        const sonorix::Setup clipped = ClipSetup(setup, voices, clip);
        // The clip gives its delays in heard time, while a setup's delays are scaled by its speed
        // when played. Going from one to the other and back may round, hence the 1 ms allowed.
        VoiceScores again(data, clipped);
        for (std::size_t k = 0; k < again.Count(); ++k)
            EXPECT_LE(std::llabs(again.DelayOf(k) - clip.voices[k].delayMs), 1) << speed;
    }
}

TEST(MusicalTimeNotes, ANoteValueLastsItsShareOfAWholeAtTheTempoAndSpeed) {
    struct Case {
        const char* value;
        std::optional<double> tempo;
        double speed;
        std::int32_t ms;
        std::int64_t ticks;
    };
    // A whole note lasts four beats, so at 90 it is 2666.67 ms and its eighth 333. With no tempo
    // 120 is used, giving 250. Speed changes the ms but not the ticks: a quarter at 120 and 200 %
    // takes 250 ms, yet stays 480 ticks. 1/12 at 120 is 2000 / 12 = 166.67, rounded to 167, and
    // exactly 160 ticks. A division by zero is no note value and gives zero for both.
    for (const Case& c : {Case{"1/8", 90.0, 100, 333, 240}, Case{"1/8", std::nullopt, 100, 250, 240},
                          Case{"1/4", 120.0, 200, 250, 480}, Case{"3/8", 60.0, 100, 1500, 720},
                          Case{"1/12", 120.0, 100, 167, 160}, Case{"0.125", 90.0, 50, 667, 240},
                          Case{"1/0", 90.0, 100, 0, 0}}) {
        sonorix::Setup setup = StartupSetup();
        setup.time.tempo = c.tempo;
        setup.time.speed = c.speed;
        setup.voices[0].noteValues = true;
        setup.voices[0].durationNote = c.value;
        const std::string data = "12";
        VoiceScores voices(data, setup);
        const NoteEvent e = voices.ScoreOf(0).Resolve(1);
        EXPECT_EQ(e.duration, c.ms) << c.value;
        EXPECT_EQ(e.milliTicks, c.ticks * 1000) << c.value;
    }
    // A table of note values, and milliseconds at a tempo counted in ticks.
    sonorix::Setup setup = StartupSetup();
    setup.time.tempo = 97.0;
    setup.voices[0].useDurationTable = true;
    const std::string data = "0123";
    VoiceScores ms(data, setup);
    // With 480 ticks to a quarter, one ms at 97 BPM is 97 * 480 / 60000 = 0.776 ticks, or 97 * 8
    // thousandths. Counting in thousandths keeps the fraction that whole ticks would drop.
    EXPECT_EQ(ms.ScoreOf(0).Resolve(1).milliTicks, 100 * 97 * 8);  // 77.6 ticks
    setup.voices[0].noteValues = true;
    // The dot adds half the value, so 1/4. is 480 + 240 = 720 ticks. The last two lines hold
    // values that do not read, one for each way of being wrong.
    setup.voices[0].tables[mkDuration] = {"0=1/16", "1=1/4.", "2=1/0", "3=x"};
    VoiceScores notes(data, setup);
    EXPECT_EQ(notes.ScoreOf(0).Resolve(1).milliTicks, 120'000);
    EXPECT_EQ(notes.ScoreOf(0).Resolve(2).milliTicks, 720'000);
    EXPECT_EQ(notes.ScoreOf(0).Resolve(3).TimeMs(), 0);  // no note value: plays nothing, takes no time
    EXPECT_EQ(notes.ScoreOf(0).Resolve(4).TimeMs(), 0);
}

// A sixteenth at 97 BPM falls between ms; summed unrounded, the n-th still
// starts where n sixteenths do.
TEST(MusicalTimeNotes, SixteenthsAt97KeepToTheGrid) {
    sonorix::Setup setup = StartupSetup();
    setup.time.tempo = 97.0;
    setup.voices[0].noteValues = true;
    setup.voices[0].durationNote = "1/16";
    setup.voices[0].range.noteTo = 2000;
    const std::string data = Digits(2000);
    VoiceScores voices(data, setup);
    const Timeline timeline(voices.ScoreOf(0));
    // About 154.64 ms. Rounded to 155 for each note, the error of 0.36 ms would add up to some 721
    // ms by note 2000, far beyond the 1 ms allowed below.
    const double sixteenthMs = 60000.0 / 97.0 / 4.0;
    for (std::int64_t p = 1; p <= 2000; ++p)
        ASSERT_LE(std::abs(static_cast<double>(timeline.StartMs(p)) - static_cast<double>(p - 1) * sixteenthMs), 1.0) << p;
}

TEST(MusicalTimeFit, FindsTheSpeedThatEndsTheRangeAtTheLength) {
    const std::string data = Digits(500);
    sonorix::Setup setup = StartupSetup();
    VoiceSetup bass = AddedVoice(1);
    bass.delayMs = 2000;
    bass.range.noteTo = 100;
    bass.durationConstant = 900;
    setup.voices.push_back(bass);
    for (const std::int64_t length : {60000, 45000, 123456, 400000}) {
        // At 100 % the first voice ends at 500 * 250 = 125000 ms, so a length of 400000 needs
        // about 31.25 % and one of 45000 about 277.8 %. The test does not compare the speed itself
        // but plays at it and measures the end.
        const std::optional<double> speed = SpeedForLength(data, setup, length);
        ASSERT_TRUE(speed) << length;
        // The speed goes into a copy, so the next length is again fitted from the unchanged setup.
        sonorix::Setup at = setup;
        at.time.speed = *speed;
        VoiceScores voices(data, at);
        EXPECT_LE(std::llabs(VoicesEndMs(voices, *VoiceTimelines(voices)) - length), kFitSlackMs) << length;
    }
    // 500 notes of 250 ms take 125 s: 31.25 s at 400 %, 500 s at 25 %.
    setup.voices.pop_back();
    // 30000 ms would need 416.7 % and 501000 about 24.95 %, both outside the speeds allowed. 31250
    // needs exactly 400 %, and the limit itself is accepted.
    EXPECT_FALSE(SpeedForLength(data, setup, 30000));
    EXPECT_FALSE(SpeedForLength(data, setup, 501000));
    EXPECT_TRUE(SpeedForLength(data, setup, 31250));
    // With no note table nothing sounds or takes time, so there is no length to scale and no speed
    // to find.
    setup.voices[0].tables[mkNote].clear();
    EXPECT_FALSE(SpeedForLength(data, setup, 60000));
}

TEST(MusicalTimeSettings, EveryKeyRoundTripsAndIsWrittenOnlyWhenSet) {
    sonorix::Setup s = StartupSetup();
    s.time.speed = 137.5;
    s.time.tempo = 90.0;
    s.time.meter = Meter{3, 4};
    s.voices[0].noteValues = true;
    s.voices[0].durationNote = "1/8";
    s.voices[0].tables[mkDuration] = {"0=1/8", "1=1/4.", "2=1/12"};
    VoiceSetup two = AddedVoice(1);
    two.noteValues = true;
    two.durationNote = "3/8";
    two.tables[mkDuration] = {"0=0.125"};
    s.voices.push_back(two);
    s.voices.push_back(AddedVoice(2));
    test::TempFolder folder;
    SaveSetup(folder / "time.314", s);
    EXPECT_EQ(LoadSetup(folder / "time.314"), s);
    const std::string text = FileText(folder / "time.314");
    for (const char* line : {"speed=137.5", "tempo=90", "meter=3/4", "duration_unit=notes", "duration_value=1/8",
                             "duration_value=3/8"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // What SaveSetup writes must also pass the settings checker, so a problem reported for this
    // file fails the test.
    for (const LineProblem& p : CheckSettingsTables(text)) ADD_FAILURE() << p.line << ": " << p.problem;

    // Back to the defaults: the keys stored say so, and a fresh file has none.
    sonorix::Setup plain = StartupSetup();
    SaveSetup(folder / "time.314", plain);
    EXPECT_EQ(LoadSetup(folder / "time.314"), plain);
    SaveSetup(folder / "plain.314", plain);
    const std::string fresh = FileText(folder / "plain.314");
    for (const char* key : {"speed=", "tempo=", "meter=", "duration_unit="})
        EXPECT_EQ(fresh.find(key), std::string::npos) << key;
}

TEST(MusicalTimeSettings, AValueTheFileCannotUseIsNamedAndReadAsNone) {
    test::TempFolder folder;
    // The expected line numbers below count from 1 through this text, section headers included:
    // [pi] is 1, speed 2, duration_value 6, 1=1/0 is 9 and the second voice's unit 11.
    const std::string text =
        "[pi]\nspeed=500\ntempo=fast\nmeter=5/5\nduration_unit=notes\nduration_value=250\n"
        "[durations]\n0=1/8\n1=1/0\n[voice2]\nduration_unit=beats\n";
    { std::ofstream(folder / "v.314", std::ios::binary) << text; }
    const sonorix::Setup s = LoadSetup(folder / "v.314");
    // None of the three unusable values leaves a trace: speed returns to 100, and tempo and meter
    // are unset.
    EXPECT_EQ(s.time, MusicalTime{});
    EXPECT_TRUE(s.voices[0].noteValues);
    EXPECT_FALSE(s.voices[1].noteValues);
    std::vector<std::pair<int, std::string>> named;
    for (const LineProblem& p : CheckSettingsTables(text)) named.emplace_back(p.line, p.problem);
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "'500' is no speed from 25 to 400 %; it is read as 100"},
        {3, "'fast' is no tempo from 20 to 400; there is no tempo"},
        {4, "'5/5' is no meter such as 4/4, 3/4 or 6/8; there is no meter"},
        {6, "'250' is no note value; voice 1's constant duration plays nothing"},
        {9, "'1/0' is no note value; that symbol plays nothing"},
        {11, "'beats' is no duration unit (ms or notes); voice 2's durations are ms"},
    };
    EXPECT_EQ(named, expected);
}

TEST(MusicalTimeChecks, FieldsAndTablesOfNoteValuesSayWhatDoesNotRead) {
    std::vector<std::pair<int, std::string>> lines;
    for (const LineProblem& p : CheckTableLines({"0=1/8", "1=250", "2=1/0", "3=", "4=3/8", "x", "5=1/4."}, mkDuration, true))
        lines.emplace_back(p.line, p.problem);
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "\"250\" is no note value"}, {3, "\"1/0\" is no note value"}, {6, "no \"=\""}};
    EXPECT_EQ(lines, expected);
    // In ms the same table reads otherwise.
    EXPECT_EQ(CheckTableLines({"0=1/8", "1=250"}, mkDuration).size(), 1u);
    struct Case {
        FieldCheck (*check)(std::string_view);
        const char* text;
        bool ok;
    };
    // Tempo and meter may be left blank, which means there is none, so the empty text passes for
    // both.
    for (const Case& c : {Case{CheckNoteValueField, "1/8", true}, Case{CheckNoteValueField, "250", false},
                          Case{CheckTempoField, "", true}, Case{CheckTempoField, "90", true},
                          Case{CheckTempoField, "900", false}, Case{CheckMeterField, "", true},
                          Case{CheckMeterField, "6/8", true}, Case{CheckMeterField, "6/7", false}}) {
        const FieldCheck f = c.check(c.text);
        EXPECT_EQ(f.ok, c.ok) << c.text;
        // The problem text must be empty exactly when the field is accepted, so a refusal comes
        // with a reason.
        EXPECT_EQ(f.problem.empty(), c.ok) << c.text;
    }
}

}  // namespace
}  // namespace sonorix
