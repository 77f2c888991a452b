// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/precise_wait.h"

#include <thread>

namespace sonorix {

namespace {

// Longer than a sleep's usual overshoot, short enough that the spin costs
// little.
constexpr auto kSpinMargin = std::chrono::milliseconds(1);

}  // namespace

void WaitUntil(std::chrono::steady_clock::time_point deadline) {
    using Clock = std::chrono::steady_clock;
    if (deadline - Clock::now() > kSpinMargin) std::this_thread::sleep_until(deadline - kSpinMargin);
    while (Clock::now() < deadline) std::this_thread::yield();
}

void SteadyWaiter::WaitUntil(Clock::time_point deadline, std::int64_t milliseconds) {
    if (milliseconds <= 0) return;
    sonorix::WaitUntil(deadline);
}

void SteadyWaiter::Wait(std::int64_t milliseconds) {
    if (milliseconds <= 0) return;
    sonorix::WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds));
}

}  // namespace sonorix
