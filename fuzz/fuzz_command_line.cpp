// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line parser on arbitrary argument lists (split at NUL bytes):
// it either gives options or throws a reason, and what it accepts
// keeps its own rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "common/error.h"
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
    Options o;
    try {
        o = ParseArguments(args);
    } catch (const sonorix::Error& e) {
        Check(*e.what() != '\0', "a refusal says why");
        return 0;
    }
    Check(!(o.pi && o.data), "pi and data together");
    if (o.mode == Mode::Export) Check(!o.output.empty(), "export without an output");
    if (o.mode != Mode::Export) Check(o.timing == Timing::Fixed, "timing without export");
    Check(!(o.numbers && (o.pi || o.data)), "numbers beside other data");
    if (!o.numbers) Check(!o.column && !o.bands && !o.log && !o.min && !o.max, "number rules without numbers");
    if (o.bands) Check(*o.bands >= sonorix::kMinBands && *o.bands <= sonorix::kMaxBands, "bands in range");
    if (o.min && o.max) Check(*o.min < *o.max, "the minimum below the maximum");
    return 0;
}
