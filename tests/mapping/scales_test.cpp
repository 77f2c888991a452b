// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapping/scales.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mapping/note_names.h"

namespace sonorix {
namespace {

using ::testing::ElementsAreArray;

// Checks how symbols are given note-table lines, from a scale or from the General MIDI drum kit,
// and which symbols are left without one. FillFromScale takes a scale by index, so the cases name
// it and ScaleIndex looks it up. The lines are plain text, so several tests read the names back
// with NoteNameToNumber and judge the notes or drums that come out.
int ScaleIndex(std::string_view name) {
    const auto scales = Scales();
    for (std::size_t i = 0; i < scales.size(); ++i)
        if (scales[i].name == name) return int(i);
    // FAIL and ASSERT return without a value and cannot be used in a function that returns one;
    // this marks the test as failed and carries on.
    ADD_FAILURE() << "no scale " << name;
    return -1;
}

struct FillCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // Semitones above C, from 0 to 11: 9 is A and 6 is F sharp.
    int key;
    const char* scale;
    const char* lowest;
    const char* symbols;
    std::vector<std::string> lines;
    // The symbols that got no line, in the order they came: "1\n21" leaves the line break and the
    // second 1.
    const char* left;
};

class FillFromScaleTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillFromScaleTest, WritesOneLinePerSymbolAscending) {
    const FillCase& c = GetParam();
    const ScaleLines out = FillFromScale({c.key, ScaleIndex(c.scale), NoteNameToNumber(c.lowest), c.symbols});
    EXPECT_THAT(out.lines, ElementsAreArray(c.lines));
    EXPECT_EQ(out.left, c.left);
}

// In "top_of_the_range", E8, F8 and G8 are 124, 125 and 127. The next note of C major, A8, would
// be 129, above the highest MIDI note, so the symbols 4 and 5 are left over.
INSTANTIATE_TEST_SUITE_P(
    Scales, FillFromScaleTest,
    ::testing::Values(
        FillCase{"c_major_digits", 0, "major", "C4", "0123456789",
                 {"0=C4", "1=D4", "2=E4", "3=F4", "4=G4", "5=A4", "6=B4", "7=C5", "8=D5", "9=E5"}, ""},
        // The lowest note need not be in the scale: the first note at or above it.
        FillCase{"a_minor_pentatonic_from_b", 9, "minor pentatonic", "B3", "ACGT",
                 {"A=C4", "C=D4", "G=E4", "T=G4"}, ""},
        FillCase{"f_sharp_blues", 6, "blues", "F#3", "abcdefg",
                 {"a=F#3", "b=A3", "c=B3", "d=C4", "e=C#4", "f=E4", "g=F#4"}, ""},
        FillCase{"d_dorian", 2, "dorian", "D4", "12345678", {"1=D4", "2=E4", "3=F4", "4=G4", "5=A4", "6=B4", "7=C5", "8=D5"}, ""},
        FillCase{"g_mixolydian", 7, "mixolydian", "G3", "xyz", {"x=G3", "y=A3", "z=B3"}, ""},
        FillCase{"e_harmonic_minor", 4, "harmonic minor", "E4", "1234567",
                 {"1=E4", "2=F#4", "3=G4", "4=A4", "5=B4", "6=C5", "7=D#5"}, ""},
        FillCase{"b_natural_minor", 11, "natural minor", "B3", "123", {"1=B3", "2=C#4", "3=D4"}, ""},
        FillCase{"c_major_pentatonic", 0, "major pentatonic", "C4", "123456", {"1=C4", "2=D4", "3=E4", "4=G4", "5=A4", "6=C5"}, ""},
        FillCase{"whole_tone", 1, "whole tone", "C4", "123", {"1=C#4", "2=D#4", "3=F4"}, ""},
        FillCase{"chromatic", 0, "chromatic", "A#4", "123", {"1=A#4", "2=B4", "3=C5"}, ""},
        // Low notes are named as the tables read them, below octave 0 too.
        FillCase{"below_octave_zero", 0, "major", "C-1", "12", {"1=C-1", "2=D-1"}, ""},
        // Nothing above the highest MIDI note (G8 in the tables' naming).
        FillCase{"top_of_the_range", 0, "major", "E8", "12345", {"1=E8", "2=F8", "3=G8"}, "45"},
        // A symbol maps once; a line break cannot be a table's symbol.
        FillCase{"repeats_and_breaks", 0, "major", "C4", "1\n21", {"1=C4", "2=D4"}, "\n1"},
        FillCase{"no_symbols", 0, "major", "C4", "", {}, ""}),
    [](const auto& p) { return std::string(p.param.name); });

// Every line reads back through the note table's own reading to the note
// it names, one scale step above the line before.
TEST(FillFromScale, LinesReadBackAsTheNotesTheyName) {
    for (int scale = 0; scale < int(Scales().size()); ++scale) {
        for (int key = 0; key < 12; ++key) {
            // Leaves room for all 20 symbols: a five-note scale needs about four octaves for them,
            // which from 30 ends near 78, well below 127.
            const ScaleLines out = FillFromScale({key, scale, 30, "0123456789abcdefghij"});
            ASSERT_EQ(out.lines.size(), 20u);
            // Also catches a name that cannot be read, since that gives -1 and is not greater than
            // this start.
            std::int32_t previous = -1;
            for (const std::string& line : out.lines) {
                ASSERT_EQ(line[1], '=');
                const std::int32_t note = NoteNameToNumber(line.substr(2));
                EXPECT_GT(note, previous) << line;
                // Semitones above the key, brought into 0..11. The second step is needed because a
                // C++ remainder keeps its sign: note 30 with key 11 gives -5, then 7.
                const int degree = ((note - 24 - key) % 12 + 12) % 12;
                EXPECT_THAT(Scales()[std::size_t(scale)].steps, ::testing::Contains(degree)) << line;
                previous = note;
            }
        }
    }
}

// The valid keys end at 11 and the scale indexes at size - 1, so these are the first values
// outside. They must give no lines, not wrap round to a valid key or scale.
TEST(FillFromScale, UnknownKeyOrScaleGivesNothing) {
    EXPECT_TRUE(FillFromScale({12, 0, 72, "123"}).lines.empty());
    EXPECT_TRUE(FillFromScale({0, int(Scales().size()), 72, "123"}).lines.empty());
    EXPECT_TRUE(FillFromScale({-1, 0, 72, "123"}).lines.empty());
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

// The drum a table line sounds, through the note table's own read.
std::string DrumOf(const std::string& line) {
    // Skips the symbol and the equals sign, so it expects a symbol of one byte.
    return std::string(GmDrumName(NoteNameToNumber(std::string_view(line).substr(2))));
}

TEST(FillDrums, GivesTheSymbolsTheKitInTheOrderABeatUsesIt) {
    const ScaleLines digits = FillDrums("0123456789");
    // The order follows the drums' use and not their numbers: C1, D1 and F#1 are 36, 38 and 42,
    // but A#1 (46) comes before A1 (45).
    EXPECT_THAT(digits.lines, ElementsAreArray(std::vector<std::string>{"0=C1", "1=D1", "2=F#1", "3=A#1", "4=A1",
                                                                        "5=B1", "6=D2", "7=C#2", "8=D#2", "9=D#1"}));
    std::vector<std::string> drums;
    for (const std::string& line : digits.lines) drums.push_back(DrumOf(line));
    EXPECT_THAT(drums, ElementsAreArray(std::vector<std::string>{
                           "Bass Drum 1", "Acoustic Snare", "Closed Hi-Hat", "Open Hi-Hat", "Low Tom", "Low-Mid Tom",
                           "High Tom", "Crash Cymbal 1", "Ride Cymbal 1", "Hand Clap"}));
    EXPECT_EQ(digits.left, "");

    // In "00110" the first 0 and the first 1 get lines; the repeats are left in their order, 0, 1,
    // 0. The 52 letters are five more than the kit has sounds, so the last five are left.
    struct Case {
        std::string symbols;
        std::size_t lines;
        std::string left;
    };
    const Case cases[] = {
        {"ACGT", 4, ""},
        {"00110", 2, "010"},
        {"a\r\nb", 2, "\r\n"},
        {"", 0, ""},
        // The kit has 47 sounds.
        {std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"), 47, "VWXYZ"},
    };
    for (const Case& c : cases) {
        const ScaleLines out = FillDrums(c.symbols);
        EXPECT_EQ(out.lines.size(), c.lines) << c.symbols;
        EXPECT_EQ(out.left, c.left) << c.symbols;
        std::vector<std::string> seen;
        for (const std::string& line : out.lines) {
            EXPECT_FALSE(DrumOf(line).empty()) << line;
            // Comparing by drum name shows that no sound is given to two symbols.
            EXPECT_EQ(std::count(seen.begin(), seen.end(), DrumOf(line)), 0) << line;
            seen.push_back(DrumOf(line));
        }
    }
}

// The named notes run from 35 to 81, which makes the kit's 47 sounds; the neighbours 34 and 82
// give an empty name.
TEST(GmDrumName, NamesTheKitsNotesOnly) {
    struct Case {
        std::int32_t note;
        const char* name;
    };
    for (const Case c : {Case{34, ""}, Case{35, "Acoustic Bass Drum"}, Case{36, "Bass Drum 1"}, Case{38, "Acoustic Snare"},
                         Case{42, "Closed Hi-Hat"}, Case{49, "Crash Cymbal 1"}, Case{51, "Ride Cymbal 1"},
                         Case{56, "Cowbell"}, Case{81, "Open Triangle"}, Case{82, ""}, Case{-1, ""}, Case{127, ""}})
        EXPECT_EQ(GmDrumName(c.note), c.name) << c.note;
}

}  // namespace
}  // namespace sonorix
