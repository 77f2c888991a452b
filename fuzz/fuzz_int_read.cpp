// SPDX-License-Identifier: GPL-3.0-or-later
// ReadIntLenient and ReadIntStrict against a slow reference written from
// the rule in 64-bit arithmetic.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "fuzz_check.h"
#include "mapping/int_read.h"

using sonorix::fuzz::Check;

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

struct Reading {
    bool whole;          // the whole text forms a number
    std::uint32_t bits;  // the value as a 32-bit pattern
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Reading Reference(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';

    const std::string_view rest = s.substr(i);
    std::size_t prefix = 0;
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        prefix = 2;
    else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        prefix = 1;
    const bool hex = prefix > 0;
    i += prefix;

    const std::size_t firstDigit = i;
    std::int64_t magnitude = 0;  // accumulated so far, without the sign
    if (hex) {
        int significant = 0;
        for (; i < s.size(); ++i) {
            const int d = HexValue(s[i]);
            if (d < 0) break;
            if (magnitude == 0 && d == 0) continue;  // leading zeros count for nothing
            if (significant == 8) break;
            magnitude = magnitude * 16 + d;
            ++significant;
        }
    } else {
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') break;
            const std::int64_t next = magnitude * 10 + (s[i] - '0');
            const std::int64_t value = negative ? -next : next;
            if (value < kMin || value > kMax) break;
            magnitude = next;
        }
    }
    const bool whole = i > firstDigit && i == s.size();
    // Conversion to unsigned wraps modulo 2^32: the 32-bit pattern.
    if (whole) return {true, static_cast<std::uint32_t>(negative ? -magnitude : magnitude)};
    return {false, static_cast<std::uint32_t>(magnitude)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Reading expected = Reference(text);
    const auto value = static_cast<std::int32_t>(expected.bits);

    Check(sonorix::ReadIntLenient(text) == value, "ReadIntLenient agrees with the reference");
    for (const std::int32_t fallback : {std::int32_t{0}, std::int32_t{-1}, static_cast<std::int32_t>(kMin)})
        Check(sonorix::ReadIntStrict(text, fallback) == (expected.whole ? value : fallback),
              "ReadIntStrict agrees with the reference");
    return 0;
}
