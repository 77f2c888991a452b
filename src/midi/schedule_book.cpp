// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/schedule_book.h"

#include <algorithm>

namespace sonorix {

void ScheduleBook::Add(std::int64_t ms, std::uint32_t word) {
    const std::lock_guard<InheritingMutex> lock(mutex_);
    // A run hands messages over in time order, so this is the back nearly
    // always.
    const auto at = std::upper_bound(pending_.begin(), pending_.end(), ms,
                                     [](std::int64_t t, const Message& m) { return t < m.ms; });
    pending_.insert(at, Message{ms, word});
}

void ScheduleBook::ApplyDue(std::int64_t ms, const std::function<void(std::uint32_t)>& apply) {
    const std::lock_guard<InheritingMutex> lock(mutex_);
    while (!pending_.empty() && pending_.front().ms <= ms) {
        apply(pending_.front().word);
        pending_.pop_front();
    }
    appliedThrough_ = std::max(appliedThrough_, ms);
}

std::int64_t ScheduleBook::Withdraw(std::int64_t renderedMs) {
    const std::lock_guard<InheritingMutex> lock(mutex_);
    // What is still kept has not been applied; everything before it, up to
    // where the rendering thread was, has.
    std::int64_t done = renderedMs;
    if (!pending_.empty()) done = std::min(done, pending_.front().ms - 1);
    pending_.clear();
    return std::max(appliedThrough_, done);
}

bool ScheduleBook::Empty() const {
    const std::lock_guard<InheritingMutex> lock(mutex_);
    return pending_.empty();
}

}  // namespace sonorix
