// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapping/int_read.h"

namespace sonorix {

namespace {

struct Parsed {
    std::uint32_t bits;  // magnitude (sign applied only when whole), as a 32-bit pattern
    bool whole;          // the whole text formed a number
};

int DecimalDigit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Blanks are spaces and tabs: what a user can type before a number in a
// one-line field.
Parsed Parse(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    bool hex = false;
    if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    std::uint32_t acc = 0;
    bool anyDigit = false;
    if (hex) {
        // Leading zeros are not significant; a ninth significant digit does not fit.
        int significant = 0;
        for (; i < n; ++i) {
            const int d = HexDigit(s[i]);
            if (d < 0) break;
            if (acc != 0 || d != 0) {
                if (significant == 8) break;
                acc = (acc << 4) | static_cast<std::uint32_t>(d);
                ++significant;
            }
            anyDigit = true;
        }
    } else {
        const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
        for (; i < n; ++i) {
            const int d = DecimalDigit(s[i]);
            if (d < 0) break;
            const auto digit = static_cast<std::uint32_t>(d);
            if (acc > (limit - digit) / 10) break;  // this digit would leave the range
            acc = acc * 10 + digit;
            anyDigit = true;
        }
    }
    const bool whole = anyDigit && i == n;
    return {whole && negative ? 0u - acc : acc, whole};
}

}  // namespace

std::int32_t ReadIntLenient(std::string_view text) {
    return static_cast<std::int32_t>(Parse(text).bits);
}

std::int32_t ReadIntStrict(std::string_view text, std::int32_t fallback) {
    const Parsed p = Parse(text);
    return p.whole ? static_cast<std::int32_t>(p.bits) : fallback;
}

}  // namespace sonorix
