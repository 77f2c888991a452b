// SPDX-License-Identifier: GPL-3.0-or-later
#include "smf/midi_file.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/error.h"
#include "common/path_text.h"
#include "test_support.h"

namespace sonorix {
namespace {

using test::Bytes;
using test::PrintTo;
using test::EventTexts;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds Standard MIDI Files byte by byte, loads them through TMidiFile and compares what comes
// back with hand-worked results. Small builders nest: a body is wrapped into a chunk, a header
// goes in front, and one rich file serves both as the good example and as raw material for damaged
// ones. Each decoded event is compared as text of the form track@tick, then status and data.
// Malformed input has to end in an Error with a fitting message, and the closing sweeps accept
// either a load that can be walked or an Error, nothing else.
std::string BigEndian32(std::size_t n) {
    return Bytes({static_cast<int>((n >> 24) & 0xFF), static_cast<int>((n >> 16) & 0xFF),
                  static_cast<int>((n >> 8) & 0xFF), static_cast<int>(n & 0xFF)});
}

// The length field is taken from the body, so it is right by construction. Cases that need a wrong
// length spell the bytes out instead of calling this.
std::string Chunk(const std::string& id, const std::string& body) { return id + BigEndian32(body.size()) + body; }

// Each field is split into two bytes, high byte first, which gives the six-byte body. Division is
// passed as a plain positive int, so an SMPTE value such as 0xE728 splits into E7 and 28.
std::string Header(int format, int tracks, int division) {
    return Chunk("MThd", Bytes({format >> 8, format & 0xFF, tracks >> 8, tracks & 0xFF, division >> 8,
                                division & 0xFF}));
}

std::string OneTrack(const std::string& body) { return Header(0, 1, 96) + Chunk("MTrk", body); }

const std::string kEndOfTrack = Bytes({0x00, 0xFF, 0x2F, 0x00});

// Format 1 with an unknown chunk, two tempos, running status, both kinds of
// sysex and garbage after an end of track.
std::string RichFile() {
    // The second tempo has delta 83 60, which is 3 * 128 + 96 = 480 ticks. The F4 00 after the end
    // of track still counts in the chunk length, so a reader has to stop at the end-of-track event
    // yet find the next chunk by length.
    const std::string tempoTrack =
        Bytes({0x00, 0xFF, 0x03, 0x04, 'T', 'e', 'm', 'p',  // track name
               0x00, 0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0,    // 600000 us: 100 bpm
               0x83, 0x60, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}) +
        kEndOfTrack + Bytes({0xF4, 0x00});
    // Deltas add up to the ticks expected later: 0x60 gives 96, 0x10 gives 112, 81 00 adds 128 for
    // 240, and 05 gives 245. The last event omits its status and must reuse D0, which takes one
    // data byte where 90 takes two.
    const std::string noteTrack = Bytes({0x00, 0xC0, 0x05,                    //
                                         0x00, 0x90, 0x3C, 0x64,              //
                                         0x60, 0x3E, 0x64,                    // running status
                                         0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7,  //
                                         0x10, 0xF7, 0x02, 0xF3, 0x01,        //
                                         0x81, 0x00, 0x80, 0x3C, 0x00,        //
                                         0x00, 0xE0, 0x00, 0x40,              //
                                         0x00, 0xD0, 0x30,                    //
                                         0x05, 0x31}) +                       // running status, one data byte
                                  kEndOfTrack;
    // The unknown chunk stands between header and tracks, so it must be skipped by its length
    // without counting as one of the two declared tracks.
    return Header(1, 2, 480) + Chunk("XFIH", "abc") + Chunk("MTrk", tempoTrack) + Chunk("MTrk", noteTrack);
}

TEST(MidiFile, ReadsEveryEventOfEveryTrack) {
    TMidiFile file;
    file.LoadFromBytes(RichFile());
    EXPECT_EQ(file.Format(), 1);
    EXPECT_EQ(file.TrackCount(), 2);
    EXPECT_EQ(file.TicksPerQuarterNote(), 480);
    EXPECT_EQ(file.SmpteFramesPerSecond(), 0);
    // The file also holds a later tempo of 500000 us, or 120 bpm, so 100 shows that the first one
    // is reported.
    EXPECT_DOUBLE_EQ(file.Tempo(), 100.0);
    EXPECT_TRUE(file.FileName().empty());
    // Ticks are absolute within a track and restart at 0 for track 1. Running status is expanded,
    // so 3E 64 comes back as 90 3E 64, and nothing of the unknown chunk or the trailing garbage
    // appears.
    EXPECT_THAT(EventTexts(file),
                ElementsAre("0@0 FF [03] : 54 65 6D 70", "0@0 FF [51] : 09 27 C0", "0@480 FF [51] : 07 A1 20",
                            "0@480 FF [2F] :", "1@0 C0 05", "1@0 90 3C 64", "1@96 90 3E 64",
                            "1@96 F0 : 7E 7F F7", "1@112 F7 : F3 01", "1@240 80 3C 00", "1@240 E0 00 40",
                            "1@240 D0 30", "1@245 D0 31", "1@245 FF [2F] :"));
}

TEST(MidiFile, TempoDefaultsTo120) {
    TMidiFile file;
    file.LoadFromBytes(OneTrack(Bytes({0x00, 0x90, 0x3C, 0x40}) + kEndOfTrack));
    EXPECT_DOUBLE_EQ(file.Tempo(), 120.0);
    EXPECT_EQ(file.TicksPerQuarterNote(), 96);
}

TEST(MidiFile, TrackWithoutEndOfTrackIsRead) {
    TMidiFile file;
    // The track simply stops at the end of its chunk. Its second note relies on running status and
    // keeps velocity 0 as a 90 event, not turned into a note off.
    file.LoadFromBytes(OneTrack(Bytes({0x00, 0x90, 0x3C, 0x40, 0x10, 0x3C, 0x00})));
    EXPECT_THAT(EventTexts(file), ElementsAre("0@0 90 3C 40", "0@16 90 3C 00"));
}

TEST(MidiFile, SmpteDivisionIsReportedAsFramesAndTicks) {
    TMidiFile file;
    // The high byte E7 is -25 as a signed byte, meaning 25 frames per second, and the low byte
    // 0x28 is 40 ticks per frame. Quarter-note ticks have no meaning here and read as 0.
    file.LoadFromBytes(Header(0, 1, 0xE728) + Chunk("MTrk", kEndOfTrack));
    EXPECT_EQ(file.TicksPerQuarterNote(), 0);
    EXPECT_EQ(file.SmpteFramesPerSecond(), 25);
    EXPECT_EQ(file.TicksPerFrame(), 40);
}

TEST(MidiFile, LoadsFromFileAndNamesIt) {
    test::TempFolder folder;
    // The non-ASCII character makes the name pass through the path-to-text conversion, which plain
    // ASCII would not exercise.
    const auto path = folder.path() / std::filesystem::path(u8"chanson n°1.mid");
    ASSERT_NO_THROW(WriteFileAtomically(path, RichFile()));
    TMidiFile file;
    file.LoadFromFile(path);
    EXPECT_EQ(file.FileName(), PathText(path));
    EXPECT_EQ(file.TrackCount(), 2);
    EXPECT_THROW(file.LoadFromFile(folder / "missing.mid"), Error);
}

TEST(MidiFile, FailedLoadKeepsThePreviousFile) {
    TMidiFile file;
    file.LoadFromBytes(RichFile());
    // Four bytes are enough for the chunk id but not for its length, so loading fails. The 14
    // events of the earlier load must still be there.
    EXPECT_THROW(file.LoadFromBytes("MThd"), Error);
    EXPECT_EQ(file.TrackCount(), 2);
    EXPECT_EQ(EventTexts(file).size(), 14u);
}

struct MalformedCase {
    const char* name;
    std::string bytes;
    const char* message;
};

class MalformedFileTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFileTest, RaisesAReadableError) {
    TMidiFile file;
    try {
        file.LoadFromBytes(GetParam().bytes);
        // Reached only when the load did not throw. FAIL records the failure and returns, so it
        // cannot be mistaken for the Error caught below.
        FAIL() << "loaded";
    } catch (const Error& e) {
        // A substring match leaves room for surrounding text such as the track number.
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// Each row breaks one rule, roughly in reading order: header, chunk lengths, track count, then
// events. Track numbers in messages start at 1. RunningStatusAfterMeta shows that a meta event
// cancels running status: 3E 64 would be a valid note right after the 90 event, but not after FF
// 01 00.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedFileTest,
    ::testing::Values(
        MalformedCase{"Empty", "", "Not a MIDI file"},
        MalformedCase{"Riff", "RIFF\x10\0\0\0RMID", "Not a MIDI file"},
        MalformedCase{"HeaderCutInLength", Bytes({'M', 'T', 'h', 'd', 0, 0}), "the header ends early"},
        MalformedCase{"HeaderCutInFields", Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}),
                      "header chunk length 6 runs past the end"},
        MalformedCase{"HeaderTooShort", Chunk("MThd", Bytes({0, 0, 0, 1})) + Chunk("MTrk", kEndOfTrack),
                      "header chunk of 4 bytes"},
        MalformedCase{"Format3", Header(3, 1, 96) + Chunk("MTrk", kEndOfTrack), "Unsupported MIDI file format 3"},
        MalformedCase{"NoTracks", Header(1, 0, 96), "no tracks"},
        MalformedCase{"Format0WithTwoTracks", Header(0, 2, 96) + Chunk("MTrk", kEndOfTrack) + Chunk("MTrk", kEndOfTrack),
                      "format 0 with 2 tracks"},
        MalformedCase{"DivisionZero", Header(0, 1, 0) + Chunk("MTrk", kEndOfTrack), "division 0"},
        MalformedCase{"SmpteRate", Header(0, 1, 0xE928) + Chunk("MTrk", kEndOfTrack),
                      "SMPTE division with 23 frames per second"},
        MalformedCase{"TrackLengthPastEnd", Header(0, 1, 96) + "MTrk" + BigEndian32(100) + kEndOfTrack,
                      "chunk length 100 runs past the end"},
        MalformedCase{"MissingTrack", Header(1, 2, 96) + Chunk("MTrk", kEndOfTrack), "1 of 2 tracks found"},
        MalformedCase{"OnlyUnknownChunks", Header(0, 1, 96) + Chunk("XYZW", "data"), "0 of 1 tracks found"},
        MalformedCase{"DeltaTooLong", OneTrack(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00}) + kEndOfTrack),
                      "track 1: delta time longer than 4 bytes"},
        MalformedCase{"MetaLengthTooLong", OneTrack(Bytes({0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F})),
                      "meta length longer than 4 bytes"},
        MalformedCase{"RunningStatusFirst", OneTrack(Bytes({0x00, 0x3C, 0x64}) + kEndOfTrack),
                      "running status without a prior status"},
        MalformedCase{"RunningStatusAfterMeta",
                      OneTrack(Bytes({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x3E, 0x64})),
                      "running status without a prior status"},
        MalformedCase{"MetaPastEnd", OneTrack(Bytes({0x00, 0xFF, 0x01, 0x10, 'a'})),
                      "meta event length 16 runs past the end"},
        MalformedCase{"SysexPastEnd", OneTrack(Bytes({0x00, 0xF0, 0x05, 0x01})), "sysex event length 5 runs past the end"},
        MalformedCase{"EventCut", OneTrack(Bytes({0x00, 0x90, 0x3C})), "ends inside an event"},
        MalformedCase{"DeltaCut", OneTrack(Bytes({0x81})), "ends inside an event"},
        MalformedCase{"DataByteAbove127", OneTrack(Bytes({0x00, 0x90, 0x3C, 0x80}) + kEndOfTrack),
                      "data byte above 127"},
        MalformedCase{"SystemMessage", OneTrack(Bytes({0x00, 0xF4}) + kEndOfTrack),
                      "unexpected status byte 0xF4"},
        MalformedCase{"SecondTrackBroken",
                      Header(1, 2, 96) + Chunk("MTrk", kEndOfTrack) + Chunk("MTrk", Bytes({0x00, 0x3C})),
                      "track 2: running status"}),
    test::CaseName());

// Loading either succeeds or raises Error; a loaded file can always be walked.
void ExpectLoadsOrRaises(const std::string& bytes) {
    TMidiFile file;
    try {
        file.LoadFromBytes(bytes);
    } catch (const Error&) {
        // A rejected file leaves nothing to walk. Any other exception type is not caught here and
        // fails the calling test.
        return;
    }
    EXPECT_NO_THROW(EventTexts(file));
}

TEST(MidiFile, EveryTruncationLoadsOrRaises) {
    const std::string whole = RichFile();
    // The bound is inclusive, so both the empty string and the complete file are tried.
    for (std::size_t n = 0; n <= whole.size(); ++n) ExpectLoadsOrRaises(whole.substr(0, n));
}

TEST(MidiFile, EveryChangedByteLoadsOrRaises) {
    const std::string whole = RichFile();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // The values sit on the borders a parser branches at: zero, the largest data byte 7F, the
        // smallest status byte 80, sysex F0 and meta FF.
        for (int value : {0x00, 0x01, 0x7F, 0x80, 0xF0, 0xFF}) {
            // A fresh copy each time keeps the damage to a single byte.
            std::string changed = whole;
            changed[i] = static_cast<char>(value);
            ExpectLoadsOrRaises(changed);
        }
    }
}

}  // namespace
}  // namespace sonorix
