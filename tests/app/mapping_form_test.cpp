// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QFile>

#include "app/tform1.h"
#include "form_fixture.h"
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
