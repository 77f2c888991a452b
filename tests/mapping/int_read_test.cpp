// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapping/int_read.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace sonorix {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct ReadCase {
    std::string text;
    std::int32_t value;
};

TEST(ReadIntLenient, Table) {
    const ReadCase cases[] = {
        {"", 0},
        {"0", 0},
        {"12", 12},
        {"12a", 12},
        {"-5", -5},
        {"-5x", 5},
        {"+7", 7},
        {"  42", 42},
        {"\t42", 42},
        {" \t -3", -3},
        {"\n5", 0},
        {"- 3", 0},
        {"42 ", 42},
        {"-42 ", 42},
        {"1.5", 1},
        {"100ms", 100},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"00000000002147483647", kMax},
        {"2147483648", 214748364},
        {"-2147483649", 214748364},
        {"99999999999", 999999999},
        {"-2147483648x", kMin},
        {"$1F4", 500},
        {"$1f4", 500},
        {"x1F4", 500},
        {"X1F4", 500},
        {"0x1F4", 500},
        {"0X1f4", 500},
        {" -$10", -16},
        {"+0x10", 16},
        {"$7FFFFFFF", kMax},
        {"$80000000", kMin},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"$000000001", 1},
        {"$00000000FFFFFFFF", -1},
        {"$123456789", 0x12345678},
        {"$FFFFFFFFF", -1},
        {"$", 0},
        {"x", 0},
        {"0x", 0},
        {"-0x", 0},
        {"$1G", 1},
        {"-$1G", 1},
        {"$-1", 0},
        {"0x0", 0},
        {"00x5", 0},
        {"0", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadIntLenient(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadIntStrict, Table) {
    constexpr std::int32_t kFallback = 99;
    const ReadCase cases[] = {
        {"", kFallback},
        {"12", 12},
        {"12a", kFallback},
        {"-5x", kFallback},
        {"12 ", kFallback},
        {"  -12", -12},
        {"\t+0", 0},
        {"-", kFallback},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"2147483648", kFallback},
        {"-2147483649", kFallback},
        {"0x1F4", 500},
        {"$1F4", 500},
        {"x10", 16},
        {"$FFFFFFFF", -1},
        {"$000000001", 1},
        {"$123456789", kFallback},
        {"$", kFallback},
        {"0x", kFallback},
        {"$1G", kFallback},
        {"1.5", kFallback},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadIntStrict(c.text, kFallback), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace sonorix
