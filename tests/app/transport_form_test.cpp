// SPDX-License-Identifier: GPL-3.0-or-later
// Moving through the data from the window: the roll, pause, go to, find and step.
#include <QAccessible>
#include <QTimer>

#include "app/piano_roll.h"
#include "form_fixture.h"
#include "midi/recording_midi.h"
#include "score/timeline.h"

namespace sonorix {
namespace {

using testing::NoteOff;
using testing::NoteOn;
using testing::ProgramChange;

class TransportTest : public testing::FormFixture {
protected:
    // The note numbers sounded since `from` messages.
    std::vector<std::uint32_t> notesOn(std::size_t from = 0) {
        std::vector<std::uint32_t> notes;
        const auto words = sent();
        for (std::size_t i = from; i < words.size(); ++i)
            if ((words[i] & 0xF0) == 0x90) notes.push_back(words[i] >> 8 & 0x7F);
        return notes;
    }
    TPianoRoll* roll() { return form_->pianoRoll(); }
    void key(Qt::Key k) {
        form_->show();
        roll()->setFocus();
        QTest::keyClick(roll(), k);
        settle();
    }
};

TEST_F(TransportTest, StepsSoundEachPositionAsPlayWouldAtMostASecond) {
    loadText("3.14");
    ui().EditDuration->setText("5000");
    key(Qt::Key_Right);
    key(Qt::Key_Right);  // the point: no note
    key(Qt::Key_Right);
    EXPECT_EQ(roll()->currentPosition(), 3);
    EXPECT_EQ(sent(), (std::vector<std::uint32_t>{ProgramChange(0), NoteOn(77, 127), NoteOff(77, 127),
                                                  NoteOn(74, 127), NoteOff(74, 127)}));
    EXPECT_EQ(env_.waiter.waits, (std::vector<std::int64_t>{1000, 1000}));
    key(Qt::Key_End);
    EXPECT_EQ(roll()->currentPosition(), 6);  // 3.14 CR LF
    EXPECT_EQ(ui().EditNoteFrom->text(), "6");
    ui().EditNoteFrom->setText("2");
    key(Qt::Key_Home);
    EXPECT_EQ(roll()->currentPosition(), 2);
}

// A step does not wait for its note: the window takes the next key at once,
// and that key cuts the note still sounding.
TEST_F(TransportTest, AStepReturnsAtOnceAndTheNextStepCutsItsNote) {
    loadText("0123");
    form_->show();
    roll()->setFocus();
    QTest::keyClick(roll(), Qt::Key_Right);
    EXPECT_EQ(sent(), (std::vector<std::uint32_t>{ProgramChange(0), NoteOn(72, 127)}));
    QTest::keyClick(roll(), Qt::Key_Right);
    EXPECT_EQ(sent(), (std::vector<std::uint32_t>{ProgramChange(0), NoteOn(72, 127), NoteOff(72, 127), NoteOn(74, 127)}));
    EXPECT_EQ(env_.waiter.now, 0);  // no time passed in between
    settle();
    EXPECT_EQ(sent().back(), NoteOff(74, 127));
    EXPECT_FALSE(form_->playing());
}

// With pi at start-up (range 1-500), "999999" lies at 764: the range moves
// there keeping its length, the roll comes into view with the keys, Right
// steps on from there and Play plays from there.
TEST_F(TransportTest, FindOutsideTheRangeMovesItAndPlayAndStepsGoOnFromThere) {
    form_->setAppPath(QStringLiteral(SONORIX_BUILD_DIR "/bin/"));
    form_->show();
    ui().AcLoad1->trigger();
    ASSERT_GT(form_->DataSize(), 1000000);
    ASSERT_EQ(ui().EditNoteTo->text(), "500");
    dialogs_.textAnswers = {"999999"};
    ui().AcFind->trigger();
    EXPECT_EQ(roll()->currentPosition(), 764);
    EXPECT_EQ(ui().EditNoteFrom->text(), "764");
    EXPECT_EQ(ui().EditNoteTo->text(), "1263");
    EXPECT_EQ(form_->statusMessage(), "\"999999\" at 764 \u00B7 Range moved to 764\u20131,263");
    EXPECT_EQ(ui().PageControl1->currentWidget(), ui().TabSheet2);
    EXPECT_EQ(form_->focusWidget(), roll());
    auto* readout = form_->findChild<QLabel*>("LabelPosition");
    EXPECT_TRUE(readout->text().startsWith("Position 764 of 1,263")) << readout->text().toStdString();
    form_->RebuildRoll();
    EXPECT_TRUE(readout->text().startsWith("Position 764 of 1,263 \u00B7 0:00.000 of ")) << readout->text().toStdString();

    QTest::keyClick(roll(), Qt::Key_Right);
    settle();
    EXPECT_EQ(roll()->currentPosition(), 765);
    EXPECT_EQ(ui().EditNoteFrom->text(), "764");  // a step does not move the range

    env_.waiter.onWait = [&](std::int64_t) { ui().AcStop->trigger(); };
    ui().AcPlay->trigger();
    settle();
    ASSERT_GE(ui().ListView1->rowCount(), 1);
    EXPECT_EQ(ui().ListView1->item(0, 0)->text(), "764");
}

// Playing, a jump out of the range moves it for the pass and the next one.
TEST_F(TransportTest, AJumpOutOfTheRangeWhilePlayingMovesTheRange) {
    loadText("0123456789");
    ui().EditNoteTo->setText("2");
    int notes = 0;
    env_.waiter.onWait = [&](std::int64_t) {
        if (++notes == 1) form_->GoToPosition(7);
    };
    ui().AcPlay->trigger();
    settle();
    EXPECT_EQ(notesOn(), (std::vector<std::uint32_t>{72, 83, 84}));  // position 1, then 7 and 8
    EXPECT_EQ(ui().EditNoteFrom->text(), "7");
    EXPECT_EQ(ui().EditNoteTo->text(), "8");
}

TEST_F(TransportTest, ThePositionIsDescribedForAssistiveTechnology) {
    loadText("3.14");
    EXPECT_EQ(roll()->accessibleName(), "Piano roll");
    const char* const expected[] = {
        "Position 1, symbol 3, F4 (MIDI 77), 0 Acoustic Grand Piano, 250 ms, volume 127",
        "Position 2, symbol ., no note",
        "Position 3, symbol 1, D4 (MIDI 74), 0 Acoustic Grand Piano, 250 ms, volume 127",
        "Position 4, symbol 4, G4 (MIDI 79), 0 Acoustic Grand Piano, 250 ms, volume 127",
        "Position 5, symbol {13}, no note",
    };
    for (const char* text : expected) {
        key(Qt::Key_Right);
        EXPECT_EQ(roll()->accessibleDescription(), text);
    }
}

TEST_F(TransportTest, GoToWhenStoppedSetsNoteFromAndTheReadout) {
    loadText("3.14");
    dialogs_.textAnswers = {"3"};
    ui().AcGoto->trigger();
    EXPECT_EQ(ui().EditNoteFrom->text(), "3");
    form_->RebuildRoll();  // at once rather than after the pause that follows an edit
    EXPECT_EQ(roll()->currentPosition(), 3);
    auto* readout = form_->findChild<QLabel*>("LabelPosition");
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->text(), "Position 3 of 6 \u00B7 0:00.000 of 0:00.500");

    dialogs_.textAnswers = {"99"};
    ui().AcGoto->trigger();
    EXPECT_EQ(form_->statusMessage(), "No position 99: the data has positions 1 to 6");
    EXPECT_EQ(roll()->currentPosition(), 3);
}

TEST_F(TransportTest, FindGoesToTheNextOccurrenceAndWraps) {
    loadText("31415926535");
    dialogs_.textAnswers = {"5"};
    ui().AcFind->trigger();
    EXPECT_EQ(roll()->currentPosition(), 5);
    EXPECT_EQ(form_->statusMessage(), "\"5\" at 5");
    ui().AcFindNext->trigger();
    EXPECT_EQ(roll()->currentPosition(), 9);
    ui().AcFindNext->trigger();
    EXPECT_EQ(roll()->currentPosition(), 11);
    ui().AcFindNext->trigger();
    EXPECT_EQ(roll()->currentPosition(), 5);
    EXPECT_EQ(form_->statusMessage(), "\"5\" at 5 (from the start again)");
    dialogs_.textAnswers = {"77"};
    ui().AcFind->trigger();
    EXPECT_EQ(form_->statusMessage(), "\"77\" not found");
    EXPECT_EQ(roll()->currentPosition(), 5);
}

TEST_F(TransportTest, AJumpWhilePlayingGoesOnFromThere) {
    loadText("0123456789");
    int notes = 0;
    env_.waiter.onWait = [&](std::int64_t) {
        if (++notes == 1) form_->GoToPosition(8);
    };
    ui().AcPlay->trigger();
    settle();
    EXPECT_EQ(notesOn(), (std::vector<std::uint32_t>{72, 84, 86, 88}));  // position 1, then 8 to 10
    EXPECT_EQ(ui().EditNoteFrom->text(), "1");  // a jump while playing leaves the range
}

TEST_F(TransportTest, PauseHoldsTheRunAndResumeGoesOnAtTheNextPosition) {
    loadText("0123");
    int notes = 0;
    std::size_t messagesAtPause = 0;
    env_.waiter.onWait = [&](std::int64_t) {
        if (++notes != 2) return;
        ui().AcPause->trigger();
        // Resumed from the event loop while the run holds.
        QTimer::singleShot(0, form_.get(), [&] {
            messagesAtPause = sent().size();
            EXPECT_EQ(form_->statusPanelText(1), "PAUSE");
            EXPECT_EQ(sent().back(), NoteOff(74, 127));
            ui().AcPause->trigger();
        });
    };
    ui().AcPlay->trigger();
    settle();
    EXPECT_EQ(notesOn(), (std::vector<std::uint32_t>{72, 74, 76, 77}));
    EXPECT_GT(messagesAtPause, 0u);
    EXPECT_FALSE(form_->paused());
    EXPECT_FALSE(ui().AcPause->isChecked());
    EXPECT_EQ(form_->statusPanelText(1), "STOP");
}

TEST_F(TransportTest, PauseDoesNothingWhenStopped) {
    ui().AcPause->trigger();
    EXPECT_FALSE(form_->paused());
    EXPECT_FALSE(ui().AcPause->isChecked());
}

TEST_F(TransportTest, TheRollDrawsTheWholeRangeOnDemand) {
    loadText(QByteArray(100000, '7'));
    ui().EditNoteTo->setText("100000");
    form_->RebuildRoll();
    ASSERT_NE(roll()->timeline(), nullptr);
    EXPECT_EQ(roll()->timeline()->TotalMs(), 100000 * 250);
    roll()->resize(600, 240);
    const QColor piano = InstrumentColor(0);
    // Zoomed out the notes are drawn from blocks, zoomed in one by one: at
    // every zoom the C5 lane holds the note's colour and the lane below none.
    for (const std::int64_t span : {std::int64_t{100000} * 250, std::int64_t{60000}, std::int64_t{2500}}) {
        roll()->setVisibleMs(span);
        roll()->scrollToMs(0);
        const QImage frame = roll()->grab().toImage();
        ASSERT_EQ(frame.size(), roll()->size());
        const RollRect lane = roll()->geometry().NoteRect(250 * 4, 250, 84);  // position 5, C5
        const RollRect below = roll()->geometry().NoteRect(250 * 4, 250, 83);
        const int x = int(lane.x + lane.w / 2);
        EXPECT_EQ(frame.pixelColor(x, int(lane.y + lane.h / 2)).rgb(), piano.rgb()) << span;
        EXPECT_NE(frame.pixelColor(x, int(below.y + below.h / 2)).rgb(), piano.rgb()) << span;
    }
    // A click on a note's bar goes to its position.
    const RollRect bar = roll()->geometry().NoteRect(250 * 4, 250, 84);
    const QPoint at(int(bar.x + bar.w / 2), int(bar.y + bar.h / 2));
    EXPECT_EQ(roll()->positionAt(at), std::optional<std::int64_t>(5));
    QTest::mouseClick(roll(), Qt::LeftButton, {}, at);
    EXPECT_EQ(roll()->currentPosition(), 5);
    EXPECT_EQ(ui().EditNoteFrom->text(), "5");
}

}  // namespace
}  // namespace sonorix
