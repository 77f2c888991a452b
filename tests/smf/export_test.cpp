// SPDX-License-Identifier: GPL-3.0-or-later
#include "smf/export.h"

#include <climits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/error.h"
#include "score/setup.h"
#include "score/timeline.h"
#include "score/voices.h"
#include "test_support.h"

namespace sonorix {
namespace {

using test::Bytes;
using test::PrintTo;
using test::MidiFileBytes;
using ::testing::ElementsAre;

const std::string kFixedEvents = Bytes({0x00, 0xFF, 0x51, 0x03, 0x08, 0x52, 0xAF,  //
                                        0x00, 0xFF, 0x00, 0x02, 0x00, 0x01});
const std::string kEndOfTrack = Bytes({0x00, 0xFF, 0x2F, 0x00});

struct Note {
    std::string text;
    std::int32_t number;
};

// Stands in for the window's controls: a data text, a note table, optional
// instrument and volume tables with their constants. Records every lookup.
struct FakeControls {
    std::string data;
    std::map<char, Note> notes = {{'0', {"C4", 72}}, {'1', {"D4", 74}}, {'2', {"E4", 76}}, {'3', {"F4", 77}}};
    std::map<char, std::int32_t> instruments;
    std::int32_t instrumentConstant = 0;
    std::map<char, std::int32_t> volumes;
    std::int32_t volumeConstant = 127;
    std::int32_t dataSizeOverride = -1;  // reported instead of data.size() when >= 0

    std::vector<std::pair<std::int64_t, TMapKind>> lookups;
    std::vector<std::string> progress;
    std::function<void()> onEvents;
    int eventRounds = 0;

    std::int32_t DataSize() const {
        return dataSizeOverride >= 0 ? dataSizeOverride : static_cast<std::int32_t>(data.size());
    }

    MapResult Map(std::int64_t position, TMapKind kind) {
        lookups.emplace_back(position, kind);
        const bool inside = position >= 1 && position <= static_cast<std::int64_t>(data.size());
        const char symbol = inside ? data[static_cast<std::size_t>(position - 1)] : '\0';
        auto fromTable = [&](const std::map<char, std::int32_t>& table, std::int32_t constant) {
            const auto it = inside ? table.find(symbol) : table.end();
            return MapResult{it != table.end() ? it->second : constant, {}, {}};
        };
        switch (kind) {
            case mkNote: {
                const auto it = inside ? notes.find(symbol) : notes.end();
                if (it == notes.end()) return MapResult{-1, inside ? std::string(1, symbol) : "", ""};
                return MapResult{it->second.number, std::string(1, symbol), it->second.text};
            }
            case mkInstrument: return fromTable(instruments, instrumentConstant);
            case mkVolume: return fromTable(volumes, volumeConstant);
            case mkDuration: break;
        }
        return MapResult{500, {}, "500"};
    }

    ExportHooks Hooks() {
        return {[this] { return DataSize(); },
                [this](std::int64_t p, TMapKind k) { return Map(p, k); },
                [this](std::int64_t k, std::int64_t n) { progress.push_back(ExportProgressText(k, n)); },
                [this] {
                    ++eventRounds;
                    if (onEvents) onEvents();
                }};
    }
};

std::string Events(const TMIDIWriter& w) {
    return std::string(reinterpret_cast<const char*>(w.Data()), w.DataLength());
}

std::string Export(FakeControls& controls, const RunParameters& params, std::int32_t& lastInstrument) {
    TMIDIWriter writer;
    ExportTrack(writer, params, controls.DataSize(), lastInstrument, controls.Hooks());
    return Events(writer);
}

TEST(ExportTrack, DataLine31GivesTheFiftyEightByteFile) {
    FakeControls controls;
    controls.data = "31\r\n";
    TMIDIWriter writer;
    writer.WriteProgramChange(9);  // left over from an earlier export
    std::int32_t lastInstrument = 42;
    ExportTrack(writer, RunParameters{}, controls.DataSize(), lastInstrument, controls.Hooks());

    test::TempFolder folder;
    ASSERT_NO_THROW(writer.SaveToFile(folder / "pi.mid"));
    EXPECT_EQ(test::FileContent(folder / "pi.mid"),
              Bytes({0x4D, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x01, 0x00, 0x78,
                     0x4D, 0x54, 0x72, 0x6B, 0x00, 0x00, 0x00, 0x24,  //
                     0x00, 0xFF, 0x51, 0x03, 0x08, 0x52, 0xAF,        //
                     0x00, 0xFF, 0x00, 0x02, 0x00, 0x01,              //
                     0x00, 0xC0, 0x00,                                //
                     0x00, 0x90, 0x4D, 0x7F, 0x7F, 0x80, 0x4D, 0x7F,  //
                     0x00, 0x90, 0x4A, 0x7F, 0x7F, 0x80, 0x4A, 0x7F,  //
                     0x00, 0xFF, 0x2F, 0x00}));
    EXPECT_THAT(controls.progress, ElementsAre("1 of 4", "2 of 4", "3 of 4", "4 of 4"));
    EXPECT_EQ(controls.eventRounds, 4);
    EXPECT_EQ(lastInstrument, 0);
}

TEST(ExportTrack, ResolvesNoteThenDurationInstrumentAndVolumeAtTheirOffsets) {
    FakeControls controls;
    controls.data = "1234";
    RunParameters params;
    params.durationFrom = 3;
    params.instrumentFrom = 2;
    params.volumeFrom = 0;
    std::int32_t lastInstrument = 0;
    Export(controls, params, lastInstrument);
    using L = std::pair<std::int64_t, TMapKind>;
    EXPECT_THAT(controls.lookups,
                ElementsAre(L{1, mkNote}, L{3, mkDuration}, L{2, mkInstrument}, L{0, mkVolume},  //
                            L{2, mkNote}, L{4, mkDuration}, L{3, mkInstrument}, L{1, mkVolume},  //
                            L{3, mkNote}, L{1, mkDuration}, L{4, mkInstrument}, L{2, mkVolume},  //
                            L{4, mkNote}, L{2, mkDuration}, L{1, mkInstrument}, L{3, mkVolume}));
}

TEST(ExportTrack, RangeIsFixedAtTheStartButOffsetsUseTheCurrentSize) {
    FakeControls controls;
    controls.data = "1234";
    controls.onEvents = [&controls] { controls.data = "12"; };
    RunParameters params;
    params.instrumentFrom = 2;
    std::int32_t lastInstrument = 0;
    Export(controls, params, lastInstrument);
    std::vector<std::int64_t> instrumentPositions;
    for (const auto& [position, kind] : controls.lookups)
        if (kind == mkInstrument) instrumentPositions.push_back(position);
    EXPECT_THAT(instrumentPositions, ElementsAre(2, 1, 2, 1));
    EXPECT_THAT(controls.progress, ElementsAre("1 of 4", "2 of 4", "3 of 4", "4 of 4"));
}

struct RangeCase {
    const char* name;
    std::string data;
    std::int32_t noteFrom;
    std::int32_t noteTo;
};

class EmptyRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(EmptyRangeTest, WritesOnlyTheFixedEvents) {
    FakeControls controls;
    controls.data = GetParam().data;
    RunParameters params;
    params.noteFrom = GetParam().noteFrom;
    params.noteTo = GetParam().noteTo;
    std::int32_t lastInstrument = 7;
    TMIDIWriter writer;
    ExportTrack(writer, params, controls.DataSize(), lastInstrument, controls.Hooks());
    EXPECT_EQ(Events(writer), kFixedEvents + kEndOfTrack);
    EXPECT_TRUE(controls.progress.empty());
    EXPECT_TRUE(controls.lookups.empty());
    EXPECT_EQ(lastInstrument, -1);

    test::TempFolder folder;
    ASSERT_NO_THROW(writer.SaveToFile(folder / "empty.mid"));
    EXPECT_EQ(std::filesystem::file_size(folder / "empty.mid"), 39u);
}

INSTANTIATE_TEST_SUITE_P(Table, EmptyRangeTest,
                         ::testing::Values(RangeCase{"NoData", "", 1, 500},
                                           RangeCase{"FromAfterTo", "0123456789", 5, 3},
                                           RangeCase{"FromAfterData", "0123", 5, 500}),
                         test::CaseName());

TEST(ExportTrack, ProgramChangeOnlyWhenTheInstrumentChanges) {
    FakeControls controls;
    controls.data = "1120";
    controls.instruments = {{'1', 0}, {'2', 5}, {'0', 0}};
    std::int32_t lastInstrument = 0;
    EXPECT_EQ(Export(controls, RunParameters{}, lastInstrument),
              kFixedEvents + Bytes({0x00, 0xC0, 0x00,                                //
                                    0x00, 0x90, 0x4A, 0x7F, 0x7F, 0x80, 0x4A, 0x7F,  //
                                    0x00, 0x90, 0x4A, 0x7F, 0x7F, 0x80, 0x4A, 0x7F,  //
                                    0x00, 0xC0, 0x05,                                //
                                    0x00, 0x90, 0x4C, 0x7F, 0x7F, 0x80, 0x4C, 0x7F,  //
                                    0x00, 0xC0, 0x00,                                //
                                    0x00, 0x90, 0x48, 0x7F, 0x7F, 0x80, 0x48, 0x7F}) +
                  kEndOfTrack);
    EXPECT_EQ(lastInstrument, 0);
}

// One position with the symbol 1; what reaches the file for odd values.
struct ByteRuleCase {
    const char* name;
    const char* noteText;
    std::int32_t noteNumber;
    std::int32_t instrument;
    std::int32_t volume;
    std::string events;  // between the fixed events and the end of track
    std::int32_t lastInstrument;
};

class ByteRuleTest : public ::testing::TestWithParam<ByteRuleCase> {};

TEST_P(ByteRuleTest, NoDataByteAbove127) {
    const ByteRuleCase& c = GetParam();
    FakeControls controls;
    controls.data = "1";
    controls.notes = {{'1', {c.noteText, c.noteNumber}}};
    controls.instrumentConstant = c.instrument;
    controls.volumeConstant = c.volume;
    std::int32_t lastInstrument = 0;
    EXPECT_EQ(Export(controls, RunParameters{}, lastInstrument), kFixedEvents + c.events + kEndOfTrack);
    EXPECT_EQ(lastInstrument, c.lastInstrument);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ByteRuleTest,
    ::testing::Values(
        ByteRuleCase{"Plain", "D4", 74, 3, 100,
                     Bytes({0x00, 0xC0, 0x03, 0x00, 0x90, 0x4A, 0x64, 0x7F, 0x80, 0x4A, 0x64}), 3},
        ByteRuleCase{"Volume255IsVelocity127", "D4", 74, 0, 255,
                     Bytes({0x00, 0xC0, 0x00, 0x00, 0x90, 0x4A, 0x7F, 0x7F, 0x80, 0x4A, 0x7F}), 0},
        ByteRuleCase{"Volume300KeepsItsLowByte", "D4", 74, 0, 300,
                     Bytes({0x00, 0xC0, 0x00, 0x00, 0x90, 0x4A, 0x2C, 0x7F, 0x80, 0x4A, 0x2C}), 0},
        ByteRuleCase{"VolumeMinus1IsVelocity127", "D4", 74, 0, -1,
                     Bytes({0x00, 0xC0, 0x00, 0x00, 0x90, 0x4A, 0x7F, 0x7F, 0x80, 0x4A, 0x7F}), 0},
        ByteRuleCase{"TextThatIsNoNoteNameWritesNoNote", " C4", -1, 0, 127, Bytes({0x00, 0xC0, 0x00}), 0},
        ByteRuleCase{"Note200WritesNoNote", "G#12", 200, 0, 127, Bytes({0x00, 0xC0, 0x00}), 0},
        ByteRuleCase{"Note328KeepsItsLowByte", "C25", 328, 0, 127,
                     Bytes({0x00, 0xC0, 0x00, 0x00, 0x90, 0x48, 0x7F, 0x7F, 0x80, 0x48, 0x7F}), 0},
        ByteRuleCase{"Program200IsNotWritten", "D4", 74, 200, 127,
                     Bytes({0x00, 0x90, 0x4A, 0x7F, 0x7F, 0x80, 0x4A, 0x7F}), 200},
        ByteRuleCase{"Program259KeepsItsLowByte", "D4", 74, 259, 127,
                     Bytes({0x00, 0xC0, 0x03, 0x00, 0x90, 0x4A, 0x7F, 0x7F, 0x80, 0x4A, 0x7F}), 259},
        ByteRuleCase{"FirstInstrumentMinus1WritesNoProgramChange", "D4", 74, -1, 127,
                     Bytes({0x00, 0x90, 0x4A, 0x7F, 0x7F, 0x80, 0x4A, 0x7F}), -1}),
    test::CaseName());

struct CapacityCase {
    const char* name;
    std::size_t notes;
    bool fits;
};

class CapacityTest : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(CapacityTest, BufferHolds12797Notes) {
    FakeControls controls;
    controls.data = std::string(GetParam().notes, '1');
    RunParameters params;
    params.noteTo = INT32_MAX;
    std::int32_t lastInstrument = 0;
    TMIDIWriter writer;
    auto run = [&] { ExportTrack(writer, params, controls.DataSize(), lastInstrument, controls.Hooks()); };
    if (GetParam().fits) {
        run();
        EXPECT_EQ(writer.DataLength(), 13u + 3u + 8u * GetParam().notes + 4u);
        return;
    }
    try {
        run();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Out of buffer (102400)!");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CapacityTest,
                         ::testing::Values(CapacityCase{"TwelveThousand", 12000, true},
                                           CapacityCase{"Limit", 12797, true},
                                           CapacityCase{"OneMore", 12798, false},
                                           CapacityCase{"Many", 20000, false}),
                         test::CaseName());

TEST(ExportTrack, PositionsUpToInt32MaxDoNotOverflow) {
    FakeControls controls;
    controls.dataSizeOverride = INT32_MAX;
    RunParameters params;
    params.noteFrom = INT32_MAX - 1;
    params.noteTo = INT32_MAX;
    std::int32_t lastInstrument = 0;
    Export(controls, params, lastInstrument);
    EXPECT_THAT(controls.progress, ElementsAre("1 of 2", "2 of 2"));
    EXPECT_EQ(controls.lookups.front().first, std::int64_t{INT32_MAX} - 1);
    EXPECT_EQ(controls.lookups.back().first, std::int64_t{INT32_MAX});
}

TEST(ExportTrack, ExportedFileReadsBack) {
    FakeControls controls;
    controls.data = "31\r\n0";
    controls.instruments = {{'0', 19}};
    controls.volumes = {{'3', 90}};
    TMIDIWriter writer;
    std::int32_t lastInstrument = 0;
    ExportTrack(writer, RunParameters{}, controls.DataSize(), lastInstrument, controls.Hooks());
    test::TempFolder folder;
    ASSERT_NO_THROW(writer.SaveToFile(folder / "back.mid"));

    TMidiFile file;
    file.LoadFromFile(folder / "back.mid");
    EXPECT_EQ(file.Format(), 0);
    EXPECT_EQ(file.TrackCount(), 1);
    EXPECT_EQ(file.TicksPerQuarterNote(), 120);
    EXPECT_NEAR(file.Tempo(), 110.0, 1e-3);
    EXPECT_THAT(test::EventTexts(file),
                ElementsAre("0@0 FF [51] : 08 52 AF", "0@0 FF [00] : 00 01", "0@0 C0 00", "0@0 90 4D 5A",
                            "0@127 80 4D 5A", "0@127 90 4A 7F", "0@254 80 4A 7F", "0@254 C0 13",
                            "0@254 90 48 7F", "0@381 80 48 7F", "0@381 FF [2F] :"));
}

TEST(ExportProgressText, CountsFromOne) {
    EXPECT_EQ(ExportProgressText(1, 500), "1 of 500");
    EXPECT_EQ(ExportProgressText(2147483647, 2147483647), "2147483647 of 2147483647");
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

using ::testing::ElementsAre;

// The hooks of a setup over a data text, as the command line builds them.
ExportHooks HooksOf(Score& score) {
    ExportHooks hooks;
    hooks.dataSize = [&score] { return score.DataSize(); };
    hooks.map = [&score](std::int64_t p, TMapKind k) { return score.Map(p, k); };
    return hooks;
}

TMidiFile ExportAndRead(const std::string& data, const Setup& setup) {
    Score score(data, setup.voices[0]);
    TMIDIWriter writer = MakeHeardWriter();
    ExportTrackHeard(writer, setup.voices[0].range, score.DataSize(), HooksOf(score));
    test::TempFolder folder;
    EXPECT_NO_THROW(writer.SaveToFile(folder / "heard.mid"));
    TMidiFile file;
    file.LoadFromFile(folder / "heard.mid");
    return file;
}

std::string PiText() {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(std::filesystem::path(SONORIX_BUILD_DIR) / "bin" / "pi.dat", text));
    return text + "\r\n";
}

TEST(ExportTrackHeard, EveryNoteLastsAsLongAsPlaySoundsIt) {
    const std::string pi = PiText();
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].useDurationTable = setup.voices[0].useInstrumentTable = setup.voices[0].useVolumeTable = true;
    const TMidiFile file = ExportAndRead(pi, setup);
    EXPECT_EQ(file.Format(), 0);
    EXPECT_EQ(file.TrackCount(), 1);
    EXPECT_EQ(file.TicksPerQuarterNote(), 500);
    EXPECT_NEAR(file.Tempo(), 120.0, 1e-6);  // 500 ticks of 1 ms each per beat

    // What the file holds, against the core's own account of the run.
    Score score(pi, setup.voices[0]);
    const Timeline timeline(score);
    std::vector<std::pair<std::uint64_t, int>> programs, expectedPrograms;
    std::vector<std::uint64_t> onTicks, expectedOnTicks;
    std::uint64_t endTick = 0;
    file.ForEachEvent([&](const MidiFileEvent& ev) {
        if ((ev.status & 0xF0) == 0xC0) programs.emplace_back(ev.tick, ev.data[0]);
        if ((ev.status & 0xF0) == 0x90) onTicks.push_back(ev.tick);
        if (ev.status == 0xFF && ev.metaType == 0x2F) endTick = ev.tick;
    });
    std::int32_t last = -1;
    for (std::int64_t p = score.First(); p <= score.Last(); ++p) {
        const NoteEvent e = score.Resolve(p);
        if (e.instrument != last) expectedPrograms.emplace_back(static_cast<std::uint64_t>(timeline.StartMs(p)), e.instrument);
        last = e.instrument;
        if (e.HasNote()) expectedOnTicks.push_back(static_cast<std::uint64_t>(timeline.StartMs(p)));
    }
    EXPECT_EQ(onTicks, expectedOnTicks);
    EXPECT_EQ(onTicks.size(), 499u);  // every digit of 1..500; the point is silent
    EXPECT_EQ(programs, expectedPrograms);
    EXPECT_EQ(endTick, static_cast<std::uint64_t>(timeline.TotalMs()));
}

TEST(ExportTrackHeard, ANoteEndsBeforeTheSameNoteStartsAgain) {
    // The six 9s from the 762nd decimal of pi, at positions 764..769.
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].range.noteFrom = 764;
    setup.voices[0].range.noteTo = 769;
    setup.voices[0].durationConstant = 100;
    const TMidiFile file = ExportAndRead(PiText(), setup);
    EXPECT_THAT(test::EventTexts(file),
                ElementsAre("0@0 FF [51] : 07 A1 20", "0@0 FF [00] : 00 01", "0@0 C0 00",  //
                            "0@0 90 58 7F", "0@100 80 58 7F", "0@100 90 58 7F", "0@200 80 58 7F",
                            "0@200 90 58 7F", "0@300 80 58 7F", "0@300 90 58 7F", "0@400 80 58 7F",
                            "0@400 90 58 7F", "0@500 80 58 7F", "0@500 90 58 7F", "0@600 80 58 7F",
                            "0@600 FF [2F] :"));
}

TEST(ExportTrackHeard, UnsentNotesKeepTheirTimeAndSilentPositionsTakeNone) {
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].tables[mkNote] = {"1=C4", "2=zz", "3=C11"};  // zz names no note; C11 is above 127
    setup.voices[0].useDurationTable = true;
    setup.voices[0].tables[mkDuration] = {"1=100", "2=30", "3=7", "4=5000"};
    setup.voices[0].useInstrumentTable = true;
    setup.voices[0].tables[mkInstrument] = {"4=5"};
    // 1 sounds, 2 and 3 take their time unsent, 4 has no note but changes the program.
    const TMidiFile file = ExportAndRead("12341", setup);
    EXPECT_THAT(test::EventTexts(file),
                ElementsAre("0@0 FF [51] : 07 A1 20", "0@0 FF [00] : 00 01", "0@0 C0 00",  //
                            "0@0 90 48 7F", "0@100 80 48 7F", "0@137 C0 05", "0@137 C0 00", "0@137 90 48 7F",
                            "0@237 80 48 7F", "0@237 FF [2F] :"));
}

TEST(ExportTrackHeard, AGapLongerThanADeltaIsBridged) {
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].durationConstant = 300000000;  // more than four bytes of delta carry
    const TMidiFile file = ExportAndRead("11", setup);
    EXPECT_THAT(test::EventTexts(file),
                ElementsAre("0@0 FF [51] : 07 A1 20", "0@0 FF [00] : 00 01", "0@0 C0 00", "0@0 90 4A 7F",
                            "0@268435455 FF [01] :", "0@300000000 80 4A 7F", "0@300000000 90 4A 7F",
                            "0@568435455 FF [01] :", "0@600000000 80 4A 7F", "0@600000000 FF [2F] :"));
}

TEST(ExportTrackHeard, AnEmptyRangeWritesOnlyTheFixedEvents) {
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].range.noteFrom = 10;
    setup.voices[0].range.noteTo = 5;
    const TMidiFile file = ExportAndRead("123", setup);
    EXPECT_THAT(test::EventTexts(file),
                ElementsAre("0@0 FF [51] : 07 A1 20", "0@0 FF [00] : 00 01", "0@0 FF [2F] :"));
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

using ::testing::ElementsAre;

// Two voices over pi: a melody of the duration table and a bass an octave
// down, slower, on channel 3, entering after a second, panned left.
sonorix::Setup TwoVoices() {
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].useDurationTable = true;
    VoiceSetup bass = AddedVoice(1);
    bass.channel = 3;
    bass.pan = 20;
    bass.delayMs = 1000;
    bass.durationConstant = 600;
    bass.tables[mkNote] = {"0=C3", "1=D3", "2=E3", "3=F3", "4=G3", "5=A3", "6=B3", "7=C4", "8=D4", "9=E4"};
    bass.range.noteTo = 200;
    setup.voices.push_back(bass);
    return setup;
}

TMidiFile SaveAndRead(const VoiceExport& exported) {
    test::TempFolder folder;
    EXPECT_NO_THROW(exported.SaveToFile(folder / "voices.mid"));
    TMidiFile file;
    file.LoadFromFile(folder / "voices.mid");
    return file;
}

// What one track of a file holds.
struct TrackSummary {
    std::set<int> channels;
    std::int64_t notesOn = 0;
    std::int64_t notesOff = 0;
    std::uint64_t firstOn = 0;
    std::uint64_t endTick = 0;
    std::string name;
    std::vector<std::pair<std::uint64_t, int>> pans;
};

std::vector<TrackSummary> Summaries(const TMidiFile& file) {
    std::vector<TrackSummary> out(static_cast<std::size_t>(file.TrackCount()));
    file.ForEachEvent([&](const MidiFileEvent& ev) {
        TrackSummary& t = out[ev.track];
        if (ev.status < 0xF0) t.channels.insert(ev.status & 0x0F);
        if ((ev.status & 0xF0) == 0x90 && t.notesOn++ == 0) t.firstOn = ev.tick;
        if ((ev.status & 0xF0) == 0x80) ++t.notesOff;
        if ((ev.status & 0xF0) == 0xB0 && ev.data[0] == 10) t.pans.emplace_back(ev.tick, ev.data[1]);
        if (ev.status == 0xFF && ev.metaType == 0x03) t.name.assign(ev.payload.begin(), ev.payload.end());
        if (ev.status == 0xFF && ev.metaType == 0x2F) t.endTick = ev.tick;
    });
    return out;
}

TEST(ExportVoicesHeard, TwoVoicesAreATempoTrackAndATrackEach) {
    const std::string pi = PiText();
    const sonorix::Setup setup = TwoVoices();
    VoiceScores voices(pi, setup);
    const VoiceExport exported = ExportVoicesHeard(voices);
    EXPECT_EQ(exported.notes, 499 + 199);
    const TMidiFile file = SaveAndRead(exported);
    EXPECT_EQ(file.Format(), 1);
    ASSERT_EQ(file.TrackCount(), 3);
    EXPECT_EQ(file.TicksPerQuarterNote(), 500);
    EXPECT_NEAR(file.Tempo(), 120.0, 1e-6);
    const auto tracks = Summaries(file);
    EXPECT_TRUE(tracks[0].channels.empty());
    EXPECT_EQ(tracks[0].notesOn, 0);

    Score melody(pi, setup.voices[0]), bass(pi, setup.voices[1]);
    EXPECT_EQ(tracks[1].name, "Voice 1");
    EXPECT_EQ(tracks[1].channels, (std::set<int>{0}));
    EXPECT_EQ(tracks[1].notesOn, 499);
    EXPECT_EQ(tracks[1].notesOff, 499);
    EXPECT_EQ(tracks[1].pans, (std::vector<std::pair<std::uint64_t, int>>{{0, 64}}));
    EXPECT_EQ(tracks[1].endTick, static_cast<std::uint64_t>(Timeline(melody).TotalMs()));

    EXPECT_EQ(tracks[2].name, "Voice 2");
    EXPECT_EQ(tracks[2].channels, (std::set<int>{2}));
    EXPECT_EQ(tracks[2].notesOn, 199);  // positions 1..200 but the point
    EXPECT_EQ(tracks[2].pans, (std::vector<std::pair<std::uint64_t, int>>{{0, 20}}));
    EXPECT_EQ(tracks[2].firstOn, 1000u);
    EXPECT_EQ(tracks[2].endTick, 1000u + static_cast<std::uint64_t>(Timeline(bass).TotalMs()));
    EXPECT_EQ(tracks[2].endTick, 1000u + 199 * 600);
}

TEST(ExportVoicesHeard, ATrackHoldsItsVoiceInOrder) {
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].durationConstant = 100;
    VoiceSetup drums = AddedVoice(1);
    drums.channel = 10;
    drums.delayMs = 50;
    drums.durationConstant = 200;
    drums.useInstrumentTable = true;
    drums.tables[mkInstrument] = {"2=25"};
    setup.voices.push_back(drums);
    VoiceScores voices("12", setup);
    const TMidiFile file = SaveAndRead(ExportVoicesHeard(voices));
    EXPECT_THAT(test::EventTexts(file),
                ElementsAre("0@0 FF [51] : 07 A1 20", "0@0 FF [00] : 00 01", "0@0 FF [2F] :",  //
                            "1@0 FF [03] : 56 6F 69 63 65 20 31", "1@0 B0 0A 40", "1@0 C0 00", "1@0 90 4A 7F",
                            "1@100 80 4A 7F", "1@100 90 4C 7F", "1@200 80 4C 7F", "1@200 FF [2F] :",  //
                            "2@0 FF [03] : 56 6F 69 63 65 20 32", "2@0 B9 0A 40", "2@50 C9 00", "2@50 99 4A 7F",
                            "2@250 89 4A 7F", "2@250 C9 19", "2@250 99 4C 7F", "2@450 89 4C 7F", "2@450 FF [2F] :"));
}

TEST(ExportVoices, FixedTimingGivesATrackAVoiceEachWithinItsBuffer) {
    const std::string pi = PiText();
    sonorix::Setup setup = TwoVoices();
    VoiceScores voices(pi, setup);
    const TMidiFile file = SaveAndRead(ExportVoices(voices));
    EXPECT_EQ(file.Format(), 1);
    ASSERT_EQ(file.TrackCount(), 2);
    EXPECT_EQ(file.TicksPerQuarterNote(), 120);
    const auto tracks = Summaries(file);
    EXPECT_EQ(tracks[0].channels, (std::set<int>{0}));
    EXPECT_EQ(tracks[0].notesOn, 499);
    EXPECT_EQ(tracks[0].endTick, 499u * 127);
    EXPECT_EQ(tracks[1].channels, (std::set<int>{2}));
    EXPECT_EQ(tracks[1].notesOn, 199);
    EXPECT_EQ(tracks[1].firstOn, 0u);  // the fixed timing keeps no delay
    EXPECT_EQ(tracks[1].endTick, 199u * 127);
    EXPECT_EQ(tracks[1].pans, (std::vector<std::pair<std::uint64_t, int>>{{0, 20}}));

    // Each track is bounded as the one track of Export MIDI is: a long
    // voice fails beside a short one, two that fit each are more than one
    // track holds together.
    setup.voices[0].range.noteTo = 100;
    setup.voices[1].range.noteTo = 20000;
    VoiceScores big(pi, setup);
    EXPECT_THROW(
        {
            try {
                ExportVoices(big);
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), "Out of buffer (102400)!");
                throw;
            }
        },
        Error);
    setup.voices[0].range.noteTo = 12000;
    setup.voices[1].range.noteTo = 12000;
    VoiceScores fits(pi, setup);
    EXPECT_NO_THROW(ExportVoices(fits));
}

TEST(ExportVoices, OneVoiceWritesWhatItAlwaysHas) {
    const std::string pi = PiText();
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].useDurationTable = setup.voices[0].useInstrumentTable = setup.voices[0].useVolumeTable = true;
    Score score(pi, setup.voices[0]);
    TMIDIWriter fixed;
    std::int32_t last = -1;
    ExportTrack(fixed, setup.voices[0].range, score.DataSize(), last, HooksOf(score));
    TMIDIWriter heard = MakeHeardWriter();
    ExportTrackHeard(heard, setup.voices[0].range, score.DataSize(), HooksOf(score));
    VoiceScores voices(pi, setup);
    test::TempFolder folder;
    ASSERT_NO_THROW(ExportVoices(voices).SaveToFile(folder / "voices.mid"));
    ASSERT_NO_THROW(fixed.SaveToFile(folder / "one.mid"));
    EXPECT_EQ(test::FileContent(folder / "voices.mid"), test::FileContent(folder / "one.mid"));
    ASSERT_NO_THROW(ExportVoicesHeard(voices).SaveToFile(folder / "voices.mid"));
    ASSERT_NO_THROW(heard.SaveToFile(folder / "one.mid"));
    EXPECT_EQ(test::FileContent(folder / "voices.mid"), test::FileContent(folder / "one.mid"));
}

TEST(ExportVoices, AVoiceAloneKeepsItsPlaceAndAMutedOneIsLeftOut) {
    sonorix::Setup setup = TwoVoices();
    const std::string data = "123";
    {
        VoiceScores only(data, setup, 1);
        const TMidiFile file = SaveAndRead(ExportVoicesHeard(only));
        ASSERT_EQ(file.TrackCount(), 2);
        const auto tracks = Summaries(file);
        EXPECT_EQ(tracks[1].name, "Voice 2");
        EXPECT_EQ(tracks[1].firstOn, 1000u);
    }
    setup.voices[0].mute = true;
    VoiceScores heard(data, setup);
    const auto tracks = Summaries(SaveAndRead(ExportVoices(heard)));
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].name, "Voice 2");
}

// The controls of one voice as the lookup an export resolves through.
class ControlsLookup final : public SetupLookup {
public:
    explicit ControlsLookup(FakeControls& controls) : controls_(controls) {}
    std::int32_t DataSize() override { return controls_.DataSize(); }
    MapResult Map(std::int64_t position, TMapKind kind) override { return controls_.Map(position, kind); }

private:
    FakeControls& controls_;
};

// The notes of each named track, in order.
std::map<std::string, std::vector<int>> NotesByTrack(const TMidiFile& file) {
    std::map<int, std::vector<int>> byIndex;
    std::map<int, std::string> names;
    file.ForEachEvent([&](const MidiFileEvent& ev) {
        if ((ev.status & 0xF0) == 0x90) byIndex[ev.track].push_back(ev.data[0]);
        if (ev.status == 0xFF && ev.metaType == 0x03) names[ev.track].assign(ev.payload.begin(), ev.payload.end());
    });
    std::map<std::string, std::vector<int>> out;
    for (const auto& [track, notes] : byIndex) out[names[track]] = notes;
    return out;
}

// Several voices follow the rule one voice always has: each position is
// resolved when the walk reaches it, so an edit made meanwhile is heard
// from the next position on, in the voice being walked and in those after it.
TEST(ExportMidi, AnEditDuringTheExportIsUsedFromTheNextPositionOfEveryVoice) {
    for (const ExportTiming timing : {ExportTiming::Fixed, ExportTiming::Heard}) {
        SCOPED_TRACE(timing == ExportTiming::Heard ? "heard" : "fixed");
        FakeControls melody, bass;
        melody.data = bass.data = "0000";
        ControlsLookup melodyLookup(melody), bassLookup(bass);
        ExportRun run;
        for (std::size_t k = 0; k < 2; ++k) {
            ExportVoice& v = run.voices.emplace_back();
            v.index = k;
            v.voice.channel = int(k) + 1;
            v.voice.range = {1, 4, 1, 1, 1};
            v.lookup = k == 0 ? static_cast<SetupLookup*>(&melodyLookup) : &bassLookup;
        }
        run.several = true;
        run.dataSizeAtStart = 4;
        int rounds = 0;
        run.processEvents = [&] {
            // After voice 1's second position, both voices' "0" becomes D4.
            if (++rounds == 2) melody.notes['0'] = bass.notes['0'] = {"D4", 74};
        };
        const auto notes = NotesByTrack(SaveAndRead(ExportMidi(run, timing)));
        EXPECT_EQ(notes.at("Voice 1"), (std::vector<int>{72, 72, 74, 74}));
        EXPECT_EQ(notes.at("Voice 2"), (std::vector<int>{74, 74, 74, 74}));
        EXPECT_EQ(rounds, 8);
    }
}

}  // namespace
}  // namespace sonorix
