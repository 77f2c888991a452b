// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/live_play.h"

#include <sstream>

#include <gtest/gtest.h>

#include "common/error.h"
#include "midi/recording_midi.h"
#include "score/voices.h"
#include "smf/export.h"
#include "smf/midi_file.h"

namespace sonorix::cli {
namespace {

// Two voices of short notes, so a live play takes a fraction of a second.
sonorix::Setup ShortNotes() {
    sonorix::Setup setup = StartupSetup();
    setup.voices.push_back(AddedVoice(1));
    for (VoiceSetup& v : setup.voices) {
        v.durationConstant = 3;
        v.range.noteFrom = 1;
        v.range.noteTo = 20;
    }
    setup.voices[1].delayMs = 4;
    setup.voices[1].pan = 30;
    return setup;
}

const std::string kData = "3.14159265358979323846264338327950288419716939937510\r\n";

// The channel messages of a heard MIDI export of the setup, in file order
// of their sounding (format 1 tracks merged by tick).
std::vector<std::uint32_t> HeardMessages(const sonorix::Setup& setup) {
    VoiceScores voices(kData, setup, std::nullopt);
    const VoiceExport exported = ExportVoicesHeard(voices);
    std::vector<std::pair<std::uint64_t, std::uint32_t>> timed;
    for (std::size_t t = 0; t < exported.tracks.size(); ++t) {
        const TMIDIWriter& w = exported.tracks[t];
        std::string bytes = "MThd";
        bytes += std::string("\0\0\0\6\0\0\0\1", 8) + static_cast<char>(w.Division() >> 8) + static_cast<char>(w.Division() & 0xFF);
        bytes += "MTrk";
        const std::uint32_t n = w.DataLength();
        for (int s = 24; s >= 0; s -= 8) bytes += static_cast<char>(n >> s);
        bytes.append(reinterpret_cast<const char*>(w.Data()), n);
        TMidiFile file;
        file.LoadFromBytes(bytes);
        file.ForEachEvent([&](const MidiFileEvent& e) {
            if (e.status >= 0x80 && e.status < 0xF0)
                timed.emplace_back(e.tick, MidiMessage(e.status, e.data[0], e.dataLength > 1 ? e.data[1] : 0));
        });
    }
    std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::uint32_t> words;
    for (const auto& [tick, word] : timed) words.push_back(word);
    return words;
}

std::vector<std::uint32_t> NotesOnly(const std::vector<std::uint32_t>& words) {
    std::vector<std::uint32_t> notes;
    for (const std::uint32_t w : words)
        if ((w & 0xE0) == 0x80) notes.push_back(w);
    return notes;
}

TEST(LivePlay, SendsTheNotesOfTheHeardMidi) {
    const sonorix::Setup setup = ShortNotes();
    FakeMidiOutSystem system({{"Recorder"}});
    VoiceScores voices(kData, setup, std::nullopt);
    std::atomic<bool> stop{false};
    std::ostringstream err;
    const std::int64_t notes = PlayLive(system, 0, setup, voices, [&stop] { return stop.load(); }, err, false);
    EXPECT_EQ(err.str(), "");
    const std::vector<std::uint32_t> heard = HeardMessages(setup);
    // Both voices' notes, each off after its on; a file's merge of two
    // voices at one tick may order them otherwise than a run sends them.
    std::vector<std::uint32_t> sent = NotesOnly(system.Messages()), wanted = NotesOnly(heard);
    EXPECT_EQ(notes * 2, static_cast<std::int64_t>(wanted.size()));
    std::sort(sent.begin(), sent.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(sent, wanted);
    // And every note of a channel in the order the file has them.
    for (const std::uint32_t channel : {0u, 1u}) {
        std::vector<std::uint32_t> a, b;
        for (const std::uint32_t w : NotesOnly(system.Messages()))
            if ((w & 0x0F) == channel) a.push_back(w);
        for (const std::uint32_t w : NotesOnly(heard))
            if ((w & 0x0F) == channel) b.push_back(w);
        EXPECT_EQ(a, b) << "channel " << channel + 1;
    }
}

TEST(LivePlay, AStopEndsWithEveryNoteOff) {
    sonorix::Setup setup = ShortNotes();
    for (VoiceSetup& v : setup.voices) v.durationConstant = 60000;  // would take twenty minutes
    FakeMidiOutSystem system({{"Recorder"}});
    VoiceScores voices(kData, setup, std::nullopt);
    const std::atomic<bool> stop{true};
    std::ostringstream err;
    PlayLive(system, 0, setup, voices, [&stop] { return stop.load(); }, err, false);
    std::map<std::uint32_t, int> sounding;
    for (const std::uint32_t w : NotesOnly(system.Messages()))
        sounding[w & 0xFF0F] += (w & 0xF0) == 0x90 ? 1 : -1;
    EXPECT_FALSE(sounding.empty()) << "the first note sounds before the stop is seen";
    for (const auto& [note, count] : sounding) EXPECT_EQ(count, 0) << std::hex << note;
    // And the channels are told so, for notes a device still holds.
    const auto words = system.Messages();
    EXPECT_NE(std::find(words.begin(), words.end(), MidiMessage(0xB0, 123, 0)), words.end());
}

TEST(LivePlay, PortsAreChosenByNumberOrPartOfTheirName) {
    FakeMidiOutSystem system({{"Sonorix GM Synth"}, {"Broken", true}, {"USB MIDI Out"}});
    struct Case {
        std::optional<std::string> port;
        std::int32_t device;  // -1: none
    };
    const Case cases[] = {{std::nullopt, 0}, {"2", 2}, {"0", 0}, {"usb", 2}, {"GM synth", 0},
                          {"1", -1},        {"9", -1}, {"Broken", -1}, {"out", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port.value_or("none"));
        if (c.device >= 0) {
            EXPECT_EQ(ChoosePort(system, c.port), c.device);
        } else {
            try {
                ChoosePort(system, c.port);
                ADD_FAILURE() << "no device is chosen";
            } catch (const Error& e) {
                EXPECT_NE(std::string(e.reason()).find("2: USB MIDI Out"), std::string::npos) << e.reason();
            }
        }
    }
}

// "jack" and "alsa" are Sonorix's own ports, never a device that has the word.
TEST(LivePlay, JackAndAlsaAreSonorixsOwnPorts) {
    FakeMidiOutSystem system({{"Sonorix GM Synth"}, {"Jack of all trades"}, {"Sonorix MIDI out (JACK)"}});
    EXPECT_EQ(ChoosePort(system, "jack"), 2);
    EXPECT_EQ(ChoosePort(system, "JACK"), 2);
    EXPECT_EQ(ChoosePort(system, "trades"), 1);
    try {
        ChoosePort(system, "alsa");
        ADD_FAILURE() << "there is no ALSA port of our own";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Sonorix's own ALSA port cannot work");
    }
}

}  // namespace
}  // namespace sonorix::cli
