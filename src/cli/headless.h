// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's work without a window: --export and --events.
#include <functional>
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

// Runs an Export or Events command. Events, and an export to "-", go to
// `out`, nothing else does. On `err`: the settings file's table lines that
// play otherwise than they say, an audio export's summary ("Exported 1:00
// to pi.flac · −16.0 LUFS · peak −1.2 dBTP") and a warning when the range
// has no note, unless --quiet; on failure one line saying what failed and
// the system's reason, and kExitFailure is returned with nothing written
// (an empty range or clip is a failure). A progress line is shown on `err`
// for work longer than about a second, only when `errIsTerminal`. An audio
// export renders through `engine`. `--data -` reads `in`, standard input
// when null. `signalCaught` (TerminationSignals::Caught) is polled while
// the work runs: once it gives a signal, the work stops, an export leaves
// its target as it was, one line says so and the signal's exit code
// (ExitCodeForSignal) is returned. Work completed before it asked stands.
using SignalCaught = std::function<int()>;
int RunHeadless(SynthEngine& engine, const Options& options, std::ostream& out, std::ostream& err, bool errIsTerminal,
                std::istream* in = nullptr, const SignalCaught& signalCaught = {});

// The program's own run of `options` on the standard streams: --help and
// --version answered, else RunHeadless with SIGINT, SIGTERM and SIGHUP
// cancelling the work, which then removes its temporary file.
int RunFromMain(SynthEngine& engine, const Options& options);

}  // namespace sonorix::cli
