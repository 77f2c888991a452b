// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/csv.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace sonorix {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Next refills the same vector of views for each record, so the fields are copied into strings
// before the next call. A separator of 0 means the line is not split at all.
Records ReadAll(std::string_view text, char separator) {
    CsvReader reader(text, separator);
    std::vector<std::string_view> fields;
    Records records;
    while (reader.Next(fields)) records.emplace_back(fields.begin(), fields.end());
    return records;
}

// The text is a std::string and not a C string because one case holds a zero byte, which would end
// a C string early.
struct RecordCase {
    const char* name;
    std::string text;
    char separator;
    Records expected;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter, so a failure
// shows the case's name and not the fields of the struct.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class CsvRecords : public ::testing::TestWithParam<RecordCase> {};

// Comparing whole record lists also catches a record too many or too few, such as one made from a
// blank line.
TEST_P(CsvRecords, SplitAsSpreadsheetsWrite) { EXPECT_EQ(ReadAll(GetParam().text, GetParam().separator), GetParam().expected); }

// Blank lines depend on the separator. With one, they are skipped wherever they stand. Without
// one, a blank line between values is an empty cell that keeps its row, while blank lines at the
// end are dropped: "1, blank, 2, blank, 3, blank, blank" gives five records. A quote opens a
// quoted field only at its start, blanks aside, so the one in ab"c is kept as text. The zero-byte
// case passes its length because the literal would otherwise be cut at the zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRecords,
    ::testing::Values(
        RecordCase{"plain", "a,b\n1,2\n", ',', {{"a", "b"}, {"1", "2"}}},
        RecordCase{"no final break", "a,b\n1,2", ',', {{"a", "b"}, {"1", "2"}}},
        RecordCase{"crlf and lone cr", "a\r\nb\rc\n", ',', {{"a"}, {"b"}, {"c"}}},
        RecordCase{"blank lines are no records", "\n\na\n\r\n\nb\n\n", ',', {{"a"}, {"b"}}},
        RecordCase{"empty fields", ",a,,\n", ',', {{"", "a", "", ""}}},
        RecordCase{"quoted separator", "\"x,y\",z\n", ',', {{"x,y", "z"}}},
        RecordCase{"quoted line breaks", "\"one\r\ntwo\",3\n4,5\n", ',', {{"one\r\ntwo", "3"}, {"4", "5"}}},
        RecordCase{"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", ',', {{"say \"hi\"", "\""}}},
        RecordCase{"an empty quoted field is a record", "\"\"\n", ',', {{""}}},
        RecordCase{"blanks before a quote", "a, \"b,c\" ,d\n", ',', {{"a", "b,c", "d"}}},
        RecordCase{"text after a closing quote", "\"ab\"cd,e\n", ',', {{"abcd", "e"}}},
        RecordCase{"unclosed quote runs to the end", "a,\"b\nc", ',', {{"a", "b\nc"}}},
        RecordCase{"quote inside a plain field", "ab\"c,d\n", ',', {{"ab\"c", "d"}}},
        RecordCase{"semicolons keep decimal commas", "1,5;2\n", ';', {{"1,5", "2"}}},
        RecordCase{"tabs", "a\tb c\n", '\t', {{"a", "b c"}}},
        RecordCase{"no separator: one field a line", "1,5;2\t3\n", 0, {{"1,5;2\t3"}}},
        RecordCase{"no separator: an empty line is an empty cell", "1\n\n2\r\n\r\n3\n\n\n", 0,
                   {{"1"}, {""}, {"2"}, {""}, {"3"}}},
        RecordCase{"no separator: only line breaks are no records", "\n\r\n", 0, {}},
        RecordCase{"zero byte is no separator", std::string("a\0b\n", 4), 0, {{std::string("a\0b", 3)}}},
        RecordCase{"byte-order mark", "\xEF\xBB\xBFname\n", ',', {{"name"}}},
        RecordCase{"nothing", "", ',', {}}));

// An empty expected value means the cell must be refused as a number, which differs from reading
// it as 0.
struct NumberCase {
    const char* cell;
    bool decimalComma;
    std::optional<double> expected;
};

TEST(ParseNumber, ReadsWhatCellsHold) {
    // The whole cell must be a number once blanks around it are gone, so 12abc is refused, and so
    // are nan, inf and 1e999, which is too large for a double. Grouping marks need one to three
    // digits first and then exactly three after each mark: 1,234 is 1234, but 1,23 and 1234,567
    // are refused. With a decimal comma a single dot still reads as a decimal point, so 1.234
    // stays 1.234, while the two dots of 1.234.567 can only be grouping.
    const NumberCase cases[] = {
        {"23.4", false, 23.4},     {" 23.4\t", false, 23.4}, {"-7", false, -7.0},  {"+7", false, 7.0},
        {"1e3", false, 1000.0},    {".5", false, 0.5},       {"5.", false, 5.0},   {"0", false, 0.0},
        {"23,4", true, 23.4},      {"1.234,5", true, 1234.5}, {"23.4", true, 23.4}, {"-0,5", true, -0.5},
        {"23,4", false, std::nullopt}, {"1,2,3", true, std::nullopt}, {"", false, std::nullopt},
        {"  ", false, std::nullopt},   {"abc", false, std::nullopt},  {"12abc", false, std::nullopt},
        {"nan", false, std::nullopt},  {"inf", false, std::nullopt},  {"-infinity", false, std::nullopt},
        {"1e999", false, std::nullopt}, {"0x10", false, std::nullopt}, {"+-1", false, std::nullopt},
        {"+", false, std::nullopt},    {"2024-01-01", false, std::nullopt},
        // Thousands grouped in threes by the other mark.
        {"1,234", false, 1234.0},      {"-1,234,567.5", false, -1234567.5}, {"1.234.567", true, 1234567.0}, {"1.234", true, 1.234},
        {"1.234.567,5", true, 1234567.5}, {"1,23", false, std::nullopt},  {",123", false, std::nullopt},
        {"1234,567", false, std::nullopt}, {"1,2345", false, std::nullopt}, {"1.2.3,4", true, std::nullopt},
        {"1,234e3", false, std::nullopt}, {"1,234.5.6", false, std::nullopt}};
    // The optionals are compared exactly, without a tolerance, so the parsed double must be the
    // very one the compiler makes from the literal.
    for (const NumberCase& c : cases)
        EXPECT_EQ(ParseNumber(c.cell, c.decimalComma), c.expected) << '"' << c.cell << '"' << (c.decimalComma ? " with decimal comma" : "");
}

// The numeric list has one entry a column, so comparing it also checks how many columns were
// found. A separator of 0 stands for one column.
struct LayoutCase {
    const char* name;
    std::string text;
    char separator;
    bool header;
    std::vector<bool> numeric;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class CsvLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CsvLayouts, AreGuessedFromTheFirstRows) {
    const CsvLayout layout = DetectLayout(GetParam().text);
    EXPECT_EQ(layout.separator, GetParam().separator);
    EXPECT_EQ(layout.header, GetParam().header);
    EXPECT_EQ(layout.numeric, GetParam().numeric);
    // Not a field of the case: in these layouts the decimal comma goes together with the
    // semicolon, where a comma is free to be part of a number.
    EXPECT_EQ(layout.decimalComma, GetParam().separator == ';');
}

// A header is recognised by its contrast with the rows below. Text over numbers is one, and so are
// the whole numbers 2019 and 2020 over decimals beside a text name. Whole numbers over whole
// numbers are data, as is a lone 20 over 20.5, and text over text gives no sign of a header. A
// column counts as numeric by its share of numbers among cells that are not missing: n/a is left
// out, but x, y, z over a single 1 is text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvLayouts,
    ::testing::Values(
        LayoutCase{"comma with header", "date,temp\n2024-01-01,3.5\n2024-01-02,4\n", ',', true, {false, true}},
        LayoutCase{"comma without header", "2024-01-01,3.5\n2024-01-02,4\n", ',', false, {false, true}},
        LayoutCase{"semicolon and decimal commas", "t;v\n1;0,5\n2;1,5\n", ';', true, {true, true}},
        LayoutCase{"decimal commas without header", "1,5;2,5\n3,5;4,5\n", ';', false, {true, true}},
        LayoutCase{"tab", "a\tb\n1\t2\n", '\t', true, {true, true}},
        LayoutCase{"one number a line", "1\n2.5\n-3\n", 0, false, {true}},
        LayoutCase{"one column with a name", "temp\n1\n2\n", 0, true, {true}},
        LayoutCase{"quoted commas do not count", "\"a,b\"\n1\n", 0, true, {true}},
        LayoutCase{"mostly text is no column of numbers", "a,b\nx,1\ny,2\nz,n/a\n1,3\n", ',', true, {false, true}},
        LayoutCase{"only text", "name,city\nann,paris\n", ',', false, {false, false}},
        LayoutCase{"numbers as names over decimals", "region,2019,2020\nnorth,1.5,2.5\nsouth,3.5,4.5\n", ',', true,
                   {false, true, true}},
        LayoutCase{"whole numbers over whole numbers are rows", "1,2\n3,4\n", ',', false, {true, true}},
        LayoutCase{"one first value without decimals is a row", "20\n20.5\n21.3\n", 0, false, {true}},
        LayoutCase{"missing values decide nothing", "a,b\n1,NA\nNA,N/A\n2,null\n-,NaN\n3,5\n", ',', true, {true, true}},
        LayoutCase{"nothing", "", 0, false, {}}));

TEST(IsMissingCell, KnowsWhatSpreadsheetsWriteForNothing) {
    // Blanks around the cell and the case of its letters do not matter.
    for (const char* cell : {"", "  ", "NA", "na", "N/A", "n/a", "-", "null", "NULL", "NaN", " nan "})
        EXPECT_TRUE(IsMissingCell(cell)) << cell;
    // The whole cell has to match, not its beginning: -1 and nana start like missing cells, and 0
    // is a value in its own right.
    for (const char* cell : {"0", "-1", "--", "none", "nana", "n.a"}) EXPECT_FALSE(IsMissingCell(cell)) << cell;
}

}  // namespace
}  // namespace sonorix
