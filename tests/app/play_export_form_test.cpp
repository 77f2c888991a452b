// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/application.h"
#include "app/tform1.h"
#include "form_fixture.h"
#include "ui_TForm1.h"

namespace sonorix {
namespace {

using testing::NoteOff;
using testing::NoteOn;
using testing::ProgramChange;

// Drives the window's play, test-note and MIDI export commands against a fake environment and
// checks the MIDI messages, list rows, status panels and files that result. A test loads text,
// triggers an action, lets a run finish with settle(), then compares what the fakes recorded. The
// waiter's onWait hook runs while a note sounds, and there the tests press Stop, close the window,
// edit fields or start another command in mid-run. A wait is recorded before the hook is called,
// so waits.size() inside it already counts the current note.
class PlayExportTest : public testing::FormFixture {
protected:
    QStringList row(int r) {
        QStringList cells;
        // A cell without an item reads as "?", so it cannot pass for the empty text expected in
        // the CR and LF rows.
        for (int c = 0; c < 6; ++c) cells << (ui().ListView1->item(r, c) ? ui().ListView1->item(r, c)->text() : "?");
        return cells;
    }
};

TEST_F(PlayExportTest, StartUpListsAndOpensTheFirstDevice) {
    EXPECT_EQ(ui().ComboBoxDev->count(), 2);
    EXPECT_EQ(ui().ComboBoxDev->currentText(), "0: Test Synth");
    EXPECT_EQ(form_->statusPanelText(2), "Test Synth");
    ui().ComboBoxDev->setCurrentIndex(1);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent
    // by hand to make the window switch devices.
    emit ui().ComboBoxDev->activated(1);
    EXPECT_EQ(form_->statusPanelText(2), "Test Port");
}

TEST(PlayExportStartUp, WithNoDevicesTheDefaultDeviceIsTried) {
    testing::FakeEnvironment env;
    FakeMidiOutSystem none{{}};
    FormDependencies deps = env.deps();
    // The form works through this pointer, so the empty system is declared before the form and is
    // destroyed after it.
    deps.midiSystem = &none;
    TForm1 form(deps);
    EXPECT_EQ(form.ui()->ComboBoxDev->count(), 0);
    EXPECT_EQ(form.ui()->ComboBoxDev->currentIndex(), -1);
    ASSERT_FALSE(none.Records().empty());
    EXPECT_EQ(none.Records().front().kind, MidiRecord::rkOpen);
    EXPECT_EQ(none.Records().front().device, -1);
}

TEST_F(PlayExportTest, PlaysTheRangeWithRowsAndMessagesInOrder) {
    loadText("31");  // 3 1 CR LF
    QStringList panelsDuringNotes;
    env_.waiter.onWait = [&](std::int64_t) { panelsDuringNotes << form_->statusPanelText(1); };
    ui().AcPlay->trigger();
    settle();
    // The program goes out once because both notes use instrument 0. Note names here put C4 at 72,
    // which makes the F4 of the first row note 77.
    const std::vector<std::uint32_t> expected = {ProgramChange(0), NoteOn(77, 127), NoteOff(77, 127), NoteOn(74, 127),
                                                 NoteOff(74, 127)};
    EXPECT_EQ(sent(), expected);
    // CR and LF take a list row each but neither sound nor wait: four rows, two waits.
    EXPECT_EQ(env_.waiter.waits, (std::vector<std::int64_t>{250, 250}));
    EXPECT_EQ(panelsDuringNotes, (QStringList{"PLAY", "PLAY"}));
    EXPECT_EQ(form_->statusPanelText(1), "STOP");
    ASSERT_EQ(ui().ListView1->rowCount(), 4);
    EXPECT_EQ(row(0), (QStringList{"1", "3", "F4", "0 Acoustic Grand Piano", "250", "127"}));
    EXPECT_EQ(row(2), (QStringList{"3", "{13}", "", "", "", ""}));
    EXPECT_EQ(row(3), (QStringList{"4", "{10}", "", "", "", ""}));
}

// A run plays the text it loaded: its data file changed or removed once
// the first note sounds changes nothing of it.
TEST_F(PlayExportTest, ARunPlaysTheTextItLoadedWhateverBecomesOfItsFile) {
    const std::vector<std::uint32_t> expected = {ProgramChange(0), NoteOn(77, 127), NoteOff(77, 127), NoteOn(74, 127),
                                                 NoteOff(74, 127)};
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "changed");
        loadText("31");
        // Messages pile up over both passes, so only those after this mark belong to the current
        // run. Each run is expected to begin with its own program change, even though the
        // instrument is the same as before.
        const std::size_t before = sent().size();
        env_.waiter.onWait = [&](std::int64_t) {
            if (removed) {
                QFile::remove(dir_.filePath("data.txt"));
            } else {
                writeFile("data.txt", "99999\r\n99999");
            }
        };
        ui().AcPlay->trigger();
        settle();
        // The hook refers to this pass's loop variable and must not survive into the next one.
        env_.waiter.onWait = {};
        const std::vector<std::uint32_t> all = sent();
        EXPECT_EQ(std::vector<std::uint32_t>(all.begin() + std::ptrdiff_t(before), all.end()), expected);
    }
}

TEST_F(PlayExportTest, TheListKeepsTheLatestElevenRows) {
    loadText("0123456789012");
    ui().EditNoteTo->setText("12");
    ui().AcPlay->trigger();
    settle();
    // Positions 1 to 12 make twelve rows; the oldest is dropped, which leaves 2 to 12.
    ASSERT_EQ(ui().ListView1->rowCount(), 11);
    EXPECT_EQ(row(0)[0], "2");
    EXPECT_EQ(row(10)[0], "12");
}

// How a run loops and stops is the playback's own; here the Loop box and
// the Stop command reach it.
TEST_F(PlayExportTest, TheLoopBoxAndStopDriveTheRun) {
    loadText("012");
    ui().EditNoteTo->setText("3");
    ui().cbLoop->setChecked(true);
    env_.waiter.onWait = [&](std::int64_t) {
        // With three notes a pass, the fifth wait is the second note of the second pass. The rows
        // of the first pass stay in the list, and the stopped note still gets its note off.
        if (env_.waiter.waits.size() == 5) ui().AcStop->trigger();
    };
    ui().AcPlay->trigger();
    settle();
    QStringList numbers;
    for (int r = 0; r < ui().ListView1->rowCount(); ++r) numbers << row(r)[0];
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "1", "2"}));
    EXPECT_EQ(sent().back(), NoteOff(74, 127));
    EXPECT_EQ(form_->statusPanelText(1), "STOP");
}

TEST_F(PlayExportTest, LoopOverNothingStaysStoppable) {
    ui().cbLoop->setChecked(true);  // no data: every pass is empty
    // An empty pass has no note to wait for, so the hook cannot press Stop here. The timer is
    // queued before Play starts and fires only if the looping run keeps processing events;
    // otherwise the run would never end.
    QTimer::singleShot(0, form_.get(), [this] { ui().AcStop->trigger(); });
    ui().AcPlay->trigger();
    settle();
    EXPECT_EQ(form_->statusPanelText(1), "STOP");
    EXPECT_TRUE(sent().empty());
}

TEST_F(PlayExportTest, NestedPlayRunsInsideAndOneStopEndsBoth) {
    loadText("0123456789");
    bool nested = false;
    env_.waiter.onWait = [&](std::int64_t) {
        if (!nested) {
            // Set before the trigger, because the nested run calls this same hook and would
            // otherwise start yet another run from it.
            nested = true;
            ui().EditNoteFrom->setText("5");
            ui().AcPlay->trigger();  // runs to its end inside the first run
        } else if (env_.waiter.waits.size() == 4) {
            ui().AcStop->trigger();
        }
    };
    ui().AcPlay->trigger();
    settle();
    // Outer note 1, nested 5, 6, 7 (stopped during 7): the outer run ends too.
    EXPECT_EQ(env_.waiter.waits.size(), 4u);
    EXPECT_EQ(form_->statusPanelText(1), "STOP");
}

TEST_F(PlayExportTest, YesToCloseDuringPlaybackEndsTheRun) {
    loadText("0123456789");
    form_->show();
    env_.dialogs.yesNoAnswers = {true};
    env_.waiter.onWait = [&](std::int64_t) {
        // The second of ten notes is sounding; the Yes queued above answers the question that
        // closing raises, and no third wait may follow.
        if (env_.waiter.waits.size() == 2) form_->close();
    };
    ui().AcPlay->trigger();
    settle();
    EXPECT_EQ(env_.waiter.waits.size(), 2u);
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(PlayExportTest, TestNoteSendsItsProgramEveryTime) {
    QTest::mouseClick(ui().BitBtn4, Qt::LeftButton);
    // Numbers beyond a byte wrap at 256: note 316 becomes 316 - 256 = 60, and instrument 258
    // becomes 2.
    ui().EditNote->setText("316");
    ui().Edit3->setText("100");
    ui().EditIns->setText("258");
    QTest::mouseClick(ui().BitBtn4, Qt::LeftButton);
    settle();  // the window is free while the notes sound
    const std::vector<std::uint32_t> expected = {ProgramChange(127), NoteOn(60, 127), NoteOff(60, 127),
                                                 ProgramChange(2), NoteOn(60, 100), NoteOff(60, 100)};
    EXPECT_EQ(sent(), expected);
    EXPECT_EQ(env_.waiter.waits, (std::vector<std::int64_t>{500, 500}));
    // A test note does not count as the playback's last instrument, which stays at its unset
    // value.
    EXPECT_EQ(form_->lastInstrument(), -1);
}

TEST_F(PlayExportTest, ExportWritesTheTrackByteForByte) {
    loadText("31");
    const QString file = dir_.filePath("out.mid");
    env_.dialogs.fileAnswers = {file};
    ui().AcExportMidi->trigger();
    ASSERT_EQ(env_.dialogs.fileCalls.size(), 1u);
    EXPECT_EQ(env_.dialogs.fileCalls[0].request.filter, "MIDI files (*.mid)");
    EXPECT_EQ(env_.dialogs.fileCalls[0].request.defaultSuffix, "mid");
    // fromHex skips the spaces, which only group the events for reading. Comparing as hex again
    // below makes a mismatch readable.
    const QByteArray expected = QByteArray::fromHex(
        "4D546864000000060000000100784D54726B00000024"
        "00FF510308 52AF 00FF0002 0001 00C000 00904D7F 7F804D7F 00904A7F 7F804A7F 00FF2F00");
    EXPECT_EQ(readFile(file).toHex(), expected.toHex());
    EXPECT_EQ(form_->statusPanelText(0), "");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(env_.dialogs.messages.isEmpty());
}

TEST_F(PlayExportTest, ExportThatOverflowsTheBufferWritesNothing) {
    // By the layout in the byte-for-byte test, 16 bytes precede the notes and each note takes 8:
    // 16 + 12798 * 8 = 102400. The buffer is then full before the 4 bytes that end the track.
    loadText(QByteArray(12798, '1'));
    ui().EditNoteTo->setText("20000");
    const QString file = dir_.filePath("big.mid");
    env_.dialogs.fileAnswers = {file};
    runCommand(ui().AcExportMidi);
    EXPECT_EQ(env_.dialogs.errors, QStringList{"Out of buffer (102400)!"});
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(form_->statusPanelText(0), "");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PlayExportTest, CommandsFromAnExportsEventProcessingAreIgnoredOrHarmless) {
    loadText("0123");
    const QString file = dir_.filePath("reentry.mid");
    // The second answer is there so that a nested export, if it got as far as the dialog, would
    // show up as a second file call.
    env_.dialogs.fileAnswers = {file, dir_.filePath("second.mid")};
    QTimer::singleShot(0, form_.get(), [this] {
        ui().AcExportMidi->trigger();
        ui().AcPlay->trigger();
    });
    ui().AcExportMidi->trigger();
    EXPECT_EQ(env_.dialogs.fileCalls.size(), 1u);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(QFile::exists(file));
}

// The export keeps an instrument of its own: were it to share the
// playback's, the export of "11" (instrument 0) between the two notes of "00"
// (instrument 127) would make the second note send its program again.
TEST_F(PlayExportTest, AnExportDuringPlaybackKeepsThePlaybacksInstrument) {
    loadText("0011");
    ui().cbInstrument->setChecked(true);  // 0=127 1=0
    ui().EditNoteTo->setText("2");
    env_.dialogs.fileAnswers = {dir_.filePath("during.mid")};
    bool exported = false;
    env_.waiter.onWait = [&](std::int64_t) {
        if (exported) return;
        exported = true;
        // Changing the range in mid-run affects only the export: the run goes on with positions 1
        // and 2, as the two notes 72 below show.
        ui().EditNoteFrom->setText("3");
        ui().EditNoteTo->setText("4");
        ui().AcExportMidi->trigger();
    };
    ui().AcPlay->trigger();
    settle();
    ASSERT_TRUE(exported);
    EXPECT_TRUE(QFile::exists(dir_.filePath("during.mid")));
    const std::vector<std::uint32_t> expected = {ProgramChange(127), NoteOn(72, 127), NoteOff(72, 127),
                                                 NoteOn(72, 127), NoteOff(72, 127)};
    EXPECT_EQ(sent(), expected);
    EXPECT_EQ(form_->lastInstrument(), 127);
}

}  // namespace
}  // namespace sonorix
