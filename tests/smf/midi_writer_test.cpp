// SPDX-License-Identifier: GPL-3.0-or-later
#include "smf/midi_writer.h"

#include <functional>

#include <gtest/gtest.h>

#include "common/error.h"
#include "test_support.h"

namespace sonorix {
namespace {

using test::Bytes;
using test::PrintTo;
using test::FileContent;
using test::MidiFileBytes;
using test::TempFolder;

// Drives TMIDIWriter and compares the bytes it collects, or the file it saves, with bytes written
// out by hand. The tables go from single quantities to whole events to saved files, and each case
// gets a fresh writer. Later tests cover the limits: a fixed buffer that refuses bytes once full,
// a growing one, clearing, repeated saves, and saves that must fail without leaving anything in
// the folder. Failures are expected as Error, whose text names the file while its reason is kept
// apart.
std::string Written(const TMIDIWriter& w) {
    return std::string(reinterpret_cast<const char*>(w.Data()), w.DataLength());
}

struct VarLenCase {
    std::uint32_t value;
    std::string bytes;
};

// GoogleTest picks this overload up for the parameter, so a failing case is shown by its value in
// hex, such as 0x80, and not as a dump of the struct.
void PrintTo(const VarLenCase& c, std::ostream* os) { *os << "0x" << std::hex << c.value; }

class VarLenTest : public ::testing::TestWithParam<VarLenCase> {};

TEST_P(VarLenTest, AppendsShortestQuantity) {
    TMIDIWriter w;
    w.WriteVarLen(GetParam().value);
    EXPECT_EQ(Written(w), GetParam().bytes);
}

// Values sit on both sides of each change in length, since every byte carries seven bits and all
// but the last have the top bit set. 0x7F fits in one byte, while 0x80 is 1 * 128 + 0 and becomes
// 81 00. 0x0FFFFFFF fills all 28 bits of the four-byte form.
INSTANTIATE_TEST_SUITE_P(Table, VarLenTest,
                         ::testing::Values(VarLenCase{0, Bytes({0x00})},
                                           VarLenCase{0x40, Bytes({0x40})},
                                           VarLenCase{0x7F, Bytes({0x7F})},
                                           VarLenCase{0x80, Bytes({0x81, 0x00})},
                                           VarLenCase{0x2000, Bytes({0xC0, 0x00})},
                                           VarLenCase{0x3FFF, Bytes({0xFF, 0x7F})},
                                           VarLenCase{0x4000, Bytes({0x81, 0x80, 0x00})},
                                           VarLenCase{0x1FFFFF, Bytes({0xFF, 0xFF, 0x7F})},
                                           VarLenCase{0x200000, Bytes({0x81, 0x80, 0x80, 0x00})},
                                           VarLenCase{0x0FFFFFFF, Bytes({0xFF, 0xFF, 0xFF, 0x7F})}));

struct EventCase {
    const char* name;
    std::function<void(TMIDIWriter&)> write;
    std::string bytes;
};

// The writer's raw data is compared without saving, so no file or track header is in the expected
// bytes.
class EventBytesTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventBytesTest, AppendsEventWithoutRunningStatus) {
    TMIDIWriter w;
    GetParam().write(w);
    EXPECT_EQ(Written(w), GetParam().bytes);
}

// Events written without a delta argument start with 00. Delta 127 takes one byte and 128 takes
// two, 81 00. The two notes on one channel each repeat the 90, where running status would have
// dropped the second.
INSTANTIATE_TEST_SUITE_P(
    Table, EventBytesTest,
    ::testing::Values(
        EventCase{"Tempo", [](TMIDIWriter& w) { w.WriteTempo(0x08, 0x52, 0xAF); },
                  Bytes({0x00, 0xFF, 0x51, 0x03, 0x08, 0x52, 0xAF})},
        EventCase{"SequenceNumber", [](TMIDIWriter& w) { w.WriteSequenceNumber(1); },
                  Bytes({0x00, 0xFF, 0x00, 0x02, 0x00, 0x01})},
        EventCase{"ProgramChange", [](TMIDIWriter& w) { w.WriteProgramChange(0x35); },
                  Bytes({0x00, 0xC0, 0x35})},
        EventCase{"EndOfTrack", [](TMIDIWriter& w) { w.WriteEndOfTrack(); },
                  Bytes({0x00, 0xFF, 0x2F, 0x00})},
        EventCase{"NoteOnDelta0", [](TMIDIWriter& w) { w.WriteNoteOn(0x48, 0x7F, 0); },
                  Bytes({0x00, 0x90, 0x48, 0x7F})},
        EventCase{"NoteOffDelta127", [](TMIDIWriter& w) { w.WriteNoteOff(0x48, 0x40, 127); },
                  Bytes({0x7F, 0x80, 0x48, 0x40})},
        EventCase{"NoteOffDelta128", [](TMIDIWriter& w) { w.WriteNoteOff(0x48, 0x40, 128); },
                  Bytes({0x81, 0x00, 0x80, 0x48, 0x40})},
        EventCase{"TwoNotesKeepStatus",
                  [](TMIDIWriter& w) {
                      w.WriteNoteOn(0x3C, 0x64, 0);
                      w.WriteNoteOn(0x3E, 0x64, 0);
                  },
                  Bytes({0x00, 0x90, 0x3C, 0x64, 0x00, 0x90, 0x3E, 0x64})}),
    test::CaseName());

struct FileCase {
    const char* name;
    std::function<void(TMIDIWriter&)> write;
    std::string file;
};

class SavedFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(SavedFileTest, WritesHeaderTrackHeaderAndEvents) {
    TempFolder folder;
    TMIDIWriter w;
    GetParam().write(w);
    // ASSERT stops the test here if saving fails, as there would be no file worth comparing.
    ASSERT_NO_THROW(w.SaveToFile(folder / "out.mid"));
    EXPECT_EQ(FileContent(folder / "out.mid"), GetParam().file);
}

// The expected header is format 0, one track and division 0x78, or 120, for a default-built
// writer. The track length covers the events alone: in FixedEvents 7 + 6 + 4 = 17.
INSTANTIATE_TEST_SUITE_P(
    Table, SavedFileTest,
    ::testing::Values(
        FileCase{"EndOfTrackOnly", [](TMIDIWriter& w) { w.WriteEndOfTrack(); },
                 Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x78,  //
                        'M', 'T', 'r', 'k', 0, 0, 0, 4,                       //
                        0x00, 0xFF, 0x2F, 0x00})},
        FileCase{"FixedEvents",
                 [](TMIDIWriter& w) {
                     w.WriteTempo(0x08, 0x52, 0xAF);
                     w.WriteSequenceNumber(1);
                     w.WriteEndOfTrack();
                 },
                 Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x78,  //
                        'M', 'T', 'r', 'k', 0, 0, 0, 17,                      //
                        0x00, 0xFF, 0x51, 0x03, 0x08, 0x52, 0xAF,             //
                        0x00, 0xFF, 0x00, 0x02, 0x00, 0x01,                   //
                        0x00, 0xFF, 0x2F, 0x00})}),
    test::CaseName());

TEST(MidiWriter, FullBufferRefusesTheNextByte) {
    TMIDIWriter w;
    // The cast wraps at 256, so the buffer holds a repeating 00 to FF pattern that ends in FF,
    // since 102400 is a multiple of 256.
    for (std::uint32_t i = 0; i < 102400; ++i) w.WriteByte(static_cast<std::uint8_t>(i));
    EXPECT_EQ(w.DataLength(), 102400u);
    try {
        w.WriteByte(0x55);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Out of buffer (102400)!");
    }
    // The refused byte must change neither the length nor the last byte, which would read 0x55 had
    // it been overwritten.
    EXPECT_EQ(w.DataLength(), 102400u);
    EXPECT_EQ(w.Data()[102399], static_cast<std::uint8_t>(102399));
}

// An event that does not fit whole: the bytes that fit go in before the
// refusal, as they did byte by byte, whatever the event.
struct StraddleCase {
    const char* name;
    std::uint32_t room;  // bytes left when the event comes
    std::function<void(TMIDIWriter&)> write;
    std::string event;  // the event's bytes
};

class StraddleTest : public ::testing::TestWithParam<StraddleCase> {};

TEST_P(StraddleTest, FillsTheBufferThenRefuses) {
    const StraddleCase& c = GetParam();
    TMIDIWriter w;
    // Filler leaves exactly room bytes free. With room 3 that is 102397 bytes of 0x11, and the
    // event then has to cross the end.
    for (std::uint32_t i = 0; i < TMIDIWriter::kBufferBytes - c.room; ++i) w.WriteByte(0x11);
    try {
        c.write(w);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Out of buffer (102400)!");
    }
    // This must hold before the next line: substr throws if its start lies beyond the end of the
    // string.
    ASSERT_EQ(w.DataLength(), TMIDIWriter::kBufferBytes);
    // Only the tail after the filler is compared, with the first room bytes of the event. For room
    // 0 both sides are empty.
    EXPECT_EQ(Written(w).substr(TMIDIWriter::kBufferBytes - c.room), c.event.substr(0, c.room));
}

// The cuts fall in different places: inside a long delta, between status and data, just before the
// tempo value, after the first letter of a name, and before the first byte. NoteOnLongDelta passes
// channel 2, hence status 92.
INSTANTIATE_TEST_SUITE_P(
    Table, StraddleTest,
    ::testing::Values(
        StraddleCase{"NoteOnLongDelta", 3, [](TMIDIWriter& w) { w.WriteNoteOn(60, 100, 0x0FFFFFFF, 2); },
                     Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0x92, 60, 100})},
        StraddleCase{"NoteOffOneShort", 2, [](TMIDIWriter& w) { w.WriteNoteOff(61, 64, 0); },
                     Bytes({0x00, 0x80, 61, 64})},
        StraddleCase{"Tempo", 4, [](TMIDIWriter& w) { w.WriteTempo(1, 2, 3); },
                     Bytes({0x00, 0xFF, 0x51, 0x03, 1, 2, 3})},
        StraddleCase{"TrackName", 5, [](TMIDIWriter& w) { w.WriteTrackName("Voice 2"); },
                     Bytes({0x00, 0xFF, 0x03, 0x07, 'V', 'o', 'i', 'c', 'e', ' ', '2'})},
        StraddleCase{"EndOfTrack", 0, [](TMIDIWriter& w) { w.WriteEndOfTrack(5); }, Bytes({0x05, 0xFF, 0x2F, 0x00})}),
    test::CaseName());

// A growing track well past its first block keeps every byte in order, and
// a copy or a move holds the same bytes.
TEST(MidiWriter, GrowingTrackKeepsEveryByteThroughItsGrowth) {
    TMIDIWriter w(1000, TMIDIWriter::Capacity::Growing);
    std::string expected;
    for (std::uint32_t i = 0; i < 300000; ++i) {
        const auto note = static_cast<std::uint8_t>(i % 128);
        // The mix gives deltas of one, two and three bytes, so events differ in size and block
        // borders do not keep meeting the same part of an event. For example i = 1 takes one byte,
        // i = 128 takes two, and i = 5 gives 0x4004, which takes three.
        const std::uint32_t delta = i % 5 == 0 ? 0x3FFF + i : i % 200;
        w.WriteNoteOn(note, 100, delta, static_cast<std::uint8_t>(i % 16));
        // A separate small writer encodes the delta, so the expected bytes depend on WriteVarLen,
        // which has its own table above, but not on the growing storage.
        TMIDIWriter varLen;
        varLen.WriteVarLen(delta);
        expected += Written(varLen);
        expected += static_cast<char>(0x90 | (i % 16));
        expected += static_cast<char>(note);
        expected += static_cast<char>(100);
    }
    // Guards the test itself: each event has at least 4 bytes, so 300000 of them give 1200000 or
    // more, far past the fixed buffer's 102400.
    ASSERT_GT(expected.size(), 1000000u);
    // A growing writer reports the largest 32-bit value as its size, not what it currently holds.
    EXPECT_EQ(w.BufferSize(), 0xFFFFFFFFu);
    EXPECT_EQ(Written(w), expected);
    // The copy is made while the source is still intact. After the move below, w is not read
    // again.
    const TMIDIWriter copy = w;
    EXPECT_EQ(Written(copy), expected);
    const TMIDIWriter moved = std::move(w);
    EXPECT_EQ(Written(moved), expected);
}

TEST(MidiWriter, ClearStartsAFreshTrack) {
    TempFolder folder;
    TMIDIWriter w;
    w.WriteProgramChange(5);
    // The program change before this must not reach the file, and the writer must be usable again
    // without being rebuilt.
    w.Clear();
    w.WriteEndOfTrack();
    ASSERT_NO_THROW(w.SaveToFile(folder / "a.mid"));
    EXPECT_EQ(FileContent(folder / "a.mid"), MidiFileBytes(Bytes({0x00, 0xFF, 0x2F, 0x00})));
}

TEST(MidiWriter, SavingTwiceWritesTheSameContent) {
    TempFolder folder;
    TMIDIWriter w;
    w.WriteProgramChange(5);
    w.WriteEndOfTrack();
    ASSERT_NO_THROW(w.SaveToFile(folder / "a.mid"));
    // The second save would differ if the first one consumed the collected bytes or left its
    // headers among them.
    ASSERT_NO_THROW(w.SaveToFile(folder / "b.mid"));
    EXPECT_EQ(FileContent(folder / "a.mid"), FileContent(folder / "b.mid"));
}

TEST(MidiWriter, NothingToWriteCreatesNoFile) {
    TempFolder folder;
    TMIDIWriter w;
    EXPECT_THROW(w.SaveToFile(folder / "empty.mid"), Error);
    // A real byte to point at, so that in the zero-length call the length alone is the reason for
    // refusing.
    const std::uint8_t byte = 0;
    EXPECT_THROW(TMIDIWriter::WriteMidiFile(folder / "null.mid", nullptr, 5), Error);
    EXPECT_THROW(TMIDIWriter::WriteMidiFile(folder / "zero.mid", &byte, 0), Error);
    // An empty folder also rules out a leftover temporary file, not just the three target names.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// What a caller shows: the file and why, for each way a save fails.
TEST(MidiWriter, AFailedSaveNamesTheFileAndTheReason) {
    TempFolder folder;
    TMIDIWriter empty;
    TMIDIWriter one;
    one.WriteEndOfTrack();
    // The lambdas hold references to the folder and the writers, which outlive the loop that runs
    // them. Both a single track and a list of tracks are tried against a missing folder, so the
    // two ways of saving have to report alike.
    const struct {
        const char* name;
        std::function<void()> save;
        std::filesystem::path file;
        std::string reason;
    } cases[] = {
        {"nothing collected", [&] { empty.SaveToFile(folder / "empty.mid"); }, folder / "empty.mid", "nothing to write"},
        {"no track", [&] { TMIDIWriter::WriteMidiFile(folder / "none.mid", {}, 120); }, folder / "none.mid",
         "nothing to write"},
        {"missing folder", [&] { one.SaveToFile(folder / "missing" / "out.mid"); }, folder / "missing" / "out.mid",
         "No such file or directory"},
        {"format 1, missing folder", [&] { TMIDIWriter::WriteMidiFile(folder / "missing" / "two.mid", {&one, &one}, 120); },
         folder / "missing" / "two.mid", "No such file or directory"},
    };
    for (const auto& c : cases) {
        try {
            c.save();
            // ADD_FAILURE does not return, unlike FAIL, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": saved";
        } catch (const Error& e) {
            // The right side is a std::string, so this compares text and not pointers. The cause
            // is absent from what() and has to be read from reason().
            EXPECT_EQ(e.what(), "Cannot write \"" + c.file.string() + "\"") << c.name;
            EXPECT_EQ(e.reason(), c.reason) << c.name;
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(MidiWriter, MissingFolderFailsAndCreatesNothing) {
    TempFolder folder;
    TMIDIWriter w;
    w.WriteEndOfTrack();
    // The missing parent folder must not be created on the way, which the check for an empty
    // folder below would reveal.
    EXPECT_THROW(w.SaveToFile(folder / "missing" / "out.mid"), Error);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace sonorix
