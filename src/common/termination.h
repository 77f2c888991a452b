// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signals that ask a program to end (SIGINT, SIGTERM, SIGHUP) become a
// request that long work polls through its cancel callback, so that it can
// stop, take its temporary file with it and say so in one line, instead of
// dying with the file left behind. The handlers do nothing but record the
// signal and wake a pipe, which is all a handler may safely do.
#include <functional>
#include <memory>
#include <string>

namespace sonorix {

class TerminationSignals {
public:
    // Catches SIGINT, SIGTERM and SIGHUP, and ignores SIGXFSZ, so that a
    // write past a file-size limit (`ulimit -f`) fails with EFBIG ("File too
    // large") like any failed write instead of killing the program. Once a
    // signal has been caught, a second one ends the program at once, as if
    // none were caught: a user is never stuck with work that does not stop.
    // One at a time in a process; throws std::logic_error for a second.
    TerminationSignals();
    // Puts back what was there before, and forgets a signal caught.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The first signal caught, 0 until one is. Cheap: for every poll.
    int Caught() const;
    // Readable once a signal is caught, for an event loop to watch
    // (QSocketNotifier); -1 where the platform has none.
    int WakeDescriptor() const;
};

// The exit code shells give a program that a signal ended: 128 + signal
// (130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP).
int ExitCodeForSignal(int signal);
// "SIGTERM", "SIGINT", "SIGHUP"; "signal N" for another.
std::string SignalName(int signal);

// For the window: catches the signals as TerminationSignals does and calls
// `onSignal` with the signal once, on a thread of its own, when the first
// arrives. The window hands it to its own thread there to cancel its jobs
// and close without asking. Destroyed, the handlers are put back and the
// thread ends; `onSignal` is not called after that.
class TerminationWatch {
public:
    virtual ~TerminationWatch() = default;
};
std::unique_ptr<TerminationWatch> WatchTermination(std::function<void(int signal)> onSignal);

}  // namespace sonorix
