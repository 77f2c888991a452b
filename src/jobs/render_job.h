// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A render (audio or video) as a job beside everything else: it runs on a
// thread of its own from copies of the data and setup, and reports through
// callbacks on that thread. Nothing waits for it in a loop; Cancel ends it
// at the render's next ask, a few ms at any stage.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "common/error.h"
#include "render/render.h"
#include "score/setup.h"

namespace sonorix {

class Score;
class SynthEngine;
class VoiceScores;

// How far a job is: thousandths of its length and the seconds still to go.
struct JobProgress {
    int permille = 0;
    std::int64_t secondsLeft = 0;
};

class RenderJob {
public:
    // What the job's thread makes of the setup's sounding voices; `picture`
    // is the first of them (voice 1 when every voice is muted), for a
    // video's roll.
    using Work = std::function<RenderResult(SynthEngine& engine, Score& picture, VoiceScores& voices,
                                            const std::filesystem::path& target, const RenderHooks& hooks)>;

    // All are called on the job's thread and may be empty. Exactly one of
    // `finished` (a cancel included: its result is not completed) and
    // `failed` ends every started job; nothing is called after it. None
    // may destroy the job.
    struct Callbacks {
        // At most every kProgressEvery, and once at the end of the length.
        std::function<void(const JobProgress&)> progress;
        std::function<void(const RenderResult&)> finished;
        // The user's text and the system's reason.
        std::function<void(const Error&)> failed;
        // The render may not fit in the free space: the job waits for
        // AnswerSpace (or Cancel) before it goes on.
        std::function<void(const SpaceShortage&)> shortOfSpace;
    };

    static constexpr std::chrono::milliseconds kProgressEvery{50};

    // `engine` outlives the job.
    RenderJob(SynthEngine& engine, std::string data, Setup setup, std::filesystem::path target, Work work,
              Callbacks callbacks);
    // Cancels a job still under way and waits for its thread.
    ~RenderJob();
    RenderJob(const RenderJob&) = delete;
    RenderJob& operator=(const RenderJob&) = delete;

    // Once; a second call does nothing. A job cancelled before it starts
    // finishes at once, not completed.
    void Start();
    // From any thread, as often as wanted; also answers a space question
    // with no.
    void Cancel() { stop_.request_stop(); }
    // The answer to shortOfSpace: true goes on, false stops as Cancel does.
    void AnswerSpace(bool goOn);

    const std::filesystem::path& Target() const { return target_; }
    // What it renders: the range of this setup.
    const Setup& JobSetup() const { return setup_; }

private:
    void Run(const std::stop_token& stop);
    bool WaitForSpaceAnswer(const std::stop_token& stop, const SpaceShortage& shortage);
    void Report(std::int64_t doneMs, std::int64_t totalMs);

    SynthEngine& engine_;
    const std::string data_;
    const Setup setup_;
    const std::filesystem::path target_;
    const Work work_;
    const Callbacks callbacks_;
    // The job's thread alone reads these.
    std::chrono::steady_clock::time_point started_;
    std::optional<std::chrono::steady_clock::time_point> lastReport_;
    bool reportedEnd_ = false;
    std::stop_source stop_;
    // The answer to a space question.
    std::mutex mutex_;
    std::condition_variable_any answered_;
    std::optional<bool> goOn_;
    // Last: it stops and joins before anything it uses goes.
    std::jthread thread_;
};

// Renders audio: RenderAudio of the voices with `options`.
RenderJob::Work AudioWork(RenderOptions options);

}  // namespace sonorix
