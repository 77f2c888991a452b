// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run's clock in the window: the steady clock, and a precise timer on the
// window's thread that calls back when a wake is due.
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "transport/transport.h"

namespace sonorix {

class QtRunClock final : public TransportClock {
public:
    QtRunClock();
    // What a due wake calls; set once, before the first wake.
    void setOnWake(std::function<void()> onWake) { onWake_ = std::move(onWake); }

    std::int64_t NowMs() override { return elapsed_.elapsed(); }
    void WakeAt(std::int64_t dueMs, std::int64_t noteMs) override;
    void CancelWake() override { timer_.stop(); }

private:
    QElapsedTimer elapsed_;
    QTimer timer_;
    std::function<void()> onWake_;
};

}  // namespace sonorix
