// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run's clock in the window: the sample clock of a device that keeps one
// (the built-in synth), else the steady clock; and a precise timer on the
// window's thread that calls back when a wake is due.
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "midi/midi_out.h"
#include "transport/transport.h"

namespace sonorix {

class QtRunClock final : public TransportClock {
public:
    QtRunClock();
    // What a due wake calls; set once, before the first wake.
    void setOnWake(std::function<void()> onWake) { onWake_ = std::move(onWake); }

    // How far ahead of a synth's rendering a run hands over its notes at
    // least; the run reaches further while its wakes come late.
    static constexpr std::int64_t kLookaheadMs = 100;

    // The device schedule runs keep time by from now on, null for the
    // steady clock. Changed only while nothing plays: the times of a run
    // are on one clock.
    void UseSchedule(MidiSchedule* schedule) { schedule_ = schedule; }
    MidiSchedule* schedule() const { return schedule_; }

    std::int64_t NowMs() override { return schedule_ ? schedule_->EarliestMs() : elapsed_.elapsed(); }
    std::int64_t HeardMs() override { return schedule_ ? schedule_->HeardMs() : NowMs(); }
    std::int64_t LookaheadMs() override { return schedule_ ? kLookaheadMs : 0; }
    void WakeAt(std::int64_t dueMs, std::int64_t noteMs) override;
    void CancelWake() override { timer_.stop(); }

private:
    MidiSchedule* schedule_ = nullptr;
    QElapsedTimer elapsed_;
    QTimer timer_;
    std::function<void()> onWake_;
};

}  // namespace sonorix
