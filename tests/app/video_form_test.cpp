// SPDX-License-Identifier: GPL-3.0-or-later
// A video clip from Export clip, as the window runs it: a job of its own
// beside an audio export, with its progress window and Cancel.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QProgressDialog>
#include <QTimer>

#include "app/clip_dialog.h"
#include "app/tform1.h"
#include "form_fixture.h"
#include "ui_TForm1.h"

namespace sonorix {
namespace {

// Starts real clip exports from the form and judges them by the files and status they leave. The
// export action returns while its job is still running, so a test has to call waitForVideoExport()
// before it reads the result. The constructor loads eleven digits and ends the range at the sixth;
// at the start-up 250 ms a note that makes 1500 ms, more than the one second each clip asks for.
class VideoFormTest : public testing::FormFixture {
protected:
    VideoFormTest() {
        loadText("31415926535");
        ui().EditNoteTo->setText("6");
    }

    static ClipRequest VideoClip(const char* format) {
        ClipRequest r;
        r.start = 1;
        r.seconds = 1.0;
        r.format = QString::fromLatin1(format);
        return r;
    }

    void waitForVideoExport() {
        // Two minutes is the limit for a job that hangs. qWait keeps the event loop turning, so
        // the form can handle the job's progress and end.
        QDeadlineTimer deadline(120000);
        while (form_->videoExportRunning() && !deadline.hasExpired()) QTest::qWait(5);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_FALSE(form_->videoExportRunning());
        QCoreApplication::processEvents();
    }
};

TEST_F(VideoFormTest, ExportClipOffersTheVideosAfterTheAudioFormats) {
    ui().AcExportClip->trigger();  // no answer: cancelled
    // The checks below count back from the end of the list, so they hold however many audio
    // formats come before the videos.
    ASSERT_GE(dialogs_.clipFormats.size(), 3);
    EXPECT_EQ(dialogs_.clipFormats.front().extension, "flac");
    EXPECT_EQ(dialogs_.clipFormats[dialogs_.clipFormats.size() - 2].label, "MP4 video");
    EXPECT_EQ(dialogs_.clipFormats.back().label, "WebM video");
    ASSERT_EQ(dialogs_.clipOffers.size(), 1u);
    EXPECT_EQ(dialogs_.clipOffers[0].videoWidth, 1280);
    EXPECT_EQ(dialogs_.clipOffers[0].videoHeight, 720);
    EXPECT_EQ(dialogs_.clipOffers[0].fps, 30);
}

// The video runs beside an audio export; each has its own progress window.
TEST_F(VideoFormTest, AVideoClipRunsBesideAnAudioExport) {
    const QString video = dir_.filePath("clip.mp4"), audio = dir_.filePath("range.flac");
    dialogs_.clipAnswers = {VideoClip("mp4")};
    // Answers are used in order: the clip asks for its file first, the audio export second.
    dialogs_.fileAnswers = {video, audio};
    ui().AcExportClip->trigger();
    ASSERT_TRUE(form_->videoExportRunning());
    EXPECT_NE(form_->findChild<QProgressDialog*>("VideoProgress"), nullptr);
    ui().AcExportAudio->trigger();
    EXPECT_TRUE(form_->audioExportRunning());
    waitForVideoExport();
    waitForAudioExport();
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    // An MP4 file begins with a four-byte box size, and the type ftyp follows it; a FLAC file
    // begins with fLaC directly.
    EXPECT_EQ(readFile(video).mid(4, 4), QByteArray("ftyp"));
    EXPECT_EQ(readFile(audio).left(4), QByteArray("fLaC"));
    EXPECT_EQ(dialogs_.fileCalls[0].request.filter.toStdString(), "MP4 video files (*.mp4)");
}

TEST_F(VideoFormTest, CancelLeavesTheTargetAsItWas) {
    const QString kept = writeFile("kept.webm", "old");
    dialogs_.clipAnswers = {VideoClip("webm")};
    dialogs_.fileAnswers = {kept};
    // Queued before the export starts, this runs at the next turn of the event loop and emits the
    // signal that the Cancel button would.
    QTimer::singleShot(0, form_.get(), [this] {
        if (auto* progress = form_->findChild<QProgressDialog*>("VideoProgress")) emit progress->canceled();
    });
    ui().AcExportClip->trigger();
    waitForVideoExport();
    EXPECT_EQ(readFile(kept), "old");
    EXPECT_EQ(form_->statusPanelText(0), "Video export cancelled");
    // Hidden files are listed too, so a partial file left beside the target would show up.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"data.txt", "kept.webm"}));
}

}  // namespace
}  // namespace sonorix
