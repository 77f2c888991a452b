// SPDX-License-Identifier: GPL-3.0-or-later
// From Cancel to a render job's finished callback, the render well under
// way (its progress reported a few times), beside the job's own floor: a
// job whose work does nothing but ask for a cancel. A window's progress
// window goes when that callback reaches it, one queued call later; it is
// to be gone within 50 ms. "max_ms" is the longest wait of the runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>

#include "jobs/render_job.h"
#include "jobs/video_job.h"
#include "ondemand/synth_engine.h"
#include "pi_text.h"
#include "video/painting_application.h"

namespace {

using namespace sonorix;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Long enough that no render ends before its cancel.
Setup WholePi() {
    Setup setup = StartupSetup();
    setup.voices[0].range.noteFrom = 1;
    setup.voices[0].range.noteTo = std::int32_t(bench::PiText().size());
    return setup;
}

// What the callbacks tell the benchmark's thread.
struct Watch {
    std::mutex mutex;
    std::condition_variable changed;
    int progressed = 0;
    bool finished = false;
    bool completed = false;

    template <typename Pred>
    void Wait(Pred pred) {
        std::unique_lock lock(mutex);
        changed.wait(lock, pred);
    }
};

RenderJob::Callbacks CallbacksOf(Watch& watch) {
    RenderJob::Callbacks c;
    c.progress = [&watch](const JobProgress&) {
        { const std::lock_guard lock(watch.mutex); ++watch.progressed; }
        watch.changed.notify_all();
    };
    const auto done = [&watch](bool completed) {
        { const std::lock_guard lock(watch.mutex); watch.finished = true; watch.completed = completed; }
        watch.changed.notify_all();
    };
    c.finished = [done](const RenderResult& r) { done(r.completed); };
    c.failed = [done](const Error&) { done(true); };
    return c;
}

enum Kind { kFloor, kAudio, kVideo };

RenderJob::Work WorkOf(Kind kind) {
    switch (kind) {
        case kFloor:
            return [](SynthEngine&, Score&, VoiceScores&, const fs::path&, const RenderHooks& hooks) {
                // A report, then nothing but asks: what is left is the job's own cost.
                hooks.progress(1, 2);
                while (!hooks.cancelled()) {
                }
                return RenderResult{};
            };
        case kAudio: return AudioWork({});
        case kVideo: break;
    }
    return VideoWork({});
}

void CancelToFinished(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    state.SetLabel(kind == kFloor ? "floor: a job that only asks" : kind == kAudio ? "audio (FLAC)" : "video (MP4 720p30)");
    SynthEngine engine;
    const fs::path target = fs::temp_directory_path() / (kind == kVideo ? "sonorix_jobs_bench.mp4" : "sonorix_jobs_bench.flac");
    // A few reports in: past the SoundFont's load, frames and sound flowing.
    const int reports = kind == kFloor ? 1 : 3;
    double longest = 0.0;
    for (auto _ : state) {
        Watch watch;
        RenderJob job(engine, std::string(bench::PiText()), WholePi(), target, WorkOf(kind), CallbacksOf(watch));
        job.Start();
        watch.Wait([&] { return watch.progressed >= reports || watch.finished; });
        const Clock::time_point requested = Clock::now();
        job.Cancel();
        watch.Wait([&] { return watch.finished; });
        const double seconds = std::chrono::duration<double>(Clock::now() - requested).count();
        if (watch.completed) {
            state.SkipWithError("the job was not cancelled");
            break;
        }
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["max_ms"] = longest * 1000.0;
    if (fs::exists(target)) state.SkipWithError("a cancelled job left a file");
}
BENCHMARK(CancelToFinished)
    ->ArgName("job")
    ->DenseRange(kFloor, kVideo)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const sonorix::PaintingApplication painting;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
