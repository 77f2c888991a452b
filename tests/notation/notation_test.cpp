// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/notation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/error.h"
#include "notation/lilypond.h"
#include "notation/musicxml.h"
#include "notation/score_export.h"
#include "score/setup.h"
#include "score/voices.h"

namespace sonorix {
namespace {

// A voice whose notes are `notes` ("symbol=name" lines), every one
// `durationMs` long, over positions 1..1000.
VoiceSetup Voice(std::vector<std::string> notes, std::int32_t durationMs, std::int32_t channel = 1,
                 std::int32_t delayMs = 0) {
    VoiceSetup v = StartupVoice();
    v.tables[mkNote] = std::move(notes);
    // With the duration table off, durationConstant sets every length, so a test can work out its
    // ticks from durationMs alone.
    v.useDurationTable = false;
    v.useInstrumentTable = false;
    v.useVolumeTable = false;
    v.durationConstant = durationMs;
    v.channel = channel;
    v.delayMs = delayMs;
    // The range may run past the data: "121" with a delay still gives four events in all, one rest
    // for the delay and one event per position.
    v.range.noteFrom = 1;
    v.range.noteTo = 1000;
    return v;
}

// Replaces the startup voices entirely, so parts[0] and P1 come from the first voice passed,
// parts[1] and P2 from the second.
Setup SetupOf(std::vector<VoiceSetup> voices) {
    Setup s = StartupSetup();
    s.voices = std::move(voices);
    return s;
}

// Dereferences the optional unchecked, which holds because no cancel callback is passed. The
// default time behaves as 120 BPM in 4/4, so 500 ms is a quarter note.
NotatedScore NotateText(const std::string& data, const Setup& setup, NotationTime time = {}) {
    VoiceScores voices(data, setup);
    return *Notate(voices, time);
}

// Each measure's <duration>s of notes and rests, summed, by part.
std::vector<std::vector<std::int64_t>> MeasureLengths(const std::string& xml) {
    std::vector<std::vector<std::int64_t>> parts;
    // Relies on document order: a part must come before its measures and a measure before its
    // durations, or back() would be called on an empty vector. Any duration element counts,
    // whatever encloses it.
    const std::regex token("<part id=|<measure |<duration>([0-9]+)</duration>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), token); it != std::sregex_iterator(); ++it) {
        const std::string m = it->str();
        if (m.rfind("<part id=", 0) == 0)
            parts.emplace_back();
        else if (m.rfind("<measure ", 0) == 0)
            parts.back().push_back(0);
        else
            parts.back().back() += std::stoll((*it)[1]);
    }
    return parts;
}

// Uses EXPECT_TRUE because the ASSERT macros cannot be used in a function that returns a value. A
// failed read is reported, and the caller still goes on to its comparison.
std::string Golden(const std::string& name) {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(std::filesystem::path(SONORIX_NOTATION_GOLDEN) / name, text)) << name;
    return text;
}

TEST(MusicXml, SmallScoreIsTheGoldenFile) {
    // A sharp as its table names it, a note tied over the bar line, a
    // position with no note as a rest, the symbols under their notes, the
    // position of each bar's first note above it.
    sonorix::Setup setup = SetupOf({Voice({"1=C4", "2=F#4", "3=R", "4=A3"}, 750)});
    // 750 ms is a dotted quarter, so the third position, A3, runs from beat 3 to 4.5 and has to be
    // split and tied at beat 4. The fourth position is the rest.
    const NotatedScore score = NotateText("12434", setup);
    ScoreInfo info;
    info.title = "Four & more";
    info.setupName = "small.314";
    info.range = "1-4";
    EXPECT_EQ(MusicXmlText(score, info), Golden("small.musicxml"));
}

TEST(MusicXml, EveryBarHoldsExactlyItsMeter) {
    struct Case {
        std::int32_t durationMs;
        NotationTime time;
        std::int32_t delayMs;
    };
    const std::vector<Case> cases{
        {750, {}, 0},            // dotted quarters tied over bar lines
        {3100, {}, 0},           // notes longer than a bar
        {164, {}, 0},            // rounded onto the 1/32 grid
        {200, {100, 3, 4}, 0},   // triplet eighths at 100 BPM in 3/4
        {500, {120, 6, 8}, 130}, // a delay off the grid
        {40, {60, 5, 16}, 0},    // shorter than any value: a 1/32 at least
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.durationMs) + " ms, " + std::to_string(c.time.beats) + "/" +
                     std::to_string(c.time.beatUnit));
        sonorix::Setup setup = SetupOf({Voice({"1=C4", "2=D4", "3=E4"}, c.durationMs, 1, c.delayMs),
                               Voice({"1=C3", "2=G3", "3=R"}, 1000)});
        // The voices end at different times: seven notes of 750 ms last 5.25 s against 7 s in the
        // second voice, three bars against four. The shorter part must be padded to the same
        // number of bars.
        const NotatedScore score = NotateText("1231231", setup, c.time);
        const auto parts = MeasureLengths(MusicXmlText(score, {}));
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0].size(), parts[1].size());
        // The last bar is checked like the others, so the end of a voice has to be filled up with
        // rests.
        for (const auto& part : parts)
            for (const std::int64_t length : part) EXPECT_EQ(length, score.BarTicks());
    }
}

TEST(MusicXml, TripletLengthsAreWrittenAsTriplets) {
    const NotatedScore score = NotateText("123", SetupOf({Voice({"1=C4", "2=D4", "3=E4"}, 200)}), {100, 4, 4});
    EXPECT_TRUE(RoundingText(score).empty());
    const std::string xml = MusicXmlText(score, {});
    // The searched text spans a line break and its indentation, so a change to the writer's layout
    // fails here even if the notation stays the same.
    EXPECT_NE(xml.find("<type>eighth</type>\n        <time-modification><actual-notes>3</actual-notes>"),
              std::string::npos);
}

TEST(Rounding, TheLargestRoundingIsSaid) {
    struct Case {
        std::int32_t durationMs;
        NotationTime time;
        std::string text;
    };
    // The figures compare one length with the 1/32 grid and drop the fraction. At 120 BPM a 1/32
    // is 62.5 ms: 164 goes up to 187.5, 23.5 off, and 1 goes up to a whole 1/32, 61.5 off. At 100
    // BPM it is 75 ms: 260 goes down to 225, 35 off. Four equal notes are played, so errors are
    // not added up.
    const std::vector<Case> cases{
        {500, {}, ""},
        {62, {}, ""},  // a 1/32 at 120 is 62.5 ms: within the millisecond of a whole-ms duration
        {164, {}, "notes rounded by up to 23 ms; a tempo and note values give exact notation"},
        {1, {}, "notes rounded by up to 61 ms; a tempo and note values give exact notation"},
        {333, {90, 4, 4}, ""},  // a triplet quarter at 90
        {260, {100, 4, 4}, "notes rounded by up to 35 ms; a tempo and note values give exact notation"},
        {250, {100, 4, 4}, ""},  // five triplet 1/32s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.durationMs);
        EXPECT_EQ(RoundingText(NotateText("1212", SetupOf({Voice({"1=C4", "2=D4"}, c.durationMs)}), c.time)), c.text);
    }
}

TEST(MusicXml, ChannelTenIsAPercussionPartOfDrumNames) {
    sonorix::Setup setup = SetupOf({Voice({"1=C4", "2=D4"}, 500), Voice({"1=C1", "2=D1"}, 500, 10)});
    const std::string xml = MusicXmlText(NotateText("1212", setup), {});
    // C1 and D1 of a table are keys 36 and 38.
    EXPECT_NE(xml.find("<score-instrument id=\"P2-I37\"><instrument-name>Bass Drum 1</instrument-name>"), std::string::npos);
    EXPECT_NE(xml.find("<score-instrument id=\"P2-I39\"><instrument-name>Acoustic Snare</instrument-name>"), std::string::npos);
    // MusicXML counts midi-unpitched from 1, so key 36 is written as 37. The instrument ids carry
    // the same shifted number.
    EXPECT_NE(xml.find("<midi-channel>10</midi-channel><midi-unpitched>37</midi-unpitched>"), std::string::npos);
    EXPECT_NE(xml.find("<clef><sign>percussion</sign></clef>"), std::string::npos);
    EXPECT_NE(xml.find("<instrument id=\"P2-I39\"/>"), std::string::npos);
    // P2 is the last part, so the rest of the text holds no pitches of the melodic voice. If the
    // part were absent, substr would throw and the test would fail.
    const std::string drums = xml.substr(xml.find("<part id=\"P2\">"));
    EXPECT_EQ(drums.find("<pitch>"), std::string::npos);
    EXPECT_NE(drums.find("<unpitched>"), std::string::npos);
}

TEST(Notation, ClefFollowsTheRange) {
    struct Case {
        std::vector<std::string> notes;
        Clef clef;
    };
    // The first two ranges lie wholly on one side of middle C, MIDI 60. The third has 36 and 72,
    // one on each side, and needs both staves.
    const std::vector<Case> cases{
        {{"1=C4", "2=G5"}, Clef::Treble},  // MIDI 72 and 91
        {{"1=C2", "2=G2"}, Clef::Bass},    // 48 and 55: a table's names sit an octave up
        {{"1=C1", "2=C4"}, Clef::Grand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes[0] + " " + c.notes[1]);
        const NotatedScore score = NotateText("12", SetupOf({Voice(c.notes, 500)}));
        EXPECT_EQ(score.parts[0].clef, c.clef);
    }
}

TEST(Notation, DelaysAndSilentPositionsAreRests) {
    // The delay of 1000 ms is two quarters, so the events start at quarters 0, 2, 3 and 4: rest,
    // note, rest, note.
    const NotatedScore score = NotateText("121", SetupOf({Voice({"1=C4", "2=R"}, 500, 1, 1000)}));
    const auto& events = score.parts[0].events;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_TRUE(events[0].IsRest());
    EXPECT_EQ(events[0].ticks, 2 * kDivisions);
    EXPECT_EQ(events[1].note, 72);
    EXPECT_TRUE(events[2].IsRest());
    EXPECT_EQ(events[3].tick, 4 * kDivisions);
    // Counts sounding notes only: of the three positions the silent one is left out.
    EXPECT_EQ(score.notes, 2);
}

TEST(Notation, ANotationProgramCannotHoldEveryTempoOrMeter) {
    // One fault per entry: no tempo, no beats, a beat unit that is not a power of two, and one
    // that is but is finer than the 16 accepted in 5/16 above.
    const std::vector<NotationTime> cases{{0, 4, 4}, {120, 0, 4}, {120, 4, 3}, {120, 4, 32}};
    sonorix::Setup setup = SetupOf({Voice({"1=C4"}, 500)});
    for (const NotationTime& time : cases) {
        // Built outside EXPECT_THROW, so that only an Error from Notate itself can satisfy the
        // test.
        VoiceScores voices("1", setup);
        EXPECT_THROW(Notate(voices, time), Error);
    }
}

TEST(Notation, CancelStopsIt) {
    sonorix::Setup setup = SetupOf({Voice({"1=C4"}, 500)});
    // Voice() stops at position 1000; the range is widened to take in all the data.
    setup.voices[0].range.noteTo = 100000;
    const std::string data(100000, '1');
    VoiceScores voices(data, setup);
    // A cancelled run gives an empty optional, neither an exception nor a partial score.
    EXPECT_FALSE(Notate(voices, {}, [] { return true; }).has_value());
}

TEST(LilyPond, HeaderPitchesDrumsAndLyrics) {
    // The quoted entry for symbol 3 is not a note: the melodic voice has a rest there, and its
    // lyrics end after "1" and "2".
    sonorix::Setup setup = SetupOf({Voice({"1=C4", "2=F#3", "3=\"q\""}, 750), Voice({"1=C1", "2=D1", "3=C1"}, 500, 10)});
    ScoreInfo info;
    info.title = "pi \"quoted\"";
    info.setupName = "canon.314";
    info.range = "1-3";
    info.recipe = {{"data hash", "0f3a"}};
    const std::string ly = LilyPondText(NotateText("123", setup), info);
    // The recipe's name gets a prefix and its space becomes a hyphen in the LilyPond header, while
    // MusicXML keeps "data hash" as it is.
    EXPECT_NE(ly.find("  sonorix-data-hash = \"0f3a\"\n"), std::string::npos) << ly;
    EXPECT_NE(MusicXmlText(NotateText("123", setup), info).find("<miscellaneous-field name=\"data hash\">0f3a<"),
              std::string::npos);
    EXPECT_NE(ly.find("\\version \"2.24.0\""), std::string::npos);
    EXPECT_NE(ly.find("title = \"pi \\\"quoted\\\"\""), std::string::npos);
    EXPECT_NE(ly.find("subtitle = \"canon.314\""), std::string::npos);
    // MIDI 72 is c'', F#3 of a table MIDI 66: fis'; a rest cut at the bar line.
    EXPECT_NE(ly.find("c''4.^\\markup \\tiny \"1\" fis'4. r4 |\n      r8"), std::string::npos) << ly;
    EXPECT_NE(ly.find("\\drummode"), std::string::npos);
    // The second drum note carries no position number, since only the first note of a bar gets
    // one.
    EXPECT_NE(ly.find("bassdrum4^\\markup \\tiny \"1\" acousticsnare4"), std::string::npos) << ly;
    EXPECT_NE(ly.find("\\lyricsto \"voiceA0\" { \"1\" \"2\" }"), std::string::npos) << ly;
}

TEST(ScoreExport, FormatsByExtension) {
    // Case does not matter in an extension, but the dot does: a bare "musicxml" has no format,
    // just like the unknown "e.mid".
    const std::vector<std::pair<std::string, std::optional<ScoreFormat>>> cases{
        {"a.musicxml", ScoreFormat::MusicXml}, {"a.XML", ScoreFormat::MusicXml}, {"b.mxl", ScoreFormat::Mxl},
        {"c.ly", ScoreFormat::LilyPond},       {"d.Pdf", ScoreFormat::Pdf},      {"e.mid", std::nullopt},
        {"musicxml", std::nullopt}};
    for (const auto& [name, format] : cases) EXPECT_EQ(ScoreFormatOf(name), format) << name;
}

}  // namespace
}  // namespace sonorix
