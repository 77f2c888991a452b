// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line parser on arbitrary argument lists (split at NUL bytes):
// it either gives options or a reason, never both, and what it accepts
// keeps its own rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "fuzz_check.h"

using sonorix::fuzz::Check;
using namespace sonorix::cli;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    const ParseResult r = ParseArguments(args);
    Check(r.options.has_value() != !r.error.empty(), "options or an error, not both");
    if (!r.options) return 0;
    const Options& o = *r.options;
    Check(!(o.pi && o.data), "pi and data together");
    if (o.mode == Mode::Export) Check(!o.output.empty(), "export without an output");
    if (o.mode != Mode::Export) Check(o.timing == Timing::Fixed, "timing without export");
    Check(!(o.numbers && (o.pi || o.data)), "numbers beside other data");
    if (!o.numbers) Check(!o.column && !o.bands && !o.log && !o.min && !o.max, "number rules without numbers");
    if (o.bands) Check(*o.bands >= sonorix::kMinBands && *o.bands <= sonorix::kMaxBands, "bands in range");
    if (o.min && o.max) Check(*o.min < *o.max, "the minimum below the maximum");
    return 0;
}
