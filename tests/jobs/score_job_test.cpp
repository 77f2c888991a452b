// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/score_job.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/data_text.h"
#include "job_watch.h"
#include "ondemand/synth_engine.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

using test::JobWatch;
using test::TempFolder;

// Runs a RenderJob with ScoreWork to its end, then checks what the JobWatch, the report and the
// target file hold. Range takes the startup setup and limits the first voice to the positions
// from..to of the data. Both tests build the job in an inner block, so it is destroyed before the
// results are read.
Setup Range(std::int32_t from, std::int32_t to) {
    Setup s = StartupSetup();
    s.voices[0].range = {from, to, 1, 1, 1};
    return s;
}

TEST(ScoreJob, WritesTheScoreAndSaysItsNotesAndRounding) {
    SynthEngine engine;
    TempFolder folder;
    JobWatch watch;
    auto report = std::make_shared<ScoreReport>();
    sonorix::Setup setup = Range(1, 11);
    setup.voices[0].useDurationTable = false;
    // With the table off, this one length goes for all eleven digits. It has no exact notation
    // without a tempo, hence the expected report of up to 23 ms.
    setup.voices[0].durationConstant = 164;
    {
        RenderJob job(engine, "31415926535", setup, folder / "pi.musicxml",
                      ScoreWork(ScoreFormat::MusicXml, {"pi", "", "1-11", {}}, {}, report), watch.Callbacks());
        job.Start();
        watch.WaitForEnd();
    }
    ASSERT_FALSE(watch.error()) << watch.error()->what();
    ASSERT_TRUE(watch.result());
    EXPECT_TRUE(watch.result()->completed);
    EXPECT_EQ(watch.result()->notes, 11);
    EXPECT_EQ(report->rounding, "notes rounded by up to 23 ms; a tempo and note values give exact notation");
    EXPECT_EQ(TempFolder::Bytes(folder / "pi.musicxml").substr(0, 5), "<?xml");
    EXPECT_EQ(watch.ends(), 1);
    EXPECT_FALSE(watch.onTestThread());
}

TEST(ScoreJob, ACancelEndsItNotCompletedWithTheTargetAsItWas) {
    std::string pi;
    ASSERT_TRUE(LoadDataText(SONORIX_BUILD_DIR "/bin/pi.dat", pi));
    SynthEngine engine;
    TempFolder folder;
    const auto target = folder.Put("kept.ly", "old");
    JobWatch watch;
    {
        RenderJob job(engine, pi, Range(1, 1000000), target,
                      ScoreWork(ScoreFormat::LilyPond, {}, {}, std::make_shared<ScoreReport>()), watch.Callbacks());
        // Cancelling before Start makes the outcome independent of the machine's speed. The job
        // must still report one end, as a result with completed false and not as an error.
        job.Cancel();
        job.Start();
        watch.WaitForEnd();
    }
    ASSERT_TRUE(watch.result());
    EXPECT_FALSE(watch.result()->completed);
    EXPECT_EQ(TempFolder::Bytes(target), "old");
    EXPECT_EQ(watch.ends(), 1);
}

}  // namespace
}  // namespace sonorix
