// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapping/note_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace sonorix {
namespace {

TEST(NoteNameToNumber, Table) {
    const struct {
        std::string name;
        std::int32_t number;
    } cases[] = {
        {"C4", 72},
        {"c4", 72},
        {"C#4", 73},
        {"E#4", 76},
        {"B#3", 71},
        {"Db4", 26},
        {"A0", 33},
        {"G8", 127},
        {"G#8", 128},
        {"C10", 144},
        {"C", 24},
        {"C#", 25},
        {"C-1", 12},
        {"C-2", 0},
        {"B-3", -1},
        {"C 4", 72},
        {"C4x", 72},
        {"C-1x", 36},
        {"C##4", 25},
        {"H4", -1},
        {" C4", -1},
        {"", -1},
        // Edge cases.
        {"a4", 81},
        {"A4", 81},
        {"E#", 28},
        {"E", 28},
        {"B#", 35},
        {"B", 35},
        {"Ab4", 33},
        {"CC4", 24},
        {"C4#", 72},
        {"#C4", -1},
        {"4", -1},
        {"h4", -1},
        {"f#x3", 66},
        {"C$10", 216},
        // 12 x octave past the 32-bit range wraps in two's complement.
        {"C178956971", -2147483620},
        {"C$7FFFFFFF", 12},
        {"C#$80000000", 25},
    };
    for (const auto& c : cases) EXPECT_EQ(NoteNameToNumber(c.name), c.number) << '"' << c.name << '"';
}

TEST(NoteNumberToName, ShownAsCallersShowIt) {
    const struct {
        std::int32_t n;
        std::string shown;
    } cases[] = {
        {60, "C4"}, {61, "C#4"}, {72, "C5"}, {21, "A0"},  {108, "C8"}, {127, "G9"},
        {12, "C0"}, {0, "C-1"},  {5, "F-1"}, {11, "B-1"}, {-1, "B-2"},
    };
    for (const auto& c : cases) EXPECT_EQ(NoteNumberToName(c.n - 12), c.shown) << c.n;
}

TEST(NoteNumberToName, Direct) {
    const struct {
        std::int32_t number;
        std::string name;
    } cases[] = {
        {0, "C0"},
        {48, "C4"},
        {60, "C5"},
        {-12, "C-1"},
        {-11, "C#-1"},
        {-1, "B-1"},
        {-13, "B-2"},
        {std::numeric_limits<std::int32_t>::max(), "G178956970"},
        {std::numeric_limits<std::int32_t>::min(), "E-178956971"},
    };
    for (const auto& c : cases) EXPECT_EQ(NoteNumberToName(c.number), c.name) << c.number;
}

TEST(NoteNames, ReadingWhatIsWrittenAdds24) {
    for (std::int32_t x = -1000; x <= 1000; ++x) EXPECT_EQ(NoteNameToNumber(NoteNumberToName(x)), x + 24) << x;
}

// The tables' names and the shown names are an octave apart: a table's C4
// sounds 72, which a readout shows as C5.
TEST(NoteNames, ShownAndTableNamesOfANumber) {
    const struct {
        std::int32_t number;
        std::string shown;
        std::string table;
    } cases[] = {
        {60, "C4", "C3"},
        {72, "C5", "C4"},
        {21, "A0", "A-1"},
        {33, "A1", "A0"},
        {108, "C8", "C7"},
        {120, "C9", "C8"},
        {0, "C-1", "C-2"},
        {-1, "B-2", "B-3"},
        // Wrapped as the 32-bit subtraction the readout has always done.
        {std::numeric_limits<std::int32_t>::min(), "G#178956969", "G#178956968"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownNoteName(c.number), c.shown) << c.number;
        EXPECT_EQ(TableNoteName(c.number), c.table) << c.number;
    }
}

TEST(NoteNames, ATableNameReadsBackAsItself) {
    for (const char* name : {"C4", "C#4", "B-1", "A0", "E5", "G9", "C-3"})
        EXPECT_EQ(TableNoteName(NoteNameToNumber(name)), name);
    for (std::int32_t n = -500; n <= 500; ++n) EXPECT_EQ(NoteNameToNumber(TableNoteName(n)), n) << n;
}

}  // namespace
}  // namespace sonorix
