// SPDX-License-Identifier: GPL-3.0-or-later
// Note names: a number's name reads back as that number (its octave counted
// from C0 = 24, wrapping in 32 bits), and any text reads without harm.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "mapping/note_names.h"

using sonorix::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::int32_t number = sonorix::NoteNameToNumber(text);
    if (text.empty() || std::string_view("ABCDEFGabcdefg").find(text.front()) == std::string_view::npos)
        Check(number == -1, "a text without a leading pitch letter reads as -1");

    if (size >= sizeof(std::int32_t)) {
        std::int32_t x = 0;
        std::memcpy(&x, data, sizeof x);
        const auto expected = static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + 24u);
        Check(sonorix::NoteNameToNumber(sonorix::NoteNumberToName(x)) == expected,
              "NoteNameToNumber(NoteNumberToName(x)) == x + 24");
    }
    return 0;
}
