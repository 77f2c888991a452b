// SPDX-License-Identifier: GPL-3.0-or-later
// Export audio and the SoundFont field, as the window runs them.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTimer>
#include <QToolButton>

#include "app/tform1.h"
#include "form_fixture.h"
#include "render/render.h"
#include "score/setup.h"
#include "ui_TForm1.h"

namespace sonorix {
namespace {

class AudioFormTest : public testing::FormFixture {
protected:
    AudioFormTest() {
        loadText("31415926535");
        ui().EditNoteTo->setText("6");
    }
};

// The save dialog lists the formats; the file is there once the command ends.
TEST_F(AudioFormTest, ExportsTheRangeToTheChosenFile) {
    const QString file = dir_.filePath("pi.flac");
    dialogs_.fileAnswers = {file};
    ui().AcExportAudio->trigger();
    waitForAudioExport();
    ASSERT_EQ(dialogs_.fileCalls.size(), 1u);
    const QString filter = dialogs_.fileCalls[0].request.filter;
    for (const char* name : {"WAV files (*.wav)", "FLAC files (*.flac)", "Ogg Vorbis files (*.ogg)", "Opus files (*.opus)"})
        EXPECT_TRUE(filter.contains(QLatin1String(name))) << filter.toStdString();
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    EXPECT_EQ(readFile(file).left(4), QByteArray("fLaC"));
    EXPECT_EQ(form_->statusPanelText(0), "Audio exported");
    EXPECT_FALSE(form_->audioExportRunning());
}

// Play and Export audio run side by side whichever starts first: the run
// keeps its notes while the render goes on, and the render finishes while
// the run plays.
TEST_F(AudioFormTest, PlayAndExportAudioRunTogetherInEitherOrder) {
    const std::vector<std::uint32_t> run = {testing::ProgramChange(0), testing::NoteOn(77, 127),
                                            testing::NoteOff(77, 127), testing::NoteOn(74, 127),
                                            testing::NoteOff(74, 127), testing::NoteOn(79, 127),
                                            testing::NoteOff(79, 127), testing::NoteOn(74, 127),
                                            testing::NoteOff(74, 127), testing::NoteOn(81, 127),
                                            testing::NoteOff(81, 127), testing::NoteOn(88, 127),
                                            testing::NoteOff(88, 127)};
    for (const bool playFirst : {true, false}) {
        SCOPED_TRACE(playFirst ? "Play first" : "Export first");
        const std::size_t before = sent().size();
        auto sentNow = [&] {
            const std::vector<std::uint32_t> all = sent();
            return std::vector<std::uint32_t>(all.begin() + std::ptrdiff_t(before), all.end());
        };
        const QString file = dir_.filePath(playFirst ? "a.flac" : "b.flac");
        dialogs_.fileAnswers = {file};
        if (playFirst) {
            ui().AcPlay->trigger();
            ui().AcExportAudio->trigger();
            ASSERT_TRUE(form_->audioExportRunning());
            // The render ends while the run still holds its first note.
            waitForAudioExport();
            EXPECT_TRUE(form_->playing());
            settle();
        } else {
            ui().AcExportAudio->trigger();
            ASSERT_TRUE(form_->audioExportRunning());
            ui().AcPlay->trigger();
            EXPECT_EQ(sentNow().size(), 2u);  // program change and the first note, at once
            settle();
            waitForAudioExport();
        }
        EXPECT_EQ(sentNow(), run);
        EXPECT_EQ(form_->statusPanelText(1), "STOP");
        EXPECT_EQ(readFile(file).left(4), QByteArray("fLaC"));
        EXPECT_EQ(form_->statusPanelText(0), "Audio exported");
    }
    // What the panel said of the last export goes with the next settings load.
    const QString settings = dir_.filePath("s.314");
    dialogs_.fileAnswers = {settings, settings};
    ui().AcSave->trigger();
    ui().AcLoad->trigger();
    EXPECT_EQ(form_->statusPanelText(0), "");
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
}

// Closing the window during a render cancels it: nothing is left behind.
TEST_F(AudioFormTest, ClosingTheWindowDuringARenderLeavesNoFile) {
    loadText(QByteArray(20000, '5'));
    ui().EditNoteTo->setText("20000");
    const QString file = dir_.filePath("long.wav");
    dialogs_.fileAnswers = {file};
    dialogs_.yesNoAnswers = {true};
    form_->show();
    ui().AcExportAudio->trigger();
    ASSERT_TRUE(form_->audioExportRunning());
    form_->close();
    EXPECT_FALSE(form_->isVisible());
    form_.reset();  // waits for the render's thread
    EXPECT_EQ(QDir(dir_.path()).entryList({"long*"}, QDir::Files | QDir::Hidden), QStringList());
}

// Cancel in the progress dialog ends the render with no file, and an error
// names the failure and keeps the old file.
TEST_F(AudioFormTest, CancelAndFailureLeaveTheTargetAsItWas) {
    const QString kept = writeFile("kept.wav", "old");
    dialogs_.fileAnswers = {kept};
    QTimer::singleShot(0, form_.get(), [this] {
        if (auto* progress = form_->findChild<QProgressDialog*>("AudioProgress")) emit progress->canceled();
    });
    ui().AcExportAudio->trigger();
    waitForAudioExport();
    EXPECT_EQ(readFile(kept), "old");
    EXPECT_EQ(form_->statusPanelText(0), "Audio export cancelled");

    dialogs_.fileAnswers = {dir_.filePath("missing/out.wav"), dir_.filePath("out.aiff")};
    ui().AcExportAudio->trigger();
    waitForAudioExport();
    ui().AcExportAudio->trigger();
    waitForAudioExport();
    ASSERT_EQ(dialogs_.errors.size(), 2);
    EXPECT_TRUE(dialogs_.errors[0].startsWith("Cannot write")) << dialogs_.errors[0].toStdString();
    EXPECT_TRUE(dialogs_.errors[0].contains("No such file or directory"));
    EXPECT_TRUE(dialogs_.errors[1].startsWith("Unknown audio format \".aiff\"")) << dialogs_.errors[1].toStdString();
}

// A SoundFont goes to the synth and into the setup; a file that is none is
// refused with its reason and the previous choice stays.
TEST_F(AudioFormTest, TheSoundFontFieldTakesOnlySoundFonts) {
    const QString good = QString::fromStdString(DefaultSoundFontFile().string());
    const QString bad = writeFile("notes.sf2", "not a SoundFont");
    dialogs_.fileAnswers = {good, bad};
    ui().BtnSoundFont->click();
    EXPECT_EQ(ui().EditSoundFont->text(), good);
    EXPECT_EQ(env_.midi.SoundFont(), good.toStdString());
    EXPECT_EQ(form_->ReadSetup().soundFont, good.toStdString());

    ui().BtnSoundFont->click();
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_TRUE(dialogs_.errors[0].contains("is not a SoundFont")) << dialogs_.errors[0].toStdString();
    EXPECT_EQ(ui().EditSoundFont->text(), good);
    EXPECT_EQ(env_.midi.SoundFont(), good.toStdString());

    sonorix::Setup setup = form_->ReadSetup();
    setup.soundFont = "";
    form_->ApplySetup(setup);
    EXPECT_EQ(ui().EditSoundFont->text(), "");
    EXPECT_EQ(env_.midi.SoundFont(), "");
}

// A SoundFont that passed its check but could not be read by the synth (it
// went, shrank or became a folder meanwhile) gives way to the one before,
// with the reason.
TEST_F(AudioFormTest, ASoundFontTheSynthCannotLoadGivesWayToTheOneBefore) {
    const QString good = QString::fromStdString(DefaultSoundFontFile().string());
    const QString link = dir_.filePath("gone.sf2");
    ASSERT_TRUE(QFile::link(good, link));
    env_.midi.FailLoadsOf(link.toStdString(), "Cannot load the SoundFont \"gone.sf2\": Is a directory");
    dialogs_.fileAnswers = {good, link};
    ui().BtnSoundFont->click();
    ui().BtnSoundFont->click();
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_TRUE(dialogs_.errors[0].contains("Is a directory")) << dialogs_.errors[0].toStdString();
    EXPECT_TRUE(dialogs_.errors[0].contains("before it stays in use")) << dialogs_.errors[0].toStdString();
    EXPECT_EQ(ui().EditSoundFont->text(), good);
    EXPECT_EQ(env_.midi.SoundFont(), good.toStdString());
}

// A render that cannot fit (weeks of notes, petabytes of WAV) is asked
// about, with both figures, before its SoundFont loads; No stops it as
// Cancel does, with nothing written.
TEST_F(AudioFormTest, AsksBeforeARenderThatMayNotFitAndStopsOnNo) {
    loadText(QByteArray(1000, '1'));
    ui().EditNoteTo->setText("1000");
    ui().EditDuration->setText("2000000000");
    const QString file = dir_.filePath("weeks.wav");
    dialogs_.fileAnswers = {file};
    ui().AcExportAudio->trigger();
    waitForAudioExport();
    ASSERT_EQ(dialogs_.questions.size(), 1);
    EXPECT_TRUE(dialogs_.questions[0].startsWith("weeks.wav may not fit on its disk: about ")) << dialogs_.questions[0].toStdString();
    EXPECT_TRUE(dialogs_.questions[0].contains(" needed, ")) << dialogs_.questions[0].toStdString();
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    EXPECT_EQ(form_->statusPanelText(0), "Audio export cancelled");
    EXPECT_TRUE(QDir(dir_.path()).entryList({"weeks.wav*"}, QDir::Files).isEmpty());
}

// Export clip starts where Find left the roll and runs past "Note to"; the
// dialog shows what it makes before it starts, and the status bar what it made.
TEST_F(AudioFormTest, ExportClipStartsAtTheFoundPosition) {
    dialogs_.textAnswers = {"926"};
    ui().AcFind->trigger();
    ClipRequest answer;
    answer.start = 6;
    answer.seconds = 1.0;
    answer.format = "wav";
    answer.normalise = true;
    dialogs_.clipAnswers = {answer};
    const QString file = dir_.filePath("clip.wav");
    dialogs_.fileAnswers = {file};
    auto* button = form_->findChild<QToolButton*>("BtnExportClip");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->defaultAction(), ui().AcExportClip);
    button->click();
    waitForAudioExport();
    ASSERT_EQ(dialogs_.clipOffers.size(), 1u);
    EXPECT_EQ(dialogs_.clipOffers[0].start, 6);
    ASSERT_FALSE(dialogs_.clipFormats.isEmpty());
    EXPECT_EQ(dialogs_.clipFormats[0].label, "FLAC audio");
    EXPECT_EQ(dialogs_.clipSummaries, QStringList{"Positions 6\u20139 \u00b7 0:01.000 \u00b7 data.txt"});
    ASSERT_EQ(dialogs_.fileCalls.size(), 1u);
    EXPECT_EQ(dialogs_.fileCalls[0].request.defaultSuffix, "wav");
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    const QByteArray bytes = readFile(file);
    EXPECT_EQ(bytes.left(4), QByteArray("RIFF"));
    // One second of 16-bit stereo and a header, beside the tags' LIST chunk
    // (the recipe), whose length varies with the setup.
    qsizetype tagBytes = 0;
    if (const qsizetype list = bytes.indexOf("LIST"); list >= 0 && bytes.mid(list + 8, 4) == "INFO") {
        const auto* size = reinterpret_cast<const unsigned char*>(bytes.constData() + list + 4);
        tagBytes = 8 + qsizetype(size[0] | size[1] << 8 | size[2] << 16 | unsigned(size[3]) << 24);
    }
    EXPECT_GT(tagBytes, 0) << "the clip carries its recipe";
    EXPECT_GE(bytes.size() - tagBytes, 48000 * 4);
    EXPECT_LT(bytes.size() - tagBytes, 48000 * 4 + 256);
    EXPECT_TRUE(form_->statusMessage().startsWith("Exported 0:01 to clip.wav \u00b7 \u2212")) << form_->statusMessage().toStdString();
    EXPECT_TRUE(form_->statusMessage().endsWith(" dBTP")) << form_->statusMessage().toStdString();
    // The length, format and loudness are offered again.
    dialogs_.clipAnswers.clear();
    ui().AcExportClip->trigger();
    ASSERT_EQ(dialogs_.clipOffers.size(), 2u);
    EXPECT_EQ(dialogs_.clipOffers[1].format, "wav");
    EXPECT_EQ(dialogs_.clipOffers[1].seconds, 1.0);
}

// An empty clip or range is told in the window, and nothing is asked or
// written; a silent range is written with a warning in the status bar.
TEST_F(AudioFormTest, EmptyExportsAreRefusedAndSilentOnesWarned) {
    ClipRequest past;
    past.start = 12;
    dialogs_.clipAnswers = {past};
    ui().AcExportClip->trigger();
    EXPECT_EQ(dialogs_.clipSummaries, QStringList{QString()});
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_EQ(dialogs_.messages[0], "No position from 12 on has a note: the clip would be empty.");
    ui().EditNoteFrom->setText("20");
    ui().EditNoteTo->setText("30");
    ui().AcExportAudio->trigger();
    EXPECT_TRUE(dialogs_.fileCalls.empty());
    ASSERT_EQ(dialogs_.messages.size(), 2);
    EXPECT_EQ(dialogs_.messages[1], "The range 20\u201330 holds no position of the data: nothing to export.");

    loadText(".....");
    ui().EditNoteFrom->setText("1");
    ui().EditNoteTo->setText("5");
    const QString file = dir_.filePath("silent.wav");
    dialogs_.fileAnswers = {file};
    ui().AcExportAudio->trigger();
    waitForAudioExport();
    EXPECT_EQ(readFile(file).left(4), QByteArray("RIFF"));
    EXPECT_EQ(form_->statusMessage(), "Warning: no position of 1\u20135 has a note; silent.wav is silent");
}

}  // namespace
}  // namespace sonorix
