// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include "app/lab_panel.h"
#include "app/numbers_dialog.h"
#include "app/numbers_loader.h"
#include "app/piano_roll.h"
#include "form_fixture.h"

namespace sonorix {
namespace {

class LabFormTest : public testing::FormFixture {
protected:
    // Rows 2 and 5 hold the lowest, 4 and 6 the highest; row 3 none.
    void loadNumbers() {
        form_->numbers().setAsker([](NumbersDialog&) { return true; });
        dialogs_.fileAnswers = {writeFile("levels.csv", "day,level\nmon,5\ntue,-1.5\nwed,\nthu,9\nfri,-1.5\nsat,9\nsun,3\n")};
        form_->findChild<QAction*>(QStringLiteral("AcLoadNumbers"))->trigger();
        form_->RebuildRoll();
    }
    QString readout() { return QAccessible::queryAccessibleInterface(form_->pianoRoll())->text(QAccessible::Description); }
};

TEST_F(LabFormTest, TheStatisticsPageFollowsTheRange) {
    ui().EditNoteFrom->setText("3");
    ui().EditNoteTo->setText("13");
    // The count runs on a thread of its own; the page shows it once done.
    QSignalSpy ready(form_->lab(), &LabPanel::statsReady);
    loadText("3.14159999993");
    // Out of sight, the page waits to be shown.
    QCoreApplication::processEvents();
    EXPECT_EQ(ready.count(), 0);
    ui().PageControl1->setCurrentWidget(form_->lab()->page());
    ASSERT_TRUE(ready.count() > 0 || ready.wait(10000));
    const QString page = form_->lab()->StatsText();
    EXPECT_TRUE(page.contains("Positions 3 to 13: 11 symbols")) << page.toStdString();
    EXPECT_TRUE(page.contains(QString::fromUtf8("χ² over the ten digits"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QString::fromUtf8("Longest run: 9 × 6 at position 7"))) << page.toStdString();

    ui().EditNoteTo->setText("6");
    ready.clear();
    form_->RebuildRoll();
    ASSERT_TRUE(ready.count() > 0 || ready.wait(10000));
    EXPECT_TRUE(form_->lab()->StatsText().contains("Positions 3 to 6: 4 symbols")) << form_->lab()->StatsText().toStdString();
}

TEST_F(LabFormTest, DescribeIsHeardAsTheRollsReadoutIs) {
    ui().EditNoteFrom->setText("3");
    ui().EditNoteTo->setText("13");
    loadText("3.14159999993");
    QAction* describe = form_->lab()->describeAction();
    EXPECT_EQ(describe->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    EXPECT_TRUE(ui().Play1->actions().contains(describe));
    describe->trigger();
    const QString described = form_->lab()->DescribedText();
    EXPECT_TRUE(described.contains("positions 3 to 13 (11 symbols)")) << described.toStdString();
    EXPECT_TRUE(described.contains("Longest run: six 9s at position 7.")) << described.toStdString();
    QAccessibleInterface* roll = QAccessible::queryAccessibleInterface(form_->pianoRoll());
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->text(QAccessible::Description), described);
}

TEST_F(LabFormTest, KeysOnTheRollJumpToTheLongestRunAndToWhereTheTripleRepeats) {
    TPianoRoll* roll = form_->pianoRoll();
    ui().EditNoteFrom->setText("3");
    ui().EditNoteTo->setText("13");
    loadText("3.14159999993");
    // Also before the roll has a position of its own.
    EXPECT_LE(roll->currentPosition(), 0);
    QTest::keyClick(roll, Qt::Key_R);
    EXPECT_EQ(roll->currentPosition(), 7);

    ui().EditNoteFrom->setText("1");
    ui().EditNoteTo->setText("11");
    loadText("123x123x123");
    form_->GoToPosition(1);
    for (const std::int64_t expected : {5, 9, 1}) {
        QTest::keyClick(roll, Qt::Key_T);
        EXPECT_EQ(roll->currentPosition(), expected);
    }
    // The range stays as it was: a jump moves as a step does.
    EXPECT_EQ(ui().EditNoteFrom->text(), "1");
    EXPECT_EQ(ui().EditNoteTo->text(), "11");
    // Announced as a step is: the roll's readout names the new position.
    const QString readout = QAccessible::queryAccessibleInterface(roll)->text(QAccessible::Description);
    QTest::keyClick(roll, Qt::Key_T);
    EXPECT_NE(QAccessible::queryAccessibleInterface(roll)->text(QAccessible::Description), readout);
}

TEST_F(LabFormTest, DescribeNamesTheLowestAndHighestNumberWithTheirLabels) {
    loadNumbers();
    ui().EditNoteFrom->setText("1");
    ui().EditNoteTo->setText("7");
    form_->lab()->describeAction()->trigger();
    const QString described = form_->lab()->DescribedText();
    EXPECT_TRUE(described.contains("Lowest -1.5 (tue), highest 9 (thu).")) << described.toStdString();
    // Over the range only.
    ui().EditNoteFrom->setText("6");
    form_->lab()->describeAction()->trigger();
    EXPECT_TRUE(form_->lab()->DescribedText().contains("Lowest 3 (sun), highest 9 (sat)."))
        << form_->lab()->DescribedText().toStdString();
}

TEST_F(LabFormTest, KeysOnTheRollJumpToTheLowestAndHighestNumberAndOnToTheNextEqualOne) {
    TPianoRoll* roll = form_->pianoRoll();
    loadText("31415");
    form_->GoToPosition(2);
    for (const Qt::Key key : {Qt::Key_N, Qt::Key_M}) {
        QTest::keyClick(roll, key);
        EXPECT_EQ(ui().StatusBar1->currentMessage(), "No numbers are loaded");
        EXPECT_EQ(roll->currentPosition(), 2);
    }

    loadNumbers();
    ui().EditNoteFrom->setText("1");
    ui().EditNoteTo->setText("7");
    form_->RebuildRoll();
    form_->GoToPosition(1);
    struct Press {
        Qt::Key key;
        std::int64_t position;
        const char* heard;  // as the roll's readout ends
    };
    const Press presses[] = {
        {Qt::Key_N, 2, ", tue, number -1.5"}, {Qt::Key_N, 5, ", fri, number -1.5"},
        {Qt::Key_N, 2, ", tue, number -1.5"},  // round again
        {Qt::Key_M, 4, ", thu, number 9"},     // from where N left it
        {Qt::Key_M, 6, ", sat, number 9"},    {Qt::Key_M, 4, ", thu, number 9"},
    };
    for (const Press& p : presses) {
        const std::size_t before = sent().size();
        QTest::keyClick(roll, p.key);
        EXPECT_EQ(roll->currentPosition(), p.position);
        EXPECT_TRUE(readout().startsWith(QStringLiteral("Position %1,").arg(p.position))) << readout().toStdString();
        EXPECT_TRUE(readout().endsWith(p.heard)) << readout().toStdString();
        // Heard as a step is: the lowest band's note, or the highest's.
        ASSERT_GT(sent().size(), before);
        EXPECT_EQ(sent().back(), testing::NoteOn(p.key == Qt::Key_N ? 72 : 88, 127));
    }
    // A jump moves as a step does: the range stays.
    EXPECT_EQ(ui().EditNoteFrom->text(), "1");
    EXPECT_EQ(ui().EditNoteTo->text(), "7");

    // The range's own extremes: from 3 to 5 the lowest is row 5 alone.
    ui().EditNoteFrom->setText("3");
    ui().EditNoteTo->setText("5");
    form_->RebuildRoll();
    QTest::keyClick(roll, Qt::Key_N);
    EXPECT_EQ(roll->currentPosition(), 5);
    QTest::keyClick(roll, Qt::Key_N);
    EXPECT_EQ(roll->currentPosition(), 5);
    EXPECT_EQ(ui().StatusBar1->currentMessage(), "No other row of the range holds the lowest number");
    QTest::keyClick(roll, Qt::Key_M);
    EXPECT_EQ(roll->currentPosition(), 4);
}

}  // namespace
}  // namespace sonorix
