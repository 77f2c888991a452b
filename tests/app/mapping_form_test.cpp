// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QFile>

#include "app/tform1.h"
#include "form_fixture.h"
#include "mapping/note_names.h"
#include "ui_TForm1.h"

namespace sonorix {
namespace {

using MappingFormTest = testing::FormFixture;

TEST_F(MappingFormTest, StartUpFillsTheInstrumentListAndTheReadouts) {
    ASSERT_EQ(ui().ComboBoxIns->count(), 128);
    EXPECT_EQ(ui().ComboBoxIns->currentIndex(), 0);
    EXPECT_EQ(ui().ComboBoxIns->currentText(), "0 Acoustic Grand Piano");
    EXPECT_EQ(ui().LabelDebugInstr->text(), "= 127 Gunshot");
    EXPECT_EQ(ui().LabelDebugNote->text(), "= C4");
}

TEST_F(MappingFormTest, ReadoutsFollowEveryEdit) {
    const std::pair<QString, QString> notes[] = {{"21", "= A0"}, {"108", "= C8"}, {"", "= C-1"}, {"61", "= C#4"}};
    for (const auto& [text, shown] : notes) {
        ui().EditNote->setText(text);
        EXPECT_EQ(ui().LabelDebugNote->text(), shown) << text.toStdString();
    }
    const std::pair<QString, QString> instruments[] = {{"0", "= 0 Acoustic Grand Piano"}, {"128", "= "}, {"-1", "= "}, {"$7F", "= 127 Gunshot"}};
    for (const auto& [text, shown] : instruments) {
        ui().EditIns->setText(text);
        EXPECT_EQ(ui().LabelDebugInstr->text(), shown) << text.toStdString();
    }
}

TEST_F(MappingFormTest, MapsThroughTheCurrentControls) {
    loadText("0.9");  // data text 0 . 9 CR LF
    EXPECT_EQ(form_->MapSymbol(1, mkNote).valueText, "C4");
    EXPECT_EQ(form_->MapSymbol(1, mkNote).value, 72);
    EXPECT_EQ(form_->MapSymbol(3, mkNote).value, 88);
    EXPECT_EQ(form_->MapSymbol(2, mkNote).valueText, "");

    // An edit takes effect at the next lookup.
    ui().MemoDef->setPlainText("0=D4\n0=E4\n");
    EXPECT_EQ(form_->MapSymbol(1, mkNote).valueText, "D4");

    EXPECT_EQ(form_->MapSymbol(1, mkDuration).value, 250);
    ui().cbDuration->setChecked(true);
    EXPECT_EQ(form_->MapSymbol(1, mkDuration).value, 100);
    ui().EditDuration->setText("75ms");
    EXPECT_EQ(form_->MapSymbol(2, mkDuration).value, 75);

    ui().ComboBoxIns->setCurrentIndex(-1);
    EXPECT_EQ(form_->MapSymbol(1, mkInstrument).value, -1);
    EXPECT_EQ(form_->MapSymbol(1, mkInstrument).valueText, "-1");
}

// The note table from a scale: the menu and the button ask, the table is
// written as one edit that one undo takes back, the lookup hears it at
// once, and the dialog offers the last answer again.
TEST_F(MappingFormTest, FillFromScaleWritesTheNoteTableAsOneUndoableEdit) {
    loadText("0123");
    const QString before = ui().MemoDef->toPlainText();
    env_.dialogs.scaleAnswers = {ScaleRequest{9, 4, QStringLiteral("A3"), QStringLiteral("0123")}};
    auto* action = form_->findChild<QAction*>(QStringLiteral("AcFillFromScale"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(ui().File1->actions().contains(action));
    action->trigger();
    EXPECT_EQ(ui().MemoDef->toPlainText(), "0=A3\n1=C4\n2=D4\n3=E4");
    EXPECT_EQ(form_->statusMessage(), "Note table: A minor pentatonic, 4 symbols from A3");
    EXPECT_EQ(form_->MapSymbol(2, mkNote).value, NoteNameToNumber("C4"));
    ui().MemoDef->undo();
    EXPECT_EQ(ui().MemoDef->toPlainText(), before);

    // The button asks too, offering the last answer; a cancel changes nothing.
    auto* button = form_->findChild<QToolButton*>(QStringLiteral("BtnFillFromScale"));
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(env_.dialogs.scaleOffers.size(), 2u);
    EXPECT_EQ(env_.dialogs.scaleOffers[1].symbols, "0123");
    EXPECT_EQ(env_.dialogs.scaleOffers[1].key, 9);
    EXPECT_EQ(ui().MemoDef->toPlainText(), before);
}

TEST_F(MappingFormTest, FillFromScaleSaysWhyNothingWasFilled) {
    const QString before = ui().MemoDef->toPlainText();
    const std::pair<ScaleRequest, QString> cases[] = {
        {ScaleRequest{0, 0, QStringLiteral("H4"), QStringLiteral("01")}, "\"H4\" is no note name: try C4"},
        {ScaleRequest{0, 0, QStringLiteral("C4"), QString()}, "No symbol to fill the note table with"},
        {ScaleRequest{0, 0, QStringLiteral("C4"), QStringLiteral("\u4e2d")}, "Symbols must be characters a data file can hold"},
    };
    for (const auto& [request, said] : cases) {
        env_.dialogs.scaleAnswers = {request};
        form_->AcFillFromScaleExecute();
        EXPECT_EQ(form_->statusMessage(), said);
        EXPECT_EQ(ui().MemoDef->toPlainText(), before);
    }
    // Symbols past the highest note are named.
    env_.dialogs.scaleAnswers = {ScaleRequest{0, 0, QStringLiteral("F8"), QStringLiteral("abc")}};
    form_->AcFillFromScaleExecute();
    EXPECT_EQ(ui().MemoDef->toPlainText(), "a=F8\nb=G8");
    EXPECT_EQ(form_->statusMessage(), "Note table: C major, 2 symbols from F8 \u00B7 left out: c");
}

TEST(MemoLines, AFinalLineBreakAddsNoLine) {
    QPlainTextEdit memo;
    const std::pair<QString, QStringList> cases[] = {
        {"", {}}, {"a", {"a"}}, {"a\n", {"a"}}, {"a\n\n", {"a", ""}}, {"\nb", {"", "b"}}};
    for (const auto& [text, lines] : cases) {
        memo.setPlainText(text);
        EXPECT_EQ(MemoLines(&memo), lines) << text.toStdString();
    }
}

}  // namespace
}  // namespace sonorix
