// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parser's answer as one value, so a table of cases can check either.
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "common/error.h"

namespace sonorix::cli {

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // what the parser's Error said
};

inline ParseResult Parse(const std::vector<std::string>& args) {
    try {
        return {ParseArguments(args), {}};
    } catch (const Error& e) {
        return {std::nullopt, e.what()};
    }
}

}  // namespace sonorix::cli
