// SPDX-License-Identifier: GPL-3.0-or-later
// The line rule on any bytes: the one-pass ToDataText agrees with splitting
// and joining, and gives a clean data text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/data_text.h"
#include "fuzz_check.h"

using sonorix::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = sonorix::ToDataText(bytes);

    Check(text == sonorix::JoinLines(sonorix::SplitLines(bytes)), "ToDataText(x) == JoinLines(SplitLines(x))");
    Check(text.find('\0') == std::string::npos, "no zero byte in a data text");
    Check(text.empty() || text.ends_with("\r\n"), "a data text ends with CR LF");
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') Check(i + 1 < text.size() && text[i + 1] == '\n', "every CR is followed by LF");
        if (text[i] == '\n') Check(i > 0 && text[i - 1] == '\r', "every LF follows a CR");
    }
    Check(sonorix::ToDataText(text) == text, "a data text is its own data text");
    std::string inPlace(bytes);
    sonorix::ToDataTextInPlace(inPlace);
    Check(inPlace == text, "ToDataTextInPlace(x) == ToDataText(x)");
    return 0;
}
