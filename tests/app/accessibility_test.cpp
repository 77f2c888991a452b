// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <algorithm>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/info_view.h"
#include "form_fixture.h"

namespace sonorix {
namespace {

using AccessibilityTest = testing::FormFixture;

// A screen reader names each field after the label beside it.
TEST_F(AccessibilityTest, EveryFieldIsNamedByItsLabel) {
    const std::pair<QWidget*, QString> fields[] = {
        {ui().MemoDef, "Note code"},         {ui().MemoDur, "Duration code"},
        {ui().MemoInst, "Instr. code"},      {ui().MemoVolume, "Volume code"},
        {ui().EditDuration, "Const duration"}, {ui().EditVol, "Const volume"},
        {ui().EditNoteFrom, "Note from - to"},
        {ui().EditNoteTo, "Note to"},        {ui().EditDFrom, "Duration from"},
        {ui().EditIFrom, "Instrum. from"},   {ui().EditVFrom, "Volume from"},
        {ui().EditNote, "Note (21-108):"},   {ui().Edit3, "Volume (0-255):"},
        {ui().EditIns, "Instrument (0-127):"}, {ui().EditRndCnt, "Data count:"},
        {ui().EditRndMin, "Min value:"},     {ui().EditRndMax, "Max value:"},
        {ui().EditRndSubset, "User-def subset:"},
        {ui().ListView1, "Visualisation"},   {form_->infoView(), "Info page"},
    };
    for (const auto& [widget, name] : fields) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(a, nullptr) << widget->objectName().toStdString();
        EXPECT_EQ(a->text(QAccessible::Name), name) << widget->objectName().toStdString();
    }
    // A drop-down list is named by its current entry; its label is announced
    // through the labelled-by relation.
    for (QComboBox* combo : {ui().ComboBoxIns, ui().ComboBoxDev}) {
        const auto labels = QAccessible::queryAccessibleInterface(combo)->relations(QAccessible::Label);
        QObject* const label = combo == ui().ComboBoxIns ? ui().Label1 : ui().Label22;
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const auto& r) { return r.first->object() == label; }))
            << combo->objectName().toStdString();
    }
    // The value labels keep their text readable.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui().LabelDebugNote)->text(QAccessible::Name), "= C4");
}

// Tab walks the fields of a page in the form's order.
TEST_F(AccessibilityTest, TabOrderFollowsTheForm) {
    const QList<QWidget*> expected = {ui().MemoDef, ui().cbDuration, ui().MemoDur, ui().cbInstrument,
                                      ui().MemoInst, ui().cbVolume, ui().MemoVolume, ui().EditDuration,
                                      ui().ComboBoxIns, ui().EditVol, ui().cbLoop, ui().EditNoteFrom,
                                      ui().EditNoteTo, ui().EditDFrom, ui().EditIFrom, ui().EditVFrom};
    QList<QWidget*> walked;
    for (QWidget* w = ui().MemoDef; walked.size() < expected.size(); w = w->nextInFocusChain())
        if (expected.contains(w) && !walked.contains(w)) walked << w;
    EXPECT_EQ(walked, expected);
}

}  // namespace
}  // namespace sonorix
