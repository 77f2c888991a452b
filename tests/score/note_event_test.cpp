// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/note_event.h"

#include <gtest/gtest.h>

namespace sonorix {
namespace {

Setup TablesOn() {
    sonorix::Setup s = StartupSetup();
    s.voices[0].useDurationTable = s.voices[0].useInstrumentTable = s.voices[0].useVolumeTable = true;
    return s;
}

struct EventCase {
    const char* name;
    std::string data;
    sonorix::Setup setup;
    std::int64_t position;
    std::string symbol, noteText;
    std::int32_t note, instrument, duration, volume;
};

class ResolveEventTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(ResolveEventTest, GivesWhatPlayHears) {
    const EventCase& c = GetParam();
    Score score(c.data, c.setup.voices[0]);
    const NoteEvent e = score.Resolve(c.position);
    EXPECT_EQ(e.position, c.position);
    EXPECT_EQ(e.symbol, c.symbol);
    EXPECT_EQ(e.noteText, c.noteText);
    EXPECT_EQ(e.note, c.note);
    EXPECT_EQ(e.instrument, c.instrument);
    EXPECT_EQ(e.duration, c.duration);
    EXPECT_EQ(e.volume, c.volume);
}

Setup WithOffsets(sonorix::Setup s, std::int32_t d, std::int32_t i, std::int32_t v) {
    s.voices[0].range.durationFrom = d;
    s.voices[0].range.instrumentFrom = i;
    s.voices[0].range.volumeFrom = v;
    return s;
}

Setup WithNoteLine(sonorix::Setup s, std::string line) {
    s.voices[0].tables[mkNote].insert(s.voices[0].tables[mkNote].begin(), std::move(line));
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Events, ResolveEventTest,
    ::testing::Values(
        EventCase{"Constants", "3.14\r\n", StartupSetup(), 1, "3", "F4", 77, 0, 250, 127},
        EventCase{"Tables", "3.14\r\n", TablesOn(), 1, "3", "F4", 77, 27, 250, 255},
        EventCase{"NoNoteKeepsItsValues", "3.14\r\n", TablesOn(), 2, ".", "", -1, 0, 250, 127},
        // Each kind reads its own position: 3 . 1 4 CR LF, wrapping round.
        EventCase{"Offsets", "3.14\r\n", WithOffsets(TablesOn(), 3, 4, 6), 1, "3", "F4", 77, 42, 150, 127},
        EventCase{"OffsetsWrap", "3.14\r\n", WithOffsets(TablesOn(), 3, 4, 6), 4, "4", "G4", 79, 27, 250, 127},
        EventCase{"OffsetBeforeTheData", "3.14\r\n", WithOffsets(TablesOn(), 0, 1, 1), 1, "3", "F4", 77, 27, 250,
                  255},
        EventCase{"NotANoteNameStillSounds", "z", WithNoteLine(StartupSetup(), "z=zz"), 1, "z", "zz", -1, 0, 250,
                  127},
        EventCase{"OutsideTheData", "3", StartupSetup(), 0, "", "", -1, 0, 250, 127}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(NoteEvent, TimeTakenIsTheDurationOfANote) {
    NoteEvent e;
    e.duration = 300;
    EXPECT_EQ(e.TimeMs(), 0);  // no note
    e.noteText = "zz";
    EXPECT_EQ(e.TimeMs(), 300);
    e.duration = -5;
    EXPECT_EQ(e.TimeMs(), 0);
}

TEST(SymbolCell, ControlCharactersShowTheirCode) {
    EXPECT_EQ(SymbolCell("\r"), "{13}");
    EXPECT_EQ(SymbolCell("\t"), "{9}");
    EXPECT_EQ(SymbolCell("7"), "7");
    EXPECT_EQ(SymbolCell("\xE9"), "\xC3\xA9");  // é from Windows-1252
    EXPECT_EQ(SymbolCell(""), "");
}

TEST(Score, LastIsTheRangeEndOrTheDataEnd) {
    sonorix::Setup s = StartupSetup();
    s.voices[0].range.noteTo = 3;
    EXPECT_EQ(Score("0123456789", s.voices[0]).Last(), 3);
    s.voices[0].range.noteTo = 500;
    EXPECT_EQ(Score("0123456789", s.voices[0]).Last(), 10);
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

// A score asked kind by kind, as the window's lookups are: what Play hears
// when every table may change between two positions.
class AskedEachTime final : public SetupLookup {
public:
    explicit AskedEachTime(Score& score) : score_(score) {}
    std::int32_t DataSize() override { return score_.DataSize(); }
    MapResult Map(std::int64_t position, TMapKind kind) override { return score_.Map(position, kind); }
    VoiceTime Time() override { return score_.Time(); }
    bool Rows() override { return score_.Rows(); }

private:
    Score& score_;
};

struct CompiledCase {
    const char* name;
    std::string data;
    VoiceSetup voice;
    VoiceTime time;
    bool rows = false;
};

VoiceSetup Voice(std::array<std::vector<std::string>, 4> tables, bool switches, RunParameters range = {}) {
    VoiceSetup v = StartupSetup().voices[0];
    for (std::size_t k = 0; k < tables.size(); ++k)
        if (!tables[k].empty()) v.tables[k] = tables[k];
    v.useDurationTable = v.useInstrumentTable = v.useVolumeTable = switches;
    v.range = range;
    return v;
}

std::vector<CompiledCase> CompiledCases() {
    // Every byte once, control characters, CR, LF and the upper half included.
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    VoiceSetup noteValues = Voice({std::vector<std::string>{}, {"1=1/8", "2=3/16", "3=x", "4="}}, true);
    noteValues.noteValues = true;
    noteValues.durationNote = "1/2";
    VoiceSetup negative = Voice({std::vector<std::string>{}, {"1=-100", "2=0", "3=abc", "4=99999999999"}, {"1=200"},
                                 {"1=-3", "2=7x"}},
                                true);
    negative.durationConstant = -40;
    negative.instrumentConstant = -1;
    VoiceSetup cases = Voice({std::vector<std::string>{"a=C4", "A=D4", "\u00e9=E4", "\t=F4", " =zz", "b="}}, false);
    return {
        {"StartUp", "3.14159\r\n2653", StartupSetup().voices[0], {}},
        {"TablesOnEveryByte", everyByte, Voice({}, true, {1, 256, 7, 200, 300}), {}},
        {"SwitchesOffOffsetsBeforeTheData", everyByte, Voice({}, false, {1, 256, 0, -5, 1}), {}},
        {"NegativeAndUnreadable", "123456789", negative, {1.7, 0, false}},
        {"Tempo", "1234", Voice({std::vector<std::string>{}, {"1=333", "2=1"}}, true), {0.5, 96, false}},
        {"NoteValues", "12345", noteValues, {1.25, 120, true}},
        {"CaseAndCodePage", "aA\xe9\xc9\t b", cases, {}},
        {"RowsRest", "0 9\r5", StartupSetup().voices[0], {}, true},
        {"EmptyData", "", StartupSetup().voices[0], {}},
    };
}

class CompiledResolveTest : public ::testing::TestWithParam<CompiledCase> {};

// A score's own resolve, by byte from answers looked up once, must give
// what the same tables give when asked at each position, inside and
// outside the data.
TEST_P(CompiledResolveTest, GivesWhatAskingEachTimeGives) {
    const CompiledCase& c = GetParam();
    Score score(c.data, c.voice, c.time, c.rows);
    ASSERT_NE(score.Compiled(), nullptr);
    AskedEachTime asked(score);
    const auto size = static_cast<std::int64_t>(c.data.size());
    for (std::int64_t p = -2; p <= size + 3; ++p)
        EXPECT_EQ(score.Resolve(p), ResolveEvent(asked, score.Range(), p)) << "position " << p;
}

// A byte's shared event is the position's own but its position, wherever
// one is given; none is given where an offset or the data's edge could
// make the lookups read another byte.
TEST_P(CompiledResolveTest, AByteSharesItsEventWhereEveryLookupReadsIt) {
    const CompiledCase& c = GetParam();
    Score score(c.data, c.voice, c.time, c.rows);
    const CompiledVoice& compiled = *score.Compiled();
    const RunParameters& range = score.Range();
    const bool ownBytes = range.durationFrom == 1 && range.instrumentFrom == 1 && range.volumeFrom == 1;
    const auto size = static_cast<std::int64_t>(c.data.size());
    for (std::int64_t p = -2; p <= size + 3; ++p) {
        const NoteEvent* shared = compiled.OwnByteEvent(range, p);
        if (!ownBytes || p < 1 || p > size) {
            EXPECT_EQ(shared, nullptr) << "position " << p;
            continue;
        }
        ASSERT_NE(shared, nullptr) << "position " << p;
        NoteEvent e = *shared;
        e.position = p;
        EXPECT_EQ(e, ResolveEvent(score, range, p)) << "position " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, CompiledResolveTest, ::testing::ValuesIn(CompiledCases()),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sonorix
