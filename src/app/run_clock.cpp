// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_clock.h"

#include <algorithm>

namespace sonorix {

QtRunClock::QtRunClock() {
    elapsed_.start();
    timer_.setSingleShot(true);
    // A coarse timer may fire up to 5 % late, which a note would hear.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (onWake_) onWake_();
    });
}

void QtRunClock::WakeAt(std::int64_t dueMs, std::int64_t) {
    const std::int64_t wait = std::max<std::int64_t>(dueMs - NowMs(), 0);
    timer_.start(static_cast<int>(std::min<std::int64_t>(wait, 1 << 30)));
}

}  // namespace sonorix
