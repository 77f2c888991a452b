// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Real-time scheduling for the thread that feeds the sound: beside a busy
// machine's other work an ordinary thread wakes late, and the sound runs
// dry. Asked once per thread, first of the kernel where the process may
// (RLIMIT_RTPRIO, or the privilege), then of a desktop's RealtimeKit over
// the system bus. Where neither grants it the thread runs as before,
// without a word: most machines are not busy enough to need it.
#include <functional>

namespace sonorix {

// A thread by its kernel id (gettid), which both ways take.
using ThreadId = long;

struct RealtimeWays {
    // Each says whether `thread` now runs at `priority` (1-99, round robin).
    std::function<bool(ThreadId thread, int priority)> kernel;
    std::function<bool(ThreadId thread, int priority)> realtimeKit;

    // The system's own; on a platform without either, both say no.
    static RealtimeWays System();
};

enum class RealtimeGrant { none, kernel, realtimeKit };

// Above a desktop's ordinary threads, below its sound server's own
// (PulseAudio's and PipeWire's ask for 5 to 20 through RealtimeKit too).
inline constexpr int kFeedPriority = 10;

// Asks for `thread` to run in real time; never fails, never prints.
RealtimeGrant AskRealtime(ThreadId thread, const RealtimeWays& ways = RealtimeWays::System());

// The calling thread's id.
ThreadId CurrentThread();

}  // namespace sonorix
