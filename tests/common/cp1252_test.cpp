// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/cp1252.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace sonorix {
namespace {

TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(Cp1252, GoldenUtf8) {
    const struct {
        std::uint8_t byte;
        std::string utf8;
    } cases[] = {
        {'A', "A"},
        {0x80, "\xE2\x82\xAC"},  // euro sign
        {0x81, "\xC2\x81"},      // undefined: the C1 control
        {0x8A, "\xC5\xA0"},      // S caron
        {0x9F, "\xC5\xB8"},      // Y diaeresis
        {0xA0, "\xC2\xA0"},
        {0xC9, "\xC3\x89"},      // E acute
        {0xFF, "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int{c.byte};
        EXPECT_EQ(Utf8ToCp1252(c.utf8), std::string(1, static_cast<char>(c.byte))) << int{c.byte};
    }
}

TEST(Cp1252, CodePointsTheCodePageLacks) {
    for (const char32_t cp : {char32_t{0x100}, char32_t{0x4E2D}, char32_t{0x1F600}, char32_t{0x20AD}})
        EXPECT_EQ(CodePointToCp1252(cp), std::nullopt) << static_cast<std::uint32_t>(cp);
    EXPECT_EQ(Utf8ToCp1252("a\xE4\xB8\xAD"), std::nullopt);
}

TEST(Cp1252, InvalidUtf8) {
    const std::string cases[] = {
        "\xC3",              // cut short
        "\x80",              // lone continuation byte
        "\xC0\x80",          // overlong
        "\xE0\x80\x80",      // overlong
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xF8\x88\x80\x80\x80",
        "\xC3\x28",
    };
    for (const auto& s : cases) {
        EXPECT_FALSE(IsValidUtf8(s));
        EXPECT_EQ(Utf8ToCp1252(s), std::nullopt);
        std::size_t pos = 0;
        EXPECT_EQ(DecodeUtf8(s, pos), std::nullopt);
        EXPECT_EQ(pos, 0u);
    }
}

TEST(Cp1252, DecodeAdvancesOneCodePoint) {
    const std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const struct {
        char32_t cp;
        std::size_t end;
    } steps[] = {{U'a', 1}, {0xE9, 3}, {0x20AC, 6}, {0x1F600, 10}};
    std::size_t pos = 0;
    for (const auto& step : steps) {
        EXPECT_EQ(DecodeUtf8(s, pos), step.cp);
        EXPECT_EQ(pos, step.end);
    }
    EXPECT_EQ(DecodeUtf8(s, pos), std::nullopt);
}

TEST(Cp1252, ToLower) {
    const struct {
        std::uint8_t byte, lower;
    } cases[] = {
        {'A', 'a'},   {'Z', 'z'},   {'a', 'a'},   {'@', '@'},   {'[', '['},   {'0', '0'},
        {0xC0, 0xE0}, {0xC9, 0xE9}, {0xDE, 0xFE}, {0xD7, 0xD7}, {0xDF, 0xDF}, {0xE9, 0xE9},
        {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}, {0x9A, 0x9A}, {0x80, 0x80},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp1252ToLower(c.byte), c.lower) << int{c.byte};
}

}  // namespace
}  // namespace sonorix
