// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/render_job.h"

#include <exception>
#include <new>

#include "score/voices.h"

namespace sonorix {

// Runs one piece of work on a thread of its own and tells the caller how it ends. Start launches
// Run, which builds the voices from the job's own copies and gives the work hooks for progress,
// cancel and lack of space. A space question blocks the job's thread until AnswerSpace or a stop
// wakes it, with mutex_ guarding the answer between the threads. Whatever the work throws is
// turned into an error for the failed callback.
RenderJob::RenderJob(SynthEngine& engine, std::string data, Setup setup, std::filesystem::path target, Work work,
                     Callbacks callbacks)
    : engine_(engine),
      data_(std::move(data)),
      setup_(std::move(setup)),
      target_(std::move(target)),
      work_(std::move(work)),
      callbacks_(std::move(callbacks)) {}

RenderJob::~RenderJob() {
    // Wakes a space question too; the thread then joins.
    Cancel();
}

void RenderJob::Start() {
    // The thread stays joinable after Run has returned, so a finished job can't be started again
    // either.
    if (thread_.joinable()) return;
    started_ = std::chrono::steady_clock::now();
    // The token comes from stop_, which exists before the thread, so a Cancel made earlier is
    // already seen.
    thread_ = std::jthread([this, stop = stop_.get_token()] { Run(stop); });
}

void RenderJob::AnswerSpace(bool goOn) {
    {
        const std::lock_guard lock(mutex_);
        goOn_ = goOn;
    }
    answered_.notify_all();
}

bool RenderJob::WaitForSpaceAnswer(const std::stop_token& stop, const SpaceShortage& shortage) {
    if (!callbacks_.shortOfSpace) return true;
    // Asked without the lock held, so the callback may itself call AnswerSpace; the wait then
    // finds the answer and returns at once.
    callbacks_.shortOfSpace(shortage);
    std::unique_lock lock(mutex_);
    // A stop wakes the wait itself: no poll.
    answered_.wait(lock, stop, [this] { return goOn_.has_value(); });
    // Without an answer, as after a stop, this is a no, and a stop overrules a yes.
    return goOn_.value_or(false) && !stop.stop_requested();
}

void RenderJob::Report(std::int64_t doneMs, std::int64_t totalMs) {
    if (!callbacks_.progress || totalMs <= 0 || doneMs <= 0) return;
    const auto now = std::chrono::steady_clock::now();
    // The end once, however long the tail after it.
    const bool end = doneMs >= totalMs;
    if (end ? reportedEnd_ : lastReport_ && now - *lastReport_ < kProgressEvery) return;
    reportedEnd_ = end;
    lastReport_ = now;
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - started_).count();
    JobProgress p;
    // After 3000 ms with 15000 of 60000 done, permille is 250 and 3000 * 45000 / 15000 / 1000
    // leaves 9 seconds.
    p.permille = static_cast<int>(std::min(doneMs, totalMs) * 1000 / totalMs);
    p.secondsLeft = elapsedMs * (totalMs - std::min(doneMs, totalMs)) / doneMs / 1000;
    callbacks_.progress(p);
}

void RenderJob::Run(const std::stop_token& stop) {
    std::optional<RenderResult> result;
    std::optional<Error> failure;
    try {
        VoiceScores voices(data_, setup_);
        // A setup whose every voice is muted renders no note; a video still shows voice 1.
        std::optional<Score> silent;
        if (voices.Count() == 0) silent.emplace(data_, setup_.voices.front());
        Score& picture = voices.Count() > 0 ? voices.ScoreOf(0) : *silent;
        RenderHooks hooks;
        hooks.progress = [this](std::int64_t done, std::int64_t total) { Report(done, total); };
        hooks.cancelled = [&stop] { return stop.stop_requested(); };
        hooks.shortOfSpace = [this, &stop](const SpaceShortage& shortage) { return WaitForSpaceAnswer(stop, shortage); };
        result = work_(engine_, picture, voices, target_, hooks);
    } catch (const Error& e) {
        failure = e;
    } catch (const std::bad_alloc&) {
        failure = Error("Not enough memory for the export");
    } catch (const std::exception& e) {
        failure = Error(e.what());
    } catch (...) {
        failure = Error("The export failed");
    }
    // Called outside the try, so an exception from finished can't lead to failed as well.
    if (failure) {
        if (callbacks_.failed) callbacks_.failed(*failure);
    } else if (callbacks_.finished) {
        callbacks_.finished(*result);
    }
}

RenderJob::Work AudioWork(RenderOptions options) {
    return [options = std::move(options)](SynthEngine& engine, Score&, VoiceScores& voices,
                                          const std::filesystem::path& target, const RenderHooks& hooks) {
        return RenderAudio(engine, voices, target, options, hooks);
    };
}

}  // namespace sonorix
