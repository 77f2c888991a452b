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
