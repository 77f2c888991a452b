// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/video_job.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "job_watch.h"
#include "ondemand/synth_engine.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

using test::JobWatch;
using test::Leftovers;
using test::TempFolder;

// Renders a small clip twice, once to the end and once cancelled from inside its progress
// callback, and checks how the job ended and what the folder holds. The job lives in an optional
// declared before the callbacks are changed, since the cancelling callback has to reach a job that
// is made later with that same callback.
VideoOptions Small() {
    VideoOptions o;
    o.video.size = {320, 180};
    o.video.fps = 15;
    return o;
}

// The frames are painted on the job's thread, the sound beside them; a
// cancel from the job's own report ends it with nothing written.
TEST(VideoJob, WritesTheVideoOrNothingWhenCancelled) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "whole");
        SynthEngine engine;
        TempFolder folder;
        sonorix::Setup s = StartupSetup();
        s.voices[0].range = {1, cancel ? 2000 : 6, 1, 1, 1};
        JobWatch watch;
        RenderJob::Callbacks callbacks = watch.Callbacks();
        std::optional<RenderJob> job;
        // The capture copies the watch's own progress callback before the assignment replaces it.
        // Captured by reference, the new callback would call itself.
        if (cancel)
            callbacks.progress = [&job, report = callbacks.progress](const JobProgress& p) {
                report(p);
                job->Cancel();
            };
        job.emplace(engine, std::string(2000, '3'), s, folder / "clip.mp4", VideoWork(Small()), callbacks);
        job->Start();
        watch.WaitForEnd();
        job.reset();
        ASSERT_FALSE(watch.error()) << watch.error()->what();
        ASSERT_TRUE(watch.result());
        EXPECT_EQ(watch.result()->completed, !cancel);
        EXPECT_FALSE(watch.afterEnd());
        if (cancel) {
            EXPECT_EQ(Leftovers(folder.path(), {}), std::vector<std::string>{});
        } else {
            // An MP4 file opens with a box: four bytes of length, then its type, here ftyp.
            EXPECT_EQ(TempFolder::Bytes(folder / "clip.mp4").substr(4, 4), "ftyp");
        }
    }
}

}  // namespace
}  // namespace sonorix
