// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "app/lab_panel.h"
#include "app/piano_roll.h"
#include "form_fixture.h"

namespace sonorix {
namespace {

using LabFormTest = testing::FormFixture;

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

}  // namespace
}  // namespace sonorix
