// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a render job's callbacks said, watched from the test's thread.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "jobs/render_job.h"

namespace sonorix::test {

class JobWatch {
public:
    RenderJob::Callbacks Callbacks() {
        RenderJob::Callbacks c;
        c.progress = [this](const JobProgress& p) { Note([&] { progress_.push_back(p); }); };
        c.finished = [this](const RenderResult& r) { Note([&] { ++ends_, result_ = r; }); };
        c.failed = [this](const Error& e) { Note([&] { ++ends_, error_ = e; }); };
        c.shortOfSpace = [this](const SpaceShortage& s) { Note([&] { shortage_ = s; }); };
        return c;
    }

    // Until the job has ended, by finishing or failing.
    void WaitForEnd() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return ends_ > 0; });
    }
    void WaitForProgress() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !progress_.empty(); });
    }
    void WaitForShortage() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return shortage_.has_value(); });
    }

    // Read once the job is destroyed or has ended.
    int ends() const { return ends_; }
    // Whether any call came after the end, or on the test's own thread.
    bool afterEnd() const { return afterEnd_; }
    bool onTestThread() const { return onTestThread_; }
    const std::optional<RenderResult>& result() const { return result_; }
    const std::optional<Error>& error() const { return error_; }
    const std::vector<JobProgress>& progress() const { return progress_; }

private:
    template <typename F>
    void Note(F f) {
        {
            const std::lock_guard lock(mutex_);
            if (ends_ > 0) afterEnd_ = true;
            if (std::this_thread::get_id() == testThread_) onTestThread_ = true;
            f();
        }
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    const std::thread::id testThread_ = std::this_thread::get_id();
    int ends_ = 0;
    bool afterEnd_ = false;
    bool onTestThread_ = false;
    std::optional<RenderResult> result_;
    std::optional<Error> error_;
    std::optional<SpaceShortage> shortage_;
    std::vector<JobProgress> progress_;
};

}  // namespace sonorix::test
