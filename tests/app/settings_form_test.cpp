// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "app/application.h"
#include "app/tform1.h"
#include "default_tables.h"
#include "form_fixture.h"
#include "ui_TForm1.h"

namespace sonorix {
namespace {

using SettingsFormTest = testing::FormFixture;

// Drives the window's save and load actions with canned dialog answers, then checks the bytes
// written and the values read back. A test puts the path in dialogs_.fileAnswers before it
// triggers an action, because the action asks for its file straight away; an answer is used up by
// one dialog, and with none left the dialog counts as cancelled. The first tests look at single
// controls, while the voice tests compare whole Setup values, which also cover voices that no
// field shows.
TEST_F(SettingsFormTest, SavingTheDefaultsWritesTheFiveSectionsInOrder) {
    const QString file = dir_.filePath("default.314");
    dialogs_.fileAnswers = {file};
    ui().AcSave->trigger();
    ASSERT_EQ(dialogs_.fileCalls.size(), 1u);
    EXPECT_EQ(dialogs_.fileCalls[0].request.filter, "Settings files (*.314)");
    EXPECT_EQ(dialogs_.fileCalls[0].request.defaultSuffix, "314");
    // The comparison is exact text, so key order, CRLF line ends and the 0 or 1 of each switch all
    // count. Table lines stand under their section header just as they are in the memo.
    const std::string expected =
        "[pi]\r\nduration=0\r\ninstrument=0\r\nvolume=0\r\nloop=0\r\nduration_value=250\r\nvolume_value=127\r\n"
        "instrument_value=0\r\nnote_from=1\r\nnote_to=500\r\nduration_from=1\r\ninstrument_from=1\r\nvolume_from=1\r\n"
        "[notes]\r\n" + test::JoinLines(test::kDefaultNotes, "\r\n", true) +
        "[durations]\r\n" + test::JoinLines(test::kDefaultDurations, "\r\n", true) +
        "[instruments]\r\n" + test::JoinLines(test::kDefaultInstruments, "\r\n", true) +
        "[volumes]\r\n" + test::JoinLines(test::kDefaultVolumes, "\r\n", true);
    // Blank lines between sections are the INI layer's choice; compare without them.
    EXPECT_EQ(readFile(file).replace("\r\n\r\n", "\r\n").toStdString(), expected);
}

// Gives the controls values unlike the start-up ones, saves, and loads the file into a second
// form. cbInstrument is left alone so that a box saved unchecked is covered too.
TEST_F(SettingsFormTest, EveryControlSurvivesASaveAndALoad) {
    ui().cbDuration->setChecked(true);
    ui().cbVolume->setChecked(true);
    ui().cbLoop->setChecked(true);
    ui().EditDuration->setText("120");
    ui().EditVol->setText("90");
    ui().ComboBoxIns->setCurrentIndex(42);
    // Table text must come back character for character: the space in "0= C4" here and the second
    // equals sign in "1=7=8" below are kept, not tidied.
    ui().MemoDef->setPlainText("a=C#3\n.=G4\n0= C4");
    ui().MemoDur->setPlainText("0=10");
    // An emptied table has to load as empty and not fall back to the default lines.
    ui().MemoInst->setPlainText("");
    ui().MemoVolume->setPlainText("1=7=8");
    ui().EditNoteFrom->setText("3");
    // From here the number fields hold text that is not a plain position. Leading digits count, so
    // 12a comes back as 12; abc has none and gives 0; -4 keeps its sign; $10 is read as
    // hexadecimal and gives 16.
    ui().EditNoteTo->setText("12a");
    ui().EditDFrom->setText("abc");
    ui().EditIFrom->setText("-4");
    ui().EditVFrom->setText("$10");
    const QString file = dir_.filePath("all.314");
    dialogs_.fileAnswers = {file};
    ui().AcSave->trigger();

    // A second form starts from its own defaults, so the values checked on it can only have come
    // from the file.
    TForm1 other(env_.deps());
    // The save used up the first answer, so the same path is queued again for the load.
    dialogs_.fileAnswers = {file};
    other.ui()->AcLoad->trigger();
    // A load that goes through asks for a stop; the cancelled load in a later test must not.
    EXPECT_TRUE(other.stopRequested());
    Ui::TForm1& o = *other.ui();
    EXPECT_TRUE(o.cbDuration->isChecked());
    EXPECT_FALSE(o.cbInstrument->isChecked());
    EXPECT_TRUE(o.cbVolume->isChecked());
    EXPECT_TRUE(o.cbLoop->isChecked());
    EXPECT_EQ(o.EditDuration->text(), "120");
    EXPECT_EQ(o.EditVol->text(), "90");
    EXPECT_EQ(o.ComboBoxIns->currentIndex(), 42);
    EXPECT_EQ(o.MemoDef->toPlainText(), "a=C#3\n.=G4\n0= C4");
    EXPECT_EQ(o.MemoDur->toPlainText(), "0=10");
    EXPECT_EQ(o.MemoInst->toPlainText(), "");
    EXPECT_EQ(o.MemoVolume->toPlainText(), "1=7=8");
    EXPECT_EQ(o.EditNoteFrom->text(), "3");
    EXPECT_EQ(o.EditNoteTo->text(), "12");
    EXPECT_EQ(o.EditDFrom->text(), "0");
    EXPECT_EQ(o.EditIFrom->text(), "-4");
    EXPECT_EQ(o.EditVFrom->text(), "16");
}

TEST_F(SettingsFormTest, LoadingAFileWithoutSectionsGivesDefaultsAndEmptyTables) {
    const QString file = dir_.filePath("other.314");
    // The file has [pi] with two odd values and nothing else. A missing number takes its default,
    // so note_to is 500, but a missing table section gives an empty table.
    writeFile("other.314", "[pi]\r\ninstrument_value=300\r\nloop=2\r\n");
    dialogs_.fileAnswers = {file};
    ui().AcLoad->trigger();
    // The instrument list has no entry 300, so nothing is selected.
    EXPECT_EQ(ui().ComboBoxIns->currentIndex(), -1);
    // Any stored number but 0 might look invalid for a switch; here 2 counts as on.
    EXPECT_TRUE(ui().cbLoop->isChecked());
    EXPECT_EQ(ui().MemoDef->toPlainText(), "");
    EXPECT_EQ(ui().EditNoteTo->text(), "500");
    // No selection is stored as -1.
    const QString saved = dir_.filePath("saved.314");
    dialogs_.fileAnswers = {saved};
    ui().AcSave->trigger();
    EXPECT_TRUE(readFile(saved).contains("instrument_value=-1\r\n"));
}

TEST_F(SettingsFormTest, CancelledLoadDoesNotStop) {
    // No answer is queued, so the dialog is cancelled and the action must end before it asks for a
    // stop.
    ui().AcLoad->trigger();
    EXPECT_FALSE(form_->stopRequested());
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

// A cancelled dialog is still recorded in fileCalls, so its request can be checked without writing
// a file. Cancelling also leaves the remembered name alone: shared.314 is the last one accepted,
// and it becomes shared.mid and then shared.dat.
TEST_F(SettingsFormTest, SaveCommandsShareOneDialogEachWithItsOwnFilter) {
    const QString settings = dir_.filePath("shared.314");
    dialogs_.fileAnswers = {settings};
    ui().AcSave->trigger();
    ui().AcExportMidi->trigger();  // cancelled
    QTest::mouseClick(ui().BitBtn2, Qt::LeftButton);  // cancelled
    ASSERT_EQ(dialogs_.fileCalls.size(), 3u);
    EXPECT_EQ(dialogs_.fileCalls[1].request.filter, "MIDI files (*.mid)");
    // The name chosen last, with the extension of what each one saves.
    EXPECT_EQ(dialogs_.fileCalls[1].request.fileName, dir_.filePath("shared.mid"));
    EXPECT_EQ(dialogs_.fileCalls[2].request.filter, "Data files (*.dat)");
    EXPECT_EQ(dialogs_.fileCalls[2].request.defaultSuffix, "dat");
    EXPECT_EQ(dialogs_.fileCalls[2].request.fileName, dir_.filePath("shared.dat"));
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

// A file of several voices loads and saves again with all of them: the
// voices the fields do not show are kept, not lost.
TEST_F(SettingsFormTest, ASaveKeepsTheVoicesOfTheFileLoaded) {
    // The type is written with its namespace because GoogleTest's Test class has a member called
    // Setup, which would hide it inside a test body.
    sonorix::Setup four = StartupSetup();
    four.voices[0].pan = 30;
    four.voices[0].solo = true;
    // Voice 1 is already there, so the loop adds voices 2 to 4 with delays of 2000, 4000 and 6000
    // ms. Only i = 2, the third voice, is muted.
    for (std::size_t i = 1; i < 4; ++i) {
        VoiceSetup v = AddedVoice(i);
        v.delayMs = 2000 * static_cast<std::int32_t>(i);
        v.mute = i == 2;
        four.voices.push_back(v);
    }
    four.voices[3].channel = 10;
    const QString loaded = dir_.filePath("four.314"), saved = dir_.filePath("again.314");
    // SaveSetup here and LoadSetup at the end bypass the window, so a difference found in between
    // comes from the form's own load or save.
    SaveSetup(loaded.toStdString(), four);
    dialogs_.fileAnswers = {loaded};
    ui().AcLoad->trigger();
    EXPECT_EQ(form_->ReadSetup(), four);
    dialogs_.fileAnswers = {saved};
    ui().AcSave->trigger();
    EXPECT_EQ(LoadSetup(saved.toStdString()), four);
}

TEST_F(SettingsFormTest, AFileThatSkipsAVoiceNumberSaysSoInTheStatusBar) {
    const QString file = dir_.filePath("v.314");
    {
        // The inner block ends the life of the QFile, which flushes and closes it before the form
        // reads the file.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[voice3]\r\nchannel=5\r\n");
    }
    dialogs_.fileAnswers = {file};
    ui().AcLoad->trigger();
    EXPECT_EQ(form_->statusPanelText(0), "v.314: [voice3] is read as voice 2; there is no [voice2]");
    // The voices are packed without a gap: voice 1 is there without a section of its own, and
    // [voice3] lands at index 1.
    ASSERT_EQ(form_->ReadSetup().voices.size(), 2u);
    EXPECT_EQ(form_->ReadSetup().voices[1].channel, 5);
    // A file in order clears it.
    const QString plain = dir_.filePath("plain.314");
    SaveSetup(plain.toStdString(), StartupSetup());
    dialogs_.fileAnswers = {plain};
    ui().AcLoad->trigger();
    EXPECT_EQ(form_->statusPanelText(0), "");
}

}  // namespace
}  // namespace sonorix
