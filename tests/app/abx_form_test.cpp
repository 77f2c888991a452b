// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <map>

#include "app/abx_dialog.h"
#include "app/piano_roll.h"
#include "form_fixture.h"
#include "score/sources.h"
#include "stats/abx.h"
#include "ui_TForm1.h"

namespace sonorix {
namespace {

// What a screen reader was told, and how many MIDI words had gone out by then.
struct Announcement {
    QString text;
    // Index of the first word sent after the announcement, so the counts of two announcements
    // bound the words sent between them; digitsPlayed takes such a pair as its range.
    std::size_t sent = 0;
    std::int64_t nowMs = 0;  // on the run's clock
};

// Fixture for the listening test, driven with keys on a simulated clock. Each digit has its own
// pitch, so the MIDI words sent can be read back as text and compared with the clip that should
// have sounded. The helpers build on each other: open() records announcements in heard_,
// heardIndexOf() finds one of them, and digitsPlayed() decodes the words between two.
class AbxFormTest : public testing::FormFixture {
protected:
    AbxFormTest() {
        // One note a digit, 72 + the digit; a quarter second each.
        ui().MemoDef->setPlainText("0=C4\n1=C#4\n2=D4\n3=D#4\n4=E4\n5=F4\n6=F#4\n7=G4\n8=G#4\n9=A4");
        ui().cbDuration->setChecked(false);
        // In milliseconds: four positions fill a clip of one second, which clipOf and the timing
        // check in the twelve-trial test count on.
        ui().EditDuration->setText("250");
        ui().EditNoteFrom->setText("1");
        ui().EditNoteTo->setText("200");
        QByteArray digits;
        // 200 digits, as many as "Note to" covers. Positions count from 1, so position p holds the
        // digit (p - 1) % 10: position 1 is 0, position 200 is 9.
        for (int k = 0; k < 20; ++k) digits += "0123456789";
        loadText(digits);
    }
    // Opens the test from the Play menu and makes it the active window.
    AbxDialog* open() {
        form_->show();
        QAction* action = form_->findChild<QAction*>("AcListeningTest");
        EXPECT_NE(action, nullptr);
        if (!action) return nullptr;
        EXPECT_TRUE(ui().Play1->actions().contains(action));
        action->trigger();
        auto* dialog = form_->findChild<AbxDialog*>("AbxDialog");
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        // What is heard is the readout's accessible name: it must say what is shown.
        QObject::connect(dialog, &AbxDialog::announced, dialog, [this, dialog](const QString& text) {
            auto* readout = dialog->findChild<QLabel*>("AbxReadout");
            EXPECT_EQ(QAccessible::queryAccessibleInterface(readout)->text(QAccessible::Name), text);
            EXPECT_EQ(readout->text(), text);
            heard_.push_back({text, sent().size(), env_.waiter.now});
        });
        // The keys that follow go to the dialog's focus widget, so the window has to be active
        // first, as it would be for a user.
        QApplication::setActiveWindow(dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        return dialog;
    }
    // A key pressed where the focus is, as a user does; the focus is on
    // something that can hold it.
    void press(AbxDialog* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Looked up afresh for each key, since the focus may move as the test goes from one step
        // to the next. QTest hands the key straight to the widget it is given, so the checks below
        // make sure that a user could have typed there.
        QWidget* focus = dialog->focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus->isEnabled()) << focus->objectName().toStdString();
        EXPECT_NE(focus->focusPolicy(), Qt::NoFocus) << focus->objectName().toStdString();
        QTest::keyClick(focus, key, modifiers);
    }
    // Types into a field reached with the keyboard.
    void type(AbxDialog* dialog, const char* field, const QString& text) {
        auto* w = dialog->findChild<QWidget*>(field);
        ASSERT_NE(w, nullptr) << field;
        w->setFocus();
        // Selects what the field holds, so that the typed text replaces it instead of being added
        // to it.
        press(dialog, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
    }
    // The digits the note-ons from the `from`-th word to the `to`-th sound.
    std::string digitsPlayed(std::size_t from, std::size_t to) {
        // A word holds the status in its lowest byte, then the note, then the velocity. 0x007F4B90
        // is a note-on of note 75 at velocity 127, which gives the digit 3. The range is half
        // open, and a note-on with velocity 0 is skipped because in MIDI it ends a note.
        const std::vector<std::uint32_t> words = sent();
        std::string out;
        for (std::size_t k = from; k < to && k < words.size(); ++k)
            if ((words[k] & 0xF0) == 0x90 && (words[k] >> 16 & 0xFF) != 0)
                out += static_cast<char>('0' + int(words[k] >> 8 & 0xFF) - 72);
        return out;
    }
    // Every note that went on went off again.
    void expectNoNoteHanging() {
        // Balance of each note, keyed by channel and note number so that the same pitch on two
        // channels is not mixed up. Both ways of ending a note count down. A note-off too many
        // leaves -1 and fails as well.
        std::map<std::uint32_t, int> on;
        for (const std::uint32_t w : sent()) {
            const std::uint32_t key = (w & 0x0F) << 8 | (w >> 8 & 0xFF);
            if ((w & 0xF0) == 0x90 && (w >> 16 & 0xFF) != 0) ++on[key];
            if ((w & 0xF0) == 0x80 || ((w & 0xF0) == 0x90 && (w >> 16 & 0xFF) == 0)) --on[key];
        }
        for (const auto& [key, count] : on) EXPECT_EQ(count, 0) << "note " << (key & 0xFF);
    }
    std::size_t heardIndexOf(const QString& text, std::size_t from) {
        // The whole text must match, so an announcement with an "Answered: ..." prefix is not
        // found by its ending. When nothing matches, the size of heard_ comes back; a search
        // started from there fails too, which lets a caller chain searches and check the last
        // index alone.
        for (std::size_t k = from; k < heard_.size(); ++k)
            if (heard_[k].text == text) return k;
        ADD_FAILURE() << "not announced: " << text.toStdString();
        return heard_.size();
    }

    std::vector<Announcement> heard_;
};

// The p-value is the chance of at least that many right by guessing. For 9 of 12 it is (220 + 66 +
// 12 + 1) / 4096 = 0.073, for 10 it is 79 / 4096 = 0.019, so the 5 % line falls between them. 12
// of 12 gives 1 / 4096, too small for three decimals.
TEST(AbxVerdictTest, SaysWhetherTheyWereToldApartAtFivePercent) {
    struct Case {
        int right;
        const char* text;
    };
    const Case cases[] = {
        {9, "9 of 12 right: p = 0.073; not enough to tell them apart at 5 %"},
        {10, "10 of 12 right: p = 0.019; enough to tell them apart at 5 %"},
        {12, "12 of 12 right: p < 0.001; enough to tell them apart at 5 %"},
        {0, "0 of 12 right: p = 1.000; not enough to tell them apart at 5 %"},
    };
    const std::vector<AbxTrial> plan(12);  // X is A every time
    for (const Case& c : cases) {
        // With X always A, the leading A answers are the right ones and the B answers the wrong
        // ones.
        const std::string answers = std::string(std::size_t(c.right), 'A') + std::string(std::size_t(12 - c.right), 'B');
        EXPECT_EQ(AbxVerdict(ScoreAbx(plan, answers)), QString::fromUtf8(c.text));
    }
}

TEST_F(AbxFormTest, TwelveTrialsWithTheKeyboardAloneHeardBlindAndScored) {
    AbxDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QSpinBox*>("AbxTrials")->value(), 12);
    EXPECT_EQ(dialog->findChild<QSpinBox*>("AbxSeconds")->value(), 8);
    type(dialog, "AbxSeed", "4242");
    // A second a clip: four positions.
    type(dialog, "AbxSeconds", "1");
    // Taken before the start and compared at the end: a roll that moved along would show which
    // clip is the data.
    const std::int64_t rollBefore = form_->pianoRoll()->currentPosition();
    press(dialog, Qt::Key_Return);

    // The same seed, trial count and range must give the plan the dialog made. The expected clips
    // and answers below are all derived from this copy.
    const std::vector<AbxTrial> plan = PlanAbx(4242, 12, 1, 200);
    ASSERT_EQ(dialog->plan(), plan);
    const std::string data = form_->DataText();
    // The control is the data's range shuffled with the same seed. Were it equal to the data, A
    // and B would sound alike and the comparisons below would prove nothing.
    const std::string control = ShuffledText(data, 1, 200, 4242);
    ASSERT_NE(data, control);
    // Positions count from 1 and the clip stops at the range's end: from position 199 the data
    // gives just "89".
    auto clipOf = [](const std::string& text, std::int64_t position) {
        std::string out;
        for (std::int64_t p = position; p < position + 4 && p <= 200; ++p) out += text[std::size_t(p - 1)];
        return out;
    };

    // Nine right, then three wrong: the example of the manual.
    std::string answers;
    std::size_t from = 0;
    for (std::size_t k = 0; k < plan.size(); ++k) {
        const QString trial = QStringLiteral("Trial %1 of 12: ").arg(k + 1);
        if (k == 0) {
            // No answer before X has sounded.
            press(dialog, Qt::Key_B);
            EXPECT_EQ(dialog->readout(), trial + "listen to X first");
            EXPECT_TRUE(dialog->answers().empty());
        }
        if (k == 2) {
            // A heard again before X has begun: X is asked for, then plays.
            press(dialog, Qt::Key_1);
            settle();
            EXPECT_EQ(dialog->readout(), trial + "3 plays X; then keys A and B answer");
            press(dialog, Qt::Key_A);
            EXPECT_EQ(dialog->readout(), trial + "listen to X first");
            press(dialog, Qt::Key_2);
            settle();
            press(dialog, Qt::Key_3);
        }
        settle();
        // The answer just given is announced together with the next trial's first clip, so from
        // the second trial on that text starts with the previous letter.
        const QString prefix = k == 0 ? QString() : QStringLiteral("Answered: X is %1. ").arg(QLatin1Char(answers.back()));
        // In trial 3 the A heard is the one played again.
        const std::size_t a = heardIndexOf((k == 2 ? QString() : prefix) + trial + "playing A", from);
        const std::size_t b = heardIndexOf(trial + "playing B", a);
        const std::size_t x = heardIndexOf(trial + "playing X", b);
        const std::size_t asked = heardIndexOf(trial + "is X A or B? Keys A and B answer; 1, 2 and 3 play A, B and X again", x);
        // Each search starts where the one before ended, so this one check covers all four indexes
        // before heard_ is read with them.
        ASSERT_LT(asked, heard_.size());
        const std::string heardA = digitsPlayed(heard_[a].sent, heard_[b].sent);
        const std::string heardB = digitsPlayed(heard_[b].sent, heard_[x].sent);
        const std::string heardX = digitsPlayed(heard_[x].sent, heard_[asked].sent);
        const std::string dataClip = clipOf(data, plan[k].position);
        const std::string controlClip = clipOf(control, plan[k].position);
        EXPECT_EQ(heardA, plan[k].dataIsA ? dataClip : controlClip) << "trial " << k + 1;
        EXPECT_EQ(heardB, plan[k].dataIsA ? controlClip : dataClip) << "trial " << k + 1;
        EXPECT_EQ(heardX, plan[k].xIsA ? heardA : heardB) << "trial " << k + 1;
        // A second of silence, then the clip's four quarter seconds.
        if (dataClip.size() == 4) {
            EXPECT_EQ(heard_[b].nowMs - heard_[a].nowMs, 2000) << "trial " << k + 1;
        }
        from = asked;
        if (k == 1) {
            // Each clip can be heard again.
            for (const auto& [key, expected] : {std::pair{Qt::Key_3, heardX}, std::pair{Qt::Key_1, heardA}}) {
                const std::size_t before = sent().size();
                press(dialog, key);
                settle();
                EXPECT_EQ(digitsPlayed(before, sent().size()), expected);
            }
            // The next search starts from the last announcement of the replays, past those of this
            // trial's first playing.
            from = heard_.size() - 1;
        }
        const char right = plan[k].XLetter();
        // The right letter for the first nine trials and the other one for the last three,
        // whatever the plan drew.
        answers += k < 9 ? right : (right == 'A' ? 'B' : 'A');
        press(dialog, answers.back() == 'A' ? Qt::Key_A : Qt::Key_B);
    }

    EXPECT_EQ(dialog->answers(), answers);
    ASSERT_TRUE(dialog->finished());
    const QString verdict = AbxVerdict(ScoreAbx(plan, answers));
    EXPECT_EQ(verdict, "9 of 12 right: p = 0.073; not enough to tell them apart at 5 %");
    EXPECT_TRUE(dialog->readout().startsWith("Answered: X is " + QString(QLatin1Char(answers.back())) + ". " + verdict))
        << dialog->readout().toStdString();
    EXPECT_EQ(heard_.back().text, dialog->readout());
    const QString key = dialog->findChild<QPlainTextEdit*>("AbxKey")->toPlainText();
    EXPECT_TRUE(key.startsWith(verdict)) << key.toStdString();
    // Now that the test is finished the key may name the data's letter. Each line is checked
    // against the plan, so a swapped X and data letter would show.
    for (std::size_t k = 0; k < plan.size(); ++k)
        EXPECT_TRUE(key.contains(QStringLiteral("Trial %1: the data was %2, X was %3, answered %4: %5")
                                     .arg(k + 1)
                                     .arg(QLatin1Char(plan[k].DataLetter()))
                                     .arg(QLatin1Char(plan[k].XLetter()))
                                     .arg(QLatin1Char(answers[k]))
                                     .arg(k < 9 ? "right" : "wrong")))
            << k + 1 << ": " << key.toStdString();
    expectNoNoteHanging();
    EXPECT_FALSE(form_->playing());
    EXPECT_EQ(form_->statusPanelText(1), "STOP");
    // The list's symbols, and the roll's pace over the data's notes, would
    // give the answer away.
    EXPECT_EQ(ui().ListView1->rowCount(), 0);
    EXPECT_EQ(form_->pianoRoll()->currentPosition(), rollBefore);

    // Saved with the keyboard, through the file dialog.
    const QString file = dir_.filePath("answers.tsv");
    dialogs_.fileAnswers << file;
    press(dialog, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs_.fileCalls.size(), 1u);
    EXPECT_TRUE(dialogs_.fileCalls[0].save);
    // One header line, then a row a trial. The last column is 1 for trials 1 to 9 and 0 for 10 to
    // 12.
    QByteArray expected = "trial\tx\tdata\tanswer\tright\n";
    for (std::size_t k = 0; k < plan.size(); ++k)
        expected += QByteArray::number(qulonglong(k + 1)) + '\t' + plan[k].XLetter() + '\t' + plan[k].DataLetter() + '\t' +
                    answers[k] + '\t' + (k < 9 ? '1' : '0') + '\n';
    EXPECT_EQ(readFile(file), expected);
    EXPECT_EQ(dialog->readout(), "Answers saved to " + file);

    // A file that cannot be written is said so, and nothing is left behind.
    dialogs_.fileAnswers << dir_.filePath("no such folder/answers.tsv");
    press(dialog, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_FALSE(QFile::exists(dir_.filePath("no such folder/answers.tsv")));
}

TEST_F(AbxFormTest, ATestThatCannotStartSaysWhyAndPlaysNothing) {
    struct Case {
        const char* seed;
        const char* noteFrom;
        const char* said;
    };
    const Case cases[] = {
        {"seven", "1", "The seed must be a whole number from 0 to 18446744073709551615"},
        {"-1", "1", "The seed must be a whole number from 0 to 18446744073709551615"},
        {"7", "500", "The range holds no position of the data"},
    };
    // The first two cases fail on the seed while their range, 1 to 600, does hold data. The third
    // has a valid seed, but 500 to 600 lies past the 200 digits.
    for (const Case& c : cases) {
        ui().EditNoteFrom->setText(c.noteFrom);
        ui().EditNoteTo->setText("600");
        AbxDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        type(dialog, "AbxSeed", c.seed);
        press(dialog, Qt::Key_Return);
        EXPECT_EQ(dialog->readout(), c.said) << c.seed;
        EXPECT_TRUE(dialog->plan().empty()) << c.seed;
        EXPECT_FALSE(form_->playing()) << c.seed;
        // Asked for again, the open test comes to the front: there is one.
        form_->findChild<QAction*>("AcListeningTest")->trigger();
        EXPECT_EQ(form_->findChildren<AbxDialog*>().size(), 1) << c.seed;
        dialog->close();
        // A deferred delete waits for the event loop, which this loop does not return to.
        // Delivering it here removes the closed dialog, so the next open() cannot find it by name
        // and the count of one holds.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(digitsPlayed(0, sent().size()).empty());
}

TEST_F(AbxFormTest, ClosingMidTrialStopsTheSound) {
    // Key_unknown stands for closing the window without a key, through close().
    for (const Qt::Key close : {Qt::Key_Escape, Qt::Key_unknown}) {
        QPointer<AbxDialog> dialog = open();
        ASSERT_NE(dialog, nullptr);
        press(dialog, Qt::Key_Space);
        // Into B, a note sounding.
        for (int k = 0; k < 1000 && !dialog->readout().endsWith("playing B"); ++k) {
            env_.waiter.RunNext(form_->transport());
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(dialog->readout().endsWith("playing B")) << dialog->readout().toStdString();
        env_.waiter.RunNext(form_->transport());
        ASSERT_TRUE(form_->playing());
        if (close == Qt::Key_Escape) press(dialog, close);
        else dialog->close();
        EXPECT_FALSE(form_->playing());
        EXPECT_EQ(form_->statusPanelText(1), "STOP");
        expectNoNoteHanging();
        // Letting the remaining waits run must add no word: closing has to end the playback, not
        // just silence the note of the moment.
        const std::size_t words = sent().size();
        settle();
        EXPECT_EQ(sent().size(), words);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
    }
}

// The window going away under a test that plays leaves nothing behind.
TEST_F(AbxFormTest, TheWindowGoingAwayMidTrialEndsTheTest) {
    AbxDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    press(dialog, Qt::Key_Space);
    env_.waiter.RunNext(form_->transport());
    ASSERT_TRUE(form_->playing());
    // Destroys the window while a clip plays. The dialog is found among its children and goes with
    // it, so the pointer must not be used from here on; the words sent are still there to be
    // checked.
    form_.reset();
    QCoreApplication::processEvents();
    expectNoNoteHanging();
}

}  // namespace
}  // namespace sonorix
