// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/random_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/atomic_file.h"
#include "common/error.h"
#include "data/data_text.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

namespace fs = std::filesystem;

RandomDataFields Fields(int mode, std::string count, std::string min, std::string max,
                        std::string subset = ".-") {
    return {std::move(count), mode, std::move(min), std::move(max), std::move(subset)};
}

bool OnlyOf(const std::string& text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string::npos;
}

class RandomFile : public test::TempFolderTest {
protected:
    std::string Saved(const RandomDataFields& fields, std::uint32_t seed = 7) {
        SaveRandomData(file(), fields, seed);
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(file(), bytes));
        return bytes;
    }
    fs::path file() const { return dir_ / "random.dat"; }
};

TEST_F(RandomFile, DefaultsGiveHundredDigitsAndCrLf) {
    const std::string bytes = Saved(RandomDataFields{});
    ASSERT_EQ(bytes.size(), 102u);
    EXPECT_TRUE(OnlyOf(bytes.substr(0, 100), "0123456789"));
    EXPECT_EQ(bytes.substr(100), "\r\n");
    std::string text;
    ASSERT_TRUE(LoadDataText(file(), text));
    EXPECT_EQ(text.size(), 102u);
}

TEST_F(RandomFile, CountOfZeroOrLessWritesAnEmptyFile) {
    for (const char* count : {"0", "-3", "", "abc"}) {
        std::ofstream(file(), std::ios::binary) << "old content";
        EXPECT_EQ(Saved(Fields(0, count, "0", "9")), "") << count;
    }
    // Nothing is drawn, so fields that could not be drawn from do not matter.
    EXPECT_EQ(Saved(Fields(1, "0", "", "")), "");
    EXPECT_EQ(Saved(Fields(2, "0", "0", "9", "")), "");
}

TEST_F(RandomFile, LineBreaksInTheTextFollowTheLineRule) {
    // Codes 10..13 (LF, VT, FF, CR) and a set holding CR and LF.
    for (const RandomDataFields& fields : {Fields(1, "500", "\n", "\r"), Fields(2, "500", "", "", "a\r\nb")}) {
        const std::string bytes = Saved(fields);
        EXPECT_GT(SplitLines(bytes).size(), 1u);
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r') {
                EXPECT_EQ(bytes[i + 1], '\n') << i;
            }
            if (bytes[i] == '\n') {
                EXPECT_EQ(bytes[i - 1], '\r') << i;
            }
        }
    }
}

TEST_F(RandomFile, UndefinedFieldsAreRefusedAndNothingIsWritten) {
    const RandomDataFields cases[] = {
        Fields(0, "10", "9", "0"),        // Max below Min
        Fields(1, "10", "Z", "A"),        // Max character before Min
        Fields(1, "10", "", "Z"),         // no Min character
        Fields(1, "10", "A", ""),         // no Max character
        Fields(2, "1", "0", "9", ""),     // nothing to draw from
    };
    for (const RandomDataFields& fields : cases) {
        std::ofstream(file(), std::ios::binary) << "old content";
        EXPECT_THROW(SaveRandomData(file(), fields, 1), Error) << fields.mode << fields.min << fields.max;
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(file(), bytes));
        EXPECT_EQ(bytes, "old content");
    }
}

TEST_F(RandomFile, WriteFailureIsReported) {
    EXPECT_THROW(SaveRandomData(dir_ / "missing-folder" / "x.dat", RandomDataFields{}, 1), Error);
}

TEST(RandomText, NumbersAboveNineHaveNoSeparator) {
    const std::string text = GenerateRandomText(Fields(0, "100", "0", "20"), 3);
    EXPECT_GT(text.size(), 100u);
    EXPECT_TRUE(OnlyOf(text, "0123456789"));
}

TEST(RandomText, NegativeMinGivesMinusSigns) {
    const std::string text = GenerateRandomText(Fields(0, "100", "-5", "5"), 3);
    EXPECT_NE(text.find('-'), std::string::npos);
    EXPECT_TRUE(OnlyOf(text, "-012345"));
}

// One draw per seed, so every text is one number.
std::set<std::int64_t> SingleDraws(const std::string& min, const std::string& max, int seeds) {
    std::set<std::int64_t> seen;
    for (int seed = 0; seed < seeds; ++seed)
        seen.insert(std::stoll(GenerateRandomText(Fields(0, "1", min, max), static_cast<std::uint32_t>(seed))));
    return seen;
}

TEST(RandomText, BothEndsOfANumberRangeAreReachable) {
    const auto seen = SingleDraws("0", "20", 2000);
    EXPECT_EQ(seen.size(), 21u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 20);
}

TEST(RandomText, FullThirtyTwoBitRange) {
    const auto seen = SingleDraws("-2147483648", "2147483647", 200);
    EXPECT_GE(*seen.begin(), -2147483648LL);
    EXPECT_LE(*seen.rbegin(), 2147483647LL);
    EXPECT_LT(*seen.begin(), -1000000);
    EXPECT_GT(*seen.rbegin(), 1000000);
}

TEST(RandomText, SingleValueRange) {
    EXPECT_EQ(GenerateRandomText(Fields(0, "3", "-7", "-7"), 1), "-7-7-7");
    EXPECT_EQ(GenerateRandomText(Fields(1, "3", "q", "q"), 1), "qqq");
}

TEST(RandomText, CharacterRangeGivesCapitalsWithBothEnds) {
    const auto range = RandomModeDefaultRange(1);
    ASSERT_TRUE(range);
    const std::string text =
        GenerateRandomText(Fields(1, "5000", std::string(range->min), std::string(range->max)), 11);
    ASSERT_EQ(text.size(), 5000u);
    EXPECT_TRUE(OnlyOf(text, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_NE(text.find('A'), std::string::npos);
    EXPECT_NE(text.find('Z'), std::string::npos);
}

TEST(RandomText, OnlyTheFirstCharacterOfMinAndMaxCounts) {
    EXPECT_EQ(GenerateRandomText(Fields(1, "200", "Apple", "Zoo"), 5),
              GenerateRandomText(Fields(1, "200", "A", "Z"), 5));
}

TEST(RandomText, CharacterCodesAreEightBit) {
    const std::string text = GenerateRandomText(Fields(1, "2000", "\xE0", "\xFF"), 5);
    EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) >= 0xE0; }));
}

TEST(RandomText, SubsetDrawsEachCharacterAboutEquallyOften) {
    const std::string text = GenerateRandomText(Fields(2, "10000", "0", "9", ".-"), 9);
    ASSERT_EQ(text.size(), 10000u);
    EXPECT_TRUE(OnlyOf(text, ".-"));
    const auto dots = std::count(text.begin(), text.end(), '.');
    EXPECT_GT(dots, 4500);
    EXPECT_LT(dots, 5500);
}

TEST(RandomText, SameSeedSameText) {
    for (int mode : {0, 1, 2}) {
        const auto fields = Fields(mode, "300", mode == 1 ? "a" : "0", mode == 1 ? "z" : "99");
        EXPECT_EQ(GenerateRandomText(fields, 42), GenerateRandomText(fields, 42)) << mode;
        EXPECT_NE(GenerateRandomText(fields, 42), GenerateRandomText(fields, 43)) << mode;
    }
}

TEST(RandomText, UnknownModeDrawsNothing) { EXPECT_EQ(GenerateRandomText(Fields(-1, "10", "0", "9"), 1), ""); }

TEST(RandomModeDefaultRange, PerMode) {
    const auto numeric = RandomModeDefaultRange(0);
    ASSERT_TRUE(numeric);
    EXPECT_EQ(numeric->min, "0");
    EXPECT_EQ(numeric->max, "9");
    const auto ascii = RandomModeDefaultRange(1);
    ASSERT_TRUE(ascii);
    EXPECT_EQ(ascii->min, "A");
    EXPECT_EQ(ascii->max, "Z");
    EXPECT_FALSE(RandomModeDefaultRange(2));
}

}  // namespace
}  // namespace sonorix
