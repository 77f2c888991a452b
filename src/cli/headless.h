// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's work without a window: --export and --events.
#include <iosfwd>
#include <string>

#include "cli/command_line.h"

namespace sonorix {
class SynthEngine;
}

namespace sonorix::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs an Export or Events command. Prints nothing to `err` on success;
// on failure one line saying what failed and the system's reason, and
// returns kExitFailure. Events go to `out`. A progress line is shown on
// `err` for work longer than about a second, only when `errIsTerminal`.
// An audio export renders through `engine`.
int RunHeadless(SynthEngine& engine, const Options& options, std::ostream& out, std::ostream& err, bool errIsTerminal);

}  // namespace sonorix::cli
