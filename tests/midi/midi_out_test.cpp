// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/midi_out.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "midi/recording_midi.h"

namespace sonorix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint32_t kFull = 0xFFFFFFFFu;

// Names each instance of a table after its case.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

struct MessageCase {
    std::int32_t status, data1, data2;
    std::uint32_t word;
};
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.word; }


class MidiMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MidiMessageTest, PacksStatusAndDataBytes) {
    const MessageCase& c = GetParam();
    EXPECT_EQ(MidiMessage(c.status, c.data1, c.data2), c.word);
}

INSTANTIATE_TEST_SUITE_P(
    Words, MidiMessageTest,
    ::testing::Values(MessageCase{0xC0, 5, 0, 1472u},          // program change 5
                      MessageCase{0x90, 60, 100, 6569104u},    // 0x90 0x3C 0x64
                      MessageCase{0x80, 60, 100, 6569088u},    // its note off
                      MessageCase{0x90, 316, 0, 0x90u + 316u * 256u},  // no masking
                      MessageCase{0xC0, 0, 0, 0xC0u}));

// What one send call puts on the wire: nothing for a value that must not
// leave the program.
struct SendCase {
    const char* name;
    std::function<void(MidiOut&)> send;
    std::vector<std::uint32_t> words;
};
void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }


class MidiSendTest : public ::testing::TestWithParam<SendCase> {};

TEST_P(MidiSendTest, SendsTheWordOrNothing) {
    FakeMidiOutSystem system({{"Synth"}});
    MidiOut midi(system);
    midi.MidiOpenDevice(0);
    GetParam().send(midi);
    EXPECT_EQ(system.Messages(), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    ByteRule, MidiSendTest,
    ::testing::Values(
        SendCase{"ProgramChange5", [](MidiOut& m) { m.MidiProgramChange(5); }, {1472u}},
        SendCase{"Program127", [](MidiOut& m) { m.MidiProgramChange(127); }, {0x7FC0u}},
        SendCase{"Program128NotSent", [](MidiOut& m) { m.MidiProgramChange(128); }, {}},
        SendCase{"Program200NotSent", [](MidiOut& m) { m.MidiProgramChange(200); }, {}},
        SendCase{"NoteOn", [](MidiOut& m) { m.MidiNoteOn(60, 100); }, {6569104u}},
        SendCase{"NoteOff", [](MidiOut& m) { m.MidiNoteOff(60, 100); }, {6569088u}},
        SendCase{"Note316IsNote60", [](MidiOut& m) { m.MidiNoteOn(316, 100); }, {6569104u}},
        SendCase{"Velocity255Is127", [](MidiOut& m) { m.MidiNoteOn(60, 255); }, {0x7F3C90u}},
        SendCase{"Velocity128Is127", [](MidiOut& m) { m.MidiNoteOff(60, 128); }, {0x7F3C80u}},
        SendCase{"NoteMinus1NotSent", [](MidiOut& m) { m.MidiNoteOn(-1, 100); }, {}},
        SendCase{"Note255NotSent", [](MidiOut& m) { m.MidiNoteOff(255, 100); }, {}},
        SendCase{"Note128NotSent", [](MidiOut& m) { m.MidiNoteOn(128, 100); }, {}}),
    CaseName<SendCase>);

struct CaptionCase {
    const char* caption;
    std::int32_t id;
};
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << '"' << c.caption << '"'; }


class DeviceIdTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(DeviceIdTest, IsTheNumberTheCaptionBeginsWith) {
    EXPECT_EQ(DeviceIdFromCaption(GetParam().caption), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Captions, DeviceIdTest,
                         ::testing::Values(CaptionCase{"0: Synth", 0}, CaptionCase{"2: Port", 2},
                                           CaptionCase{"17: 5 Pin", 17}, CaptionCase{"", -1},
                                           CaptionCase{"Synth", -1}, CaptionCase{": x", -1}));

TEST(MidiOutTest, UnreadableDeviceLeavesAGapAndTheCaptionGivesTheId) {
    FakeMidiOutSystem system({{"Alpha"}, {"Beta", true}, {"Gamma"}});
    MidiOut midi(system);
    std::vector<std::string> captions;
    midi.GetMidiOutDevices(&captions);
    ASSERT_THAT(captions, ElementsAre("0: Alpha", "2: Gamma"));

    midi.MidiOpenDevice(DeviceIdFromCaption(captions[1]));
    EXPECT_EQ(midi.ProductName(), "Gamma");
    ASSERT_EQ(system.Records().size(), 2u);
    EXPECT_EQ(system.Records()[0].kind, MidiRecord::rkOpen);
    EXPECT_EQ(system.Records()[0].device, 2);
    EXPECT_EQ(system.Records()[1].kind, MidiRecord::rkVolume);
    EXPECT_EQ(system.Records()[1].value, kFull);
}

TEST(MidiOutTest, ProductNameOfThirtyTwoBytesWithoutNulIsWhole) {
    const std::string name(32, 'N');
    FakeMidiOutSystem system({{name}});
    MidiOut midi(system);
    std::vector<std::string> captions;
    midi.GetMidiOutDevices(&captions);
    EXPECT_THAT(captions, ElementsAre("0: " + name));
    midi.MidiOpenDevice(0);
    EXPECT_EQ(midi.ProductName(), name);
}

TEST(MidiOutTest, NoDevicesTriesTheDefaultDevice) {
    FakeMidiOutSystem system({});
    MidiOut midi(system);
    std::vector<std::string> captions;
    midi.GetMidiOutDevices(&captions);
    midi.GetMidiOutDevices(nullptr);
    EXPECT_THAT(captions, IsEmpty());

    midi.MidiOpenDevice(DeviceIdFromCaption(""));  // nothing selected
    midi.MidiNoteOn(60, 100);
    EXPECT_EQ(midi.MidiSetVolume(kFull), MidiResult::invalidHandle);
    EXPECT_EQ(midi.ProductName(), "");
    ASSERT_EQ(system.Records().size(), 1u);
    EXPECT_EQ(system.Records()[0].kind, MidiRecord::rkOpen);
    EXPECT_EQ(system.Records()[0].device, -1);
}

TEST(MidiOutTest, FailedCapsKeepTheNameReadLast) {
    FakeMidiOutSystem system({{"Alpha"}, {"Beta", true}});
    MidiOut midi(system);
    midi.MidiOpenDevice(0);
    midi.MidiOpenDevice(1);
    EXPECT_EQ(midi.ProductName(), "Alpha");
    midi.MidiProgramChange(5);
    EXPECT_EQ(system.Records().back().device, 1);  // device 1 is open all the same
}

TEST(MidiOutTest, OpeningClosesTheOpenDeviceAndCloseHappensOnce) {
    FakeMidiOutSystem system({{"Alpha"}, {"Beta"}});
    MidiOut midi(system);
    midi.MidiOpenDevice(0);
    midi.MidiOpenDevice(1);
    midi.MidiCloseDevice();
    midi.MidiCloseDevice();
    midi.MidiNoteOn(60, 100);  // nothing open: no effect

    std::vector<std::pair<MidiRecord::Kind, std::int32_t>> seen;
    for (const MidiRecord& r : system.Records()) seen.emplace_back(r.kind, r.device);
    EXPECT_THAT(seen, ElementsAre(std::pair{MidiRecord::rkOpen, 0}, std::pair{MidiRecord::rkVolume, 0},
                                  std::pair{MidiRecord::rkClose, 0}, std::pair{MidiRecord::rkOpen, 1},
                                  std::pair{MidiRecord::rkVolume, 1},
                                  std::pair{MidiRecord::rkClose, 1}));
}

}  // namespace
}  // namespace sonorix
