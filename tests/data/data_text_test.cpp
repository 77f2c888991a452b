// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/data_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace sonorix {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct LineRuleCase {
    std::string file;
    std::vector<std::string> lines;
    std::size_t dataSize;
};

class LineRule : public ::testing::TestWithParam<LineRuleCase> {};

TEST_P(LineRule, SplitsAndJoinsAsOneRule) {
    const auto& c = GetParam();
    EXPECT_EQ(SplitLines(c.file), c.lines);
    const std::string text = ToDataText(c.file);
    EXPECT_EQ(text, JoinLines(c.lines));
    EXPECT_EQ(text.size(), c.dataSize);
    if (!text.empty()) {
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    }
    std::string inPlace = c.file;
    ToDataTextInPlace(inPlace);
    EXPECT_EQ(inPlace, text);
    test::TempFolder folder;
    std::string loaded;
    ASSERT_TRUE(LoadDataText(folder.Put("data.txt", c.file), loaded));
    EXPECT_EQ(loaded, text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineRule,
    ::testing::Values(
        LineRuleCase{"314", {"314"}, 5},
        LineRuleCase{"3.14\r\n15", {"3.14", "15"}, 10},
        LineRuleCase{"3.14\n15", {"3.14", "15"}, 10},
        LineRuleCase{"3.14\r15", {"3.14", "15"}, 10},
        LineRuleCase{"3.14\r\n15\r\n", {"3.14", "15"}, 10},
        LineRuleCase{"a\n\nb", {"a", "", "b"}, 8},
        LineRuleCase{"a\n\rb", {"a", "", "b"}, 8},
        LineRuleCase{"a\r\rb", {"a", "", "b"}, 8},
        LineRuleCase{"ab\0cd"s, {"ab"}, 4},
        LineRuleCase{"\0abc"s, {}, 0},
        LineRuleCase{"", {}, 0},
        LineRuleCase{"\r\n", {""}, 2},
        LineRuleCase{"\n\n", {"", ""}, 4},
        // A byte-order mark is data like any other byte.
        LineRuleCase{"\xEF\xBB\xBF" "1", {"\xEF\xBB\xBF" "1"}, 6},
        // UTF-16: only the bytes before the first zero.
        LineRuleCase{"3\0.\0"s, {"3"}, 3}));

using DataFile = test::TempFolderTest;

TEST_F(DataFile, LoadsFileThroughTheLineRule) {
    std::string text = "stale";
    ASSERT_TRUE(LoadDataText(Put("a.dat", "3.14\n15"), text));
    EXPECT_EQ(text, "3.14\r\n15\r\n");
}

TEST_F(DataFile, EmptyFileIsASuccessfulLoad) {
    std::string text = "stale";
    ASSERT_TRUE(LoadDataText(Put("empty.dat", ""), text));
    EXPECT_TRUE(text.empty());
}

TEST_F(DataFile, MissingFileOrFolderFailsWithNoText) {
    std::string text = "stale";
    EXPECT_FALSE(LoadDataText(dir_ / "missing.dat", text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(LoadDataText(dir_, text));
}

// Files across the pieces the load reads: the text as the line rule makes
// it, and every byte of the file handed on once, in order, a zero byte's
// tail too, so that a digest of the same read is the file's.
TEST_F(DataFile, LoadsInOneReadHandingOnEveryByte) {
    std::string lines;
    for (int i = 0; lines.size() < 2'600'000; ++i) lines += std::to_string(i) + (i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r" : "\r\n");
    const std::vector<std::string> files{
        "",
        "314",
        lines,
        std::string(1'500'000, '7') + '\0' + std::string(700'000, '3'),
        // A lone break at each end of a piece.
        std::string((1u << 20) - 1, '1') + "\n\n" + std::string((1u << 20) - 2, '2') + "\r",
    };
    for (std::size_t k = 0; k < files.size(); ++k) {
        const fs::path file = Put("file" + std::to_string(k) + ".dat", files[k]);
        std::ifstream in(file, std::ios::binary);
        std::string text = "stale", seen;
        ASSERT_TRUE(LoadDataText(in, text, [&seen](std::string_view bytes) { seen += bytes; })) << k;
        EXPECT_TRUE(text == ToDataText(files[k])) << k;
        EXPECT_TRUE(seen == files[k]) << k;
    }
}

TEST(FileNameWithoutFolder, CutsAfterTheLastSeparator) {
    EXPECT_EQ(FileNameWithoutFolder("/home/me/pi.dat"), "pi.dat");
    EXPECT_EQ(FileNameWithoutFolder("C:\\data\\pi.dat"), "pi.dat");
    EXPECT_EQ(FileNameWithoutFolder("C:pi.dat"), "pi.dat");
    EXPECT_EQ(FileNameWithoutFolder("pi.dat"), "pi.dat");
}

TEST(PredefinedData, HoldsTheFirstMillionDecimalsOfPi) {
    std::string text;
    ASSERT_TRUE(LoadDataText(fs::path(SONORIX_BUILD_DIR) / "bin" / "pi.dat", text));
    ASSERT_EQ(text.size(), 2u + 1000000u + 2u);
    EXPECT_EQ(text.substr(0, 16), "3.14159265358979");
    // Decimals are 1-based; decimal d stands at text index d + 1.
    EXPECT_EQ(text.substr(762 + 1, 6), "999999");
    EXPECT_EQ(text.substr(1000000 + 1 - 9, 10), "5779458151");
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

}  // namespace
}  // namespace sonorix
