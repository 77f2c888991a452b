// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock that moves only when told: the test side of a run's clock.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "transport/transport.h"

namespace sonorix {

class ManualClock : public TransportClock {
public:
    std::int64_t NowMs() override { return now; }
    void WakeAt(std::int64_t dueMs, std::int64_t noteMs) override {
        wake = dueMs;
        if (noteMs != 0) {
            notes.push_back(noteMs);
            noteStarted = true;
        }
    }
    void CancelWake() override { wake.reset(); }
    std::int64_t LookaheadMs() override { return lookahead; }

    // Lets `duringNote` act while a note that has just started sounds, then
    // moves the time to the wake asked for and advances the transport.
    // False when nothing is waiting.
    bool RunNext(Transport& transport, const std::function<void(std::int64_t noteMs)>& duringNote = {}) {
        if (noteStarted) {
            noteStarted = false;
            if (duringNote) duringNote(notes.back());
        }
        if (!wake) return false;
        now = std::max(now, *std::exchange(wake, std::nullopt)) + late;
        transport.Advance();
        return true;
    }

    std::int64_t now = 3'600'000;
    std::int64_t late = 0;  // every wake comes this much after its time
    // Above 0, the clock of an output that takes notes this far ahead.
    std::int64_t lookahead = 0;
    std::optional<std::int64_t> wake;
    std::vector<std::int64_t> notes;  // the length of each note started
    bool noteStarted = false;
};

}  // namespace sonorix
