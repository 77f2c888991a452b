// SPDX-License-Identifier: GPL-3.0-or-later
// The written scores read back by programs of their own: MuseScore 3 plays
// the MusicXML as MIDI, LilyPond engraves the .ly. A machine without them
// skips these tests and says why.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "notation/notation.h"
#include "notation/score_export.h"
#include "score/setup.h"
#include "score/voices.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs `command` in a shell, its output into `log`; true when it exits 0.
// The timeout keeps a hung reader from holding the suite.
bool RunShell(const std::string& command, const fs::path& log) {
    const int status = std::system(("timeout 120 " + command + " >'" + log.string() + "' 2>&1").c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string PiText() {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(fs::path(SONORIX_BUILD_DIR) / "bin" / "pi.dat", text));
    return text;
}

std::uint32_t Big(const std::string& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | static_cast<unsigned char>(b.at(at + static_cast<std::size_t>(i)));
    return v;
}

// The keys of every note-on of a Standard MIDI File, track by track, each
// track in its order.
std::vector<std::vector<int>> NoteOns(const std::string& smf) {
    std::vector<std::vector<int>> tracks;
    std::size_t at = 8 + Big(smf, 4, 4);
    while (at + 8 <= smf.size()) {
        const std::size_t end = at + 8 + Big(smf, at + 4, 4);
        const bool track = smf.compare(at, 4, "MTrk") == 0;
        at += 8;
        std::vector<int> keys;
        unsigned char status = 0;
        while (track && at < end) {
            while (static_cast<unsigned char>(smf.at(at++)) & 0x80) {
            }
            unsigned char byte = static_cast<unsigned char>(smf.at(at));
            if (byte & 0x80) {
                status = byte;
                ++at;
            }
            if (status == 0xFF || status == 0xF0 || status == 0xF7) {
                if (status == 0xFF) ++at;
                std::uint32_t length = 0;
                do {
                    byte = static_cast<unsigned char>(smf.at(at++));
                    length = length << 7 | (byte & 0x7F);
                } while (byte & 0x80);
                at += length;
                status = 0;
                continue;
            }
            const int kind = status & 0xF0;
            const int data = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            if (kind == 0x90 && static_cast<unsigned char>(smf.at(at + 1)) > 0)
                keys.push_back(static_cast<unsigned char>(smf.at(at)));
            at += static_cast<std::size_t>(data);
        }
        if (track && !keys.empty()) tracks.push_back(keys);
        at = end;
    }
    return tracks;
}

// The keys Play sounds, voice by voice.
std::vector<std::vector<int>> PlayedKeys(VoiceScores& voices) {
    std::vector<std::vector<int>> keys(voices.Count());
    VoiceMerge merge(voices);
    VoiceEvent e;
    while (merge.Next(e))
        if (e.event.HasNote() && e.event.note >= 0) keys[e.voice].push_back(e.event.note);
    return keys;
}

// Two voices a second apart, the second on a grand staff, and drums on
// channel 10 (General MIDI's keys 35..81).
Setup Canon() {
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].range.noteTo = 64;
    VoiceSetup second = setup.voices[0];
    second.delayMs = 1000;
    second.channel = 2;
    second.tables[mkNote] = {"0=C1", "1=G1", "2=C2", "3=G#2", "4=C3", "5=G3", "6=C4", "7=G4", "8=C#5", "9=G5"};
    setup.voices.push_back(second);
    VoiceSetup drums = setup.voices[0];
    drums.channel = 10;
    drums.useDurationTable = false;
    drums.durationConstant = 250;
    drums.tables[mkNote] = {"0=C1", "1=D1", "2=F#1", "3=A#1", "4=C#2", "5=D#2", "6=B0", "7=G#1", "8=A1", "9=C2"};
    setup.voices.push_back(drums);
    return setup;
}

class MuseScoreReads : public ::testing::TestWithParam<const char*> {};

TEST_P(MuseScoreReads, ThePitchesAndDrumsPlaySounds) {
    if (!OnPath("mscore3")) GTEST_SKIP() << "mscore3 is not installed (the package musescore3)";
    const test::TempFolder folder;
    const std::string pi = PiText();
    const sonorix::Setup setup = Canon();
    VoiceScores voices(pi, setup);
    const auto played = PlayedKeys(voices);
    const fs::path file = folder / (std::string("pi") + GetParam());
    VoiceScores again(pi, setup);
    ASSERT_TRUE(WriteScore(file, *ScoreFormatOf(file), *Notate(again, {}), {"pi", "", "1-64", {}}));
    // MuseScore keeps its settings under HOME: a folder of this test's own.
    const std::string command = "env HOME='" + folder.path().string() + "' XDG_RUNTIME_DIR='" +
                                folder.path().string() + "' QT_QPA_PLATFORM=offscreen mscore3 -o '" +
                                (folder / "out.mid").string() + "' '" + file.string() + "'";
    ASSERT_TRUE(RunShell(command, folder / "mscore.log")) << test::TempFolder::Bytes(folder / "mscore.log");
    const auto read = NoteOns(test::TempFolder::Bytes(folder / "out.mid"));
    EXPECT_EQ(read, played);
}

INSTANTIATE_TEST_SUITE_P(Formats, MuseScoreReads, ::testing::Values(".musicxml", ".mxl"),
                         [](const auto& param) { return std::string(param.param).substr(1); });

TEST(LilyPondEngraves, TheScoreWithoutAnError) {
    if (!OnPath("lilypond")) GTEST_SKIP() << "lilypond is not installed (the package lilypond)";
    const test::TempFolder folder;
    const std::string pi = PiText();
    const sonorix::Setup setup = Canon();
    VoiceScores voices(pi, setup);
    const fs::path pdf = folder / "pi.pdf";
    ASSERT_TRUE(WriteScore(pdf, ScoreFormat::Pdf, *Notate(voices, {}), {"pi", "canon", "1-64", {}}));
    EXPECT_EQ(test::TempFolder::Bytes(pdf).substr(0, 5), "%PDF-");
    // Only the PDF is left beside it.
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) entries += entry.is_regular_file() ? 1 : 10;
    EXPECT_EQ(entries, 1u);
}

}  // namespace
}  // namespace sonorix
