// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string_view>

namespace sonorix {

// The lenient read of every number typed into a field: leading blanks
// (spaces and tabs), an optional sign, decimal digits or hexadecimal digits
// after "$", "x", "X", "0x", "0X". A whole valid text gives its value
// (decimal within the signed 32-bit range, hex of up to eight significant
// digits as a 32-bit pattern); otherwise the value accumulated before the
// first character that does not fit, without the sign, as a 32-bit pattern
// ("" -> 0, "12a" -> 12, "-5x" -> 5, "2147483648" -> 214748364). Never fails.
std::int32_t ReadIntLenient(std::string_view text);

// The strict read of settings files: the whole text must form such a number,
// else `fallback`.
std::int32_t ReadIntStrict(std::string_view text, std::int32_t fallback);

}  // namespace sonorix
