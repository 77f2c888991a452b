// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/numbers_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "common/error.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

// A load's numbers, or the text of the error it threw.
struct NumbersLoad {
    // Empty when the load failed; the tests check it before they look inside.
    std::optional<LoadedNumbers> numbers;
    std::string error;
};

// Takes a callable and not a finished result, because the load has to run inside the try for its
// Error to be caught.
template <typename Load>
NumbersLoad Caught(const Load& load) {
    try {
        return {load(), {}};
    } catch (const Error& e) {
        return {std::nullopt, e.what()};
    }
}

// Does from memory the steps of a load: find the column, read it, band it. A column that is not
// found is no exception but an empty result, and its message comes from NoColumnText. The
// NumbersFile is built outside Caught, so an Error thrown there would reach the test.
NumbersLoad FromBytes(std::string bytes, const std::string& column) {
    const NumbersFile file(std::move(bytes));
    NumberRules rules;
    rules.column = column;
    const auto found = file.FindColumn(column);
    if (!found) return {std::nullopt, file.NoColumnText(column)};
    return Caught([&] { return BandColumn(file, *found, file.ReadColumn(*found), rules); });
}

// The way through a real file on disk, for errors of the file system and for rules beyond the
// column's name.
NumbersLoad Load(const std::filesystem::path& file, const NumberRules& rules) {
    return Caught([&] { return LoadNumbers(file, rules); });
}

struct FileCase {
    const char* name;
    std::string bytes;
    std::string column;  // as typed
    std::string text;    // the symbols
    std::string columnName;
    // Cells with nothing in them, including those a short row lacks. A cell such as n/a counts in
    // notNumber instead, though both become a blank in the text.
    std::size_t empty;
    std::size_t notNumber;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class NumbersFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(NumbersFiles, BecomeOneSymbolARow) {
    const FileCase& c = GetParam();
    const NumbersLoad load = FromBytes(c.bytes, c.column);
    ASSERT_TRUE(load.numbers) << load.error;
    EXPECT_EQ(load.numbers->text, c.text);
    EXPECT_EQ(load.numbers->columnName, c.columnName);
    // The column typed may be empty, a number or in another case; the rules that come back hold
    // its resolved name. Typing 2 for the header a,b gives b.
    EXPECT_EQ(load.numbers->rules.column, c.columnName);
    EXPECT_EQ(load.numbers->empty, c.empty);
    EXPECT_EQ(load.numbers->notNumber, c.notNumber);
    // One value a symbol, so a position in the text is also a row of the column.
    EXPECT_EQ(load.numbers->values->size(), c.text.size());
}

// The default rules give ten bands over the column's own range: 0, 5 and 10 become 0, 5 and 9, the
// maximum staying in the top band. In the case with empty cells, row b has a blank cell and row e
// has no second cell, which makes two empty, and n/a makes one that is not a number. Typing 2019
// finds the column of that name and is not taken as a position.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumbersFiles,
    ::testing::Values(
        FileCase{"plain numbers", "0\n5\n10\n", "", "059", "1", 0, 0},
        FileCase{"first column of numbers by default", "date,temp_c\n2024-01-01,0\n2024-01-02,10\n2024-01-03,5\n", "",
                 "095", "temp_c", 0, 0},
        FileCase{"named", "a,b\n1,10\n2,0\n", "b", "90", "b", 0, 0},
        FileCase{"named in another case", "a,b\n1,10\n2,0\n", "A", "09", "a", 0, 0},
        FileCase{"numbered without header", "0,100\n10,0\n", "2", "90", "2", 0, 0},
        FileCase{"numbered with header", "a,b\n1,10\n2,0\n", "2", "90", "b", 0, 0},
        FileCase{"quotes, separators and line breaks in fields",
                 "name,value\n\"Smith, J\",0\n\"two\nlines\",10\n\"say \"\"hi\"\"\",\"5\"\n", "", "095", "value", 0, 0},
        FileCase{"semicolons and decimal commas", "t;v\n1;0,5\n2;1,5\n3;1\n", "v", "095", "v", 0, 0},
        FileCase{"tabs", "x\ty\n1\t10\n2\t0\n", "y", "90", "y", 0, 0},
        FileCase{"empty and not numbers", "k,v\na,0\nb,\nc,n/a\nd,10\ne\n", "v", "0  9 ", "v", 2, 1},
        FileCase{"byte-order mark and CR LF", "\xEF\xBB\xBFv\r\n0\r\n10\r\n", "", "09", "v", 0, 0},
        FileCase{"an empty line keeps its row", "0\n\n10\n", "", "0 9", "1", 1, 0},
        FileCase{"more missing values than numbers keep the header", "k,v\na,NA\nb,NA\nc,0\nd,10\n", "v", "  09", "v", 0, 2},
        FileCase{"numbers as names", "region,2019,2020\nnorth,1.5,2.5\nsouth,3.5,4.5\n", "2019", "09", "2019", 0, 0},
        FileCase{"signs and exponents", "v\n-1e1\n+10\n0\n", "", "095", "v", 0, 0}));

TEST(NumbersFile, SaysWhyThereIsNoColumn) {
    struct Case {
        std::string bytes;
        std::string column;
        std::string error;
    };
    // Columns count from 1, so 0 is refused like a name that does not exist. The message lists the
    // names when there is a header and gives the number of columns when there is none.
    const Case cases[] = {
        {"", "", "the file holds no rows"},
        {"\n\r\n", "", "the file holds no rows"},
        {"apple\npear\n", "", "its rows hold no numbers"},
        {"name,city\nann,paris\nbob,rome\n", "", "none of its 2 columns holds numbers"},
        {"a,b\n1,2\n", "c", "it has no column \"c\"; its columns are a, b"},
        {"a,b\n1,2\n", "3", "it has no column \"3\"; its columns are a, b"},
        {"1,2\n3,4\n", "x", "it has no column \"x\"; its 2 columns are numbered from 1, with no names"},
        {"1\n", "0", "it has no column \"0\"; its 1 column is numbered from 1, with no names"},
    };
    for (const Case& c : cases) {
        const NumbersLoad load = FromBytes(c.bytes, c.column);
        EXPECT_FALSE(load.numbers) << c.bytes;
        EXPECT_EQ(load.error, c.error) << c.bytes;
    }
    // A chosen column of text is named in its message.
    EXPECT_EQ(FromBytes("a,b\nx,1\n", "a").error, "column a: the column holds no numbers");
}

TEST(NumbersFile, ShowsTheNumberBesideItsSymbol) {
    const NumbersLoad load = FromBytes("v\n23.4\nn/a\n-1\n", "");
    ASSERT_TRUE(load.numbers);
    const LoadedNumbers& n = *load.numbers;
    // Rows count from 1. Row 2 has no number, and rows 0 and 4 lie outside the three rows; these
    // give an empty text and no error.
    EXPECT_EQ(n.ValueText(1), "23.4");
    EXPECT_EQ(n.ValueText(2), "");
    EXPECT_EQ(n.ValueText(3), "-1");
    EXPECT_EQ(n.ValueText(0), "");
    EXPECT_EQ(n.ValueText(4), "");
    EXPECT_EQ(WithValue("9", n.ValueText(1)), "9 (23.4)");
    // Without a value the symbol stays as it is, with no empty brackets behind it.
    EXPECT_EQ(WithValue(" ", n.ValueText(2)), " ");
    // Plain digits, as a file writes them.
    const NumbersLoad large = FromBytes("v\n100000\n0.00025\n", "");
    ASSERT_TRUE(large.numbers);
    EXPECT_EQ(large.numbers->ValueText(1), "100000");
    EXPECT_EQ(large.numbers->ValueText(2), "0.00025");
}

TEST(NumbersFile, TheFirstColumnWithoutNumbersLabelsTheRows) {
    const NumbersFile file("date,temp,city\n2024-03-05,23.4,\"Lyon,\nFR\"\n2024-03-06,,Paris\n");
    // Column indexes count from 0 here, unlike the numbers a user types. An empty name picks the
    // first column that does not hold numbers, and a file with numbers in both columns has none.
    EXPECT_EQ(file.LabelColumn(""), 0u);
    EXPECT_EQ(file.LabelColumn("city"), 2u);
    EXPECT_EQ(file.LabelColumn("rain"), std::nullopt);
    EXPECT_EQ(NumbersFile("1,2\n3,4\n").LabelColumn(""), std::nullopt);
    // Index 1 is the temp column; the labels come from column 0, the dates.
    const LoadedNumbers dates = BandLabelledColumn(file, 1, NumberRules{}, file.LabelColumn(""));
    ASSERT_TRUE(dates.labels);
    EXPECT_EQ(dates.labels->Rows(), 2u);
    EXPECT_EQ(dates.labels->At(1), "2024-03-05");
    EXPECT_EQ(dates.labels->At(2), "2024-03-06");
    EXPECT_EQ(dates.labels->At(3), "");
    EXPECT_EQ(dates.labels->At(0), "");
    // A label is one line.
    const LoadedNumbers cities = BandLabelledColumn(file, 1, NumberRules{}, 2);
    // The line break inside the quoted field becomes a space.
    EXPECT_EQ(cities.labels->At(1), "Lyon, FR");
    // Labels do not change the symbols: the same numbers under other labels give the same text.
    EXPECT_EQ(cities.text, dates.text);
    EXPECT_FALSE(BandLabelledColumn(file, 1, NumberRules{}, std::nullopt).labels);

    // Several columns in one pass read as each alone.
    const NumbersFile three("a,b,c\n1,x,3\n,5,6\n");
    // Asked for out of file order, the columns come back in the order asked, so both[0] is c and
    // both[1] is a.
    const std::vector<NumberColumn> both = three.ReadColumns({2, 0});
    ASSERT_EQ(both.size(), 2u);
    // Column c has a number in both rows, so its values can be compared with ==; a NaN would make
    // even identical columns unequal. Column a has an empty cell and is checked by its count.
    EXPECT_EQ(both[0].values, three.ReadColumn(2).values);
    EXPECT_EQ(both[1].empty, 1u);
}

using NumbersLoadTest = test::TempFolderTest;

TEST_F(NumbersLoadTest, LoadsAFileByItsRules) {
    const auto file = Put("temps.csv", "day,temp_c\n1,10\n2,1000\n3,100\n");
    NumberRules rules;
    rules.column = "temp_c";
    rules.bands = 12;
    rules.scale = BandScale::Log;
    // The maximum is left to the column, so the range is 10 to 1000, two powers of ten over twelve
    // bands. 100 lies halfway and opens band 6, and 1000 goes to band 11, written b.
    rules.min = 10;
    const NumbersLoad load = Load(file, rules);
    ASSERT_TRUE(load.numbers) << load.error;
    EXPECT_EQ(load.numbers->text, "0b6");
    // The rules come back unchanged: the maximum found in the column is not written into them.
    EXPECT_EQ(load.numbers->rules, rules);

    // These texts are the system's own messages for a path that does not exist and for a folder.
    EXPECT_EQ(Load(dir_ / "missing.csv", rules).error, "No such file or directory");
    EXPECT_EQ(Load(dir_, rules).error, "Is a directory");
    rules.min = -1;
    EXPECT_EQ(Load(file, rules).error, "column temp_c: logarithmic bands need a minimum above 0, not -1");
}

}  // namespace
}  // namespace sonorix
