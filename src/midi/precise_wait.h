// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The blocking wait of a sounding note.
#include <chrono>
#include <cstdint>

namespace sonorix {

// Returns at `deadline` or just after: sleeps until shortly before it and
// yields in a short spin for the rest, since a plain sleep overshoots by a
// tenth of a millisecond and more.
void WaitUntil(std::chrono::steady_clock::time_point deadline);

// The seam between a note and the clock; tests record the requested waits.
class Waiter {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~Waiter() = default;
    // Blocks for `milliseconds`; zero or less returns at once.
    virtual void Wait(std::int64_t milliseconds) = 0;
    // Blocks until `deadline`, the end of a note `milliseconds` long on a
    // run's own timeline. A waiter that keeps no time waits the duration.
    virtual void WaitUntil(Clock::time_point /*deadline*/, std::int64_t milliseconds) { Wait(milliseconds); }
    virtual Clock::time_point Now() const { return Clock::now(); }
};

class SteadyWaiter final : public Waiter {
public:
    void Wait(std::int64_t milliseconds) override;
    void WaitUntil(Clock::time_point deadline, std::int64_t milliseconds) override;
};

}  // namespace sonorix
