// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/render_job.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/data_text.h"
#include "job_watch.h"
#include "ondemand/synth_engine.h"
#include "score/voices.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

namespace fs = std::filesystem;
using test::JobWatch;
using test::Leftovers;
using test::TempFolder;

// Runs a RenderJob through success, cancelling, failure and the question about disk space, and
// checks what it reports. A JobWatch supplies the callbacks and records progress, result, error
// and the number of ends, which the tests read once the job is over. Some jobs do a real render
// with AudioWork; others get a small work function that throws, asks for space or looks at its
// arguments. The engine and the watch are declared before the job, so they outlive it. Range
// limits voice 1 of the startup setup to the given positions.
Setup Range(std::int32_t from, std::int32_t to) {
    Setup s = StartupSetup();
    s.voices[0].range = {from, to, 1, 1, 1};
    return s;
}

// A failed load is recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value; the calling test goes on with whatever text there is.
std::string Pi() {
    std::string pi;
    EXPECT_TRUE(LoadDataText(SONORIX_BUILD_DIR "/bin/pi.dat", pi));
    return pi;
}

TEST(RenderJob, RendersTheRangeAndReportsProgressUpToTheEnd) {
    SynthEngine engine;
    TempFolder folder;
    JobWatch watch;
    {
        // The text has 11 characters and the range covers them all, hence the 11 notes expected
        // below. The inner block destroys the job before the checks, so a callback that came late
        // would already have been recorded.
        RenderJob job(engine, "31415926535", Range(1, 11), folder / "pi.flac", AudioWork({}), watch.Callbacks());
        job.Start();
        watch.WaitForEnd();
    }
    ASSERT_FALSE(watch.error()) << watch.error()->what();
    ASSERT_TRUE(watch.result());
    EXPECT_TRUE(watch.result()->completed);
    EXPECT_EQ(watch.result()->notes, 11);
    EXPECT_EQ(TempFolder::Bytes(folder / "pi.flac").substr(0, 4), "fLaC");
    ASSERT_FALSE(watch.progress().empty());
    // Progress may repeat a value but must not fall; starting at 1 leaves each step a predecessor
    // to compare with.
    for (std::size_t i = 1; i < watch.progress().size(); ++i)
        EXPECT_GE(watch.progress()[i].permille, watch.progress()[i - 1].permille);
    EXPECT_EQ(watch.progress().back().permille, 1000);
    EXPECT_EQ(watch.progress().back().secondsLeft, 0);
    EXPECT_EQ(watch.ends(), 1);
    EXPECT_FALSE(watch.afterEnd());
    EXPECT_FALSE(watch.onTestThread());
}

// However a job ends, it ends once, with nothing after it: what the
// window's progress window waits for.
enum class CancelAt { BeforeStart, AtStart, FirstProgress, Destroyed };

struct CancelCase {
    const char* name;
    CancelAt at;
};

class RenderJobCancelTest : public ::testing::TestWithParam<CancelCase> {};

// Each case cancels at another moment, yet the outcome must be the same: one end, no error, a
// result that is not completed, the old target untouched and no other file left in the folder.
TEST_P(RenderJobCancelTest, EndsOnceNotCompletedWithNoFile) {
    // Static, so the long text is loaded once and shared by the cases.
    static const std::string pi = Pi();
    SynthEngine engine;
    TempFolder folder;
    const fs::path target = folder.Put("kept.wav", "old");
    JobWatch watch;
    RenderJob::Callbacks callbacks = watch.Callbacks();
    // An optional lets the progress callback below refer to the job before it is built, as the
    // callbacks have to be complete when the constructor receives them.
    std::optional<RenderJob> job;
    if (GetParam().at == CancelAt::FirstProgress) {
        // Cancelled from the job's own thread, inside its report.
        callbacks.progress = [&job, report = callbacks.progress](const JobProgress& p) {
            report(p);
            job->Cancel();
        };
    }
    // The long range matters to the cases that cancel after Start: the render must still be
    // running when the cancel arrives, or it would complete and replace the file.
    job.emplace(engine, pi, Range(1, 100000), target, AudioWork({}), callbacks);
    switch (GetParam().at) {
        case CancelAt::BeforeStart:
            // A cancel made before Start must not be lost: the job still starts, and then ends as
            // not completed.
            job->Cancel();
            job->Start();
            watch.WaitForEnd();
            break;
        case CancelAt::AtStart:
            job->Start();
            job->Cancel();
            watch.WaitForEnd();
            break;
        case CancelAt::FirstProgress:
            job->Start();
            watch.WaitForEnd();
            EXPECT_EQ(watch.progress().size(), 1u);
            break;
        // There is no wait here, so the reset below destroys a job that may still be running. The
        // end is counted straight after it, so the destructor has to see the job to its end before
        // it returns.
        case CancelAt::Destroyed: job->Start(); break;
    }
    job.reset();
    EXPECT_EQ(watch.ends(), 1);
    EXPECT_FALSE(watch.afterEnd());
    ASSERT_FALSE(watch.error()) << watch.error()->what();
    ASSERT_TRUE(watch.result());
    EXPECT_FALSE(watch.result()->completed);
    EXPECT_EQ(TempFolder::Bytes(target), "old");
    EXPECT_EQ(Leftovers(folder.path(), {"kept.wav"}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Moments, RenderJobCancelTest,
                         ::testing::Values(CancelCase{"before_start", CancelAt::BeforeStart},
                                           CancelCase{"at_start", CancelAt::AtStart},
                                           CancelCase{"first_progress", CancelAt::FirstProgress},
                                           CancelCase{"destroyed_while_running", CancelAt::Destroyed}),
                         [](const auto& param) { return std::string(param.param.name); });

// A failure is told with the user's text and the system's reason, whatever
// the work threw.
struct FailureCase {
    const char* name;
    RenderJob::Work work;  // empty: a real render into a missing folder
    const char* message;   // the start of what()
    const char* reason;
};

class RenderJobFailureTest : public ::testing::TestWithParam<FailureCase> {};

// The folder "missing" is never created, so the real render fails on opening its file. The other
// cases throw before they use the path.
TEST_P(RenderJobFailureTest, FailsWithTheErrorAndFinishesNot) {
    const FailureCase& c = GetParam();
    SynthEngine engine;
    TempFolder folder;
    JobWatch watch;
    {
        RenderJob job(engine, "31415", Range(1, 5), folder / "missing" / "out.wav", c.work ? c.work : AudioWork({}),
                      watch.Callbacks());
        job.Start();
        watch.WaitForEnd();
    }
    EXPECT_EQ(watch.ends(), 1);
    EXPECT_FALSE(watch.result());
    ASSERT_TRUE(watch.error());
    // Searching backwards from position 0 can only match at the start, so the message may go on
    // after the expected words; the reason must match in full.
    EXPECT_EQ(std::string(watch.error()->what()).rfind(c.message, 0), 0u) << watch.error()->what();
    EXPECT_EQ(watch.error()->reason(), c.reason);
}

// The explicit return type is needed: a body that only throws would be deduced as void, which does
// not fit a Work that returns a RenderResult. The object is captured by value, so it lives as long
// as the work does.
RenderJob::Work Throwing(auto thrown) {
    return [thrown](SynthEngine&, Score&, VoiceScores&, const fs::path&, const RenderHooks&) -> RenderResult {
        throw thrown;
    };
}

// An Error keeps its text and reason, and another standard exception gives its what() with an
// empty reason. Running out of memory has a text of its own, and a thrown int, which carries no
// text, gets the general one.
INSTANTIATE_TEST_SUITE_P(
    Causes, RenderJobFailureTest,
    ::testing::Values(FailureCase{"unwritable_folder", {}, "Cannot write", "No such file or directory"},
                      FailureCase{"error", Throwing(Error("Cannot make a video", "no FFmpeg")), "Cannot make a video",
                                  "no FFmpeg"},
                      FailureCase{"exception", Throwing(std::runtime_error("codec broke")), "codec broke", ""},
                      FailureCase{"out_of_memory", Throwing(std::bad_alloc()), "Not enough memory", ""},
                      FailureCase{"anything_else", Throwing(42), "The export failed", ""}),
    [](const auto& param) { return std::string(param.param.name); });

// The space question waits for its answer: yes goes on, no and a cancel
// while waiting end the job as a cancel does.
enum class Answer { Yes, No, Cancel };

class RenderJobSpaceTest : public ::testing::TestWithParam<Answer> {};

// The work passes the answer straight into its result, so completed shows what shortOfSpace
// returned: true for yes, false for no and for a cancel.
TEST_P(RenderJobSpaceTest, WaitsForTheAnswer) {
    SynthEngine engine;
    JobWatch watch;
    std::atomic<bool> asked{false};
    const RenderJob::Work work = [&asked](SynthEngine&, Score&, VoiceScores&, const fs::path&, const RenderHooks& hooks) {
        RenderResult r;
        asked = true;
        r.completed = hooks.shortOfSpace({2000, 1000});
        return r;
    };
    RenderJob job(engine, "31415", Range(1, 5), "out.wav", work, watch.Callbacks());
    job.Start();
    // Answering only after the question has arrived makes sure the work is really waiting; no end
    // may have been reported by then.
    watch.WaitForShortage();
    EXPECT_EQ(watch.ends(), 0);
    switch (GetParam()) {
        case Answer::Yes: job.AnswerSpace(true); break;
        case Answer::No: job.AnswerSpace(false); break;
        // Cancel has to release the waiting work by itself, since no answer follows; otherwise the
        // wait for the end would hang.
        case Answer::Cancel: job.Cancel(); break;
    }
    watch.WaitForEnd();
    ASSERT_TRUE(watch.result());
    EXPECT_EQ(watch.result()->completed, GetParam() == Answer::Yes);
}

INSTANTIATE_TEST_SUITE_P(Answers, RenderJobSpaceTest, ::testing::Values(Answer::Yes, Answer::No, Answer::Cancel),
                         [](const auto& param) {
                             return std::string(param.param == Answer::Yes  ? "yes"
                                                : param.param == Answer::No ? "no"
                                                                           : "cancel");
                         });

// The picture of a setup whose voices are all muted is voice 1's, and no
// voice sounds.
TEST(RenderJob, AMutedSetupStillHasAPicture) {
    SynthEngine engine;
    JobWatch watch;
    // The namespace is spelled out because the test class inherits a member named Setup from
    // GoogleTest, which hides the type inside a test body.
    sonorix::Setup s = Range(1, 5);
    s.voices[0].mute = true;
    // Both start at values the checks below reject, so the test also fails if the work never runs.
    // The work writes them on the job's thread, and they are read only after the job has ended and
    // been destroyed.
    std::int64_t pictureFirst = -1;
    std::size_t sounding = 99;
    const RenderJob::Work work = [&](SynthEngine&, Score& picture, VoiceScores& voices, const fs::path&,
                                     const RenderHooks&) {
        pictureFirst = picture.First();
        sounding = voices.Count();
        return RenderResult{};
    };
    {
        RenderJob job(engine, "31415", s, "out.wav", work, watch.Callbacks());
        job.Start();
        watch.WaitForEnd();
    }
    EXPECT_EQ(pictureFirst, 1);
    EXPECT_EQ(sounding, 0u);
}

}  // namespace
}  // namespace sonorix
