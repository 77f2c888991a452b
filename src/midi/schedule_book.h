// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Messages handed to a synth ahead of time, kept until the rendering thread
// reaches their millisecond. The window's thread writes, the rendering
// thread applies; a withdrawal between the two is atomic, so a message is
// either sounded or withdrawn, never both and never lost.
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "midi/inheriting_mutex.h"

namespace sonorix {

class ScheduleBook {
public:
    struct Message {
        std::int64_t ms = 0;
        std::uint32_t word = 0;  // a packed short message
    };

    // Keeps `word` for `ms`, after every message kept for `ms` or earlier:
    // messages of one millisecond are applied in the order given.
    void Add(std::int64_t ms, std::uint32_t word);

    // On the rendering thread, before the block of millisecond `ms`: applies
    // every message due by then, in order. Later calls for an earlier `ms`
    // apply nothing new. `apply` runs under the book's lock and must not
    // call back into it.
    void ApplyDue(std::int64_t ms, const std::function<void(std::uint32_t)>& apply);

    // Drops every message not yet applied. Returns the last millisecond
    // whose messages have all been applied (-1 before any); nothing of a
    // later one has been. `renderedMs` is where the rendering thread was
    // seen last: a millisecond up to it with nothing kept for it counts as
    // done, though no message asked for it to be applied.
    std::int64_t Withdraw(std::int64_t renderedMs);

    bool Empty() const;

private:
    mutable InheritingMutex mutex_;
    std::deque<Message> pending_;  // ordered by ms, then by when added
    std::int64_t appliedThrough_ = -1;
};

}  // namespace sonorix
