// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tells a newcomer: why nothing plays, what is silent, what
// a field is read as, and what a command did.
#include <QTableWidget>

#include "app/info_view.h"
#include "form_fixture.h"

namespace sonorix {
namespace {

class GuidanceTest : public testing::FormFixture {};

TEST_F(GuidanceTest, PlayWithNothingToPlaySaysWhy) {
    ui().AcPlay->trigger();
    settle();
    EXPECT_EQ(form_->statusMessage(), "No data loaded: File \u2192 Load predefined PI data (Ctrl+Q)");
    loadText("0123");
    ui().EditNoteFrom->setText("50");
    ui().EditNoteTo->setText("10");
    ui().AcPlay->trigger();
    settle();
    EXPECT_EQ(form_->statusMessage(), "The range 50\u201310 holds no position");
    EXPECT_EQ(form_->statusPanelText(1), "STOP");
}

TEST_F(GuidanceTest, SilenceIsVisible) {
    loadText("3.14");
    auto* summary = form_->findChild<QLabel*>("LabelDataSummary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->text(), "Data: 6 symbols, 6 distinct; 3 have a note");
    ui().MemoDef->setPlainText("3=C4\n.=D4");
    EXPECT_EQ(summary->text(), "Data: 6 symbols, 6 distinct; 2 have a note");
    ui().MemoDef->setPlainText("0=C4\n1=D4\n2=E4\n3=F4\n4=G4");
    ui().AcPlay->trigger();
    settle();
    // The point and the line end play in silence, and look it.
    const QColor silent = ui().ListView1->item(1, 0)->foreground().color();
    EXPECT_EQ(silent, QColor(128, 128, 128));
    EXPECT_NE(ui().ListView1->item(0, 0)->foreground().color(), silent);
    EXPECT_EQ(ui().ListView1->item(4, 2)->toolTip(), "No note for this symbol: silent");
    EXPECT_EQ(form_->windowTitle(), "data.txt \u2013 Sonorix");
}

TEST_F(GuidanceTest, FieldsShowWhatTheyAreReadAs) {
    struct Case {
        QLineEdit* field;
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {ui().EditNoteFrom, "abc", "Not a whole number: read as 0, outside 1 to 2147483647."},
        {ui().EditNoteFrom, "12", ""},
        {ui().EditVol, "999", "999 is outside 0 to 255."},
        {ui().EditNote, "200", "200 is outside 21 to 108."},
        {ui().EditDuration, "12a", "Not a whole number: read as 12."},
        {ui().EditIns, "$10", ""},
    };
    for (const Case& c : cases) {
        c.field->setText(c.text);
        EXPECT_EQ(c.field->accessibleDescription(), c.problem) << c.text;
        EXPECT_EQ(c.field->styleSheet().isEmpty(), QString(c.problem).isEmpty()) << c.text;
        EXPECT_TRUE(c.field->toolTip().endsWith(c.problem)) << c.text;
    }
    ui().MemoDef->setPlainText("0=C4\n1=H4\n2=D4\nx");
    EXPECT_EQ(ui().MemoDef->accessibleDescription(), "Line 2: \"H4\" names no MIDI note\nLine 4: no \"=\"");
    EXPECT_EQ(ui().MemoDef->extraSelections().size(), 2);
    ui().MemoDef->setPlainText("0=C4");
    EXPECT_EQ(ui().MemoDef->accessibleDescription(), "");
}

TEST_F(GuidanceTest, ShortcutsWorkWithTheFocusInAField) {
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    ui().EditNoteFrom->setFocus();
    QTest::keyClick(ui().EditNoteFrom, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(dialogs_.fileCalls.size(), 1u);  // Export MIDI asked for its file
    EXPECT_TRUE(dialogs_.fileCalls[0].save);
    EXPECT_EQ(ui().File1->title(), "&File");
    EXPECT_EQ(ui().File1->accessibleName(), "File");
}

TEST_F(GuidanceTest, CommandsSayWhatTheyDid) {
    loadText("0123");
    dialogs_.fileAnswers = {dir_.filePath("mine.314")};
    ui().AcSave->trigger();
    EXPECT_EQ(form_->statusMessage(), "Saved mine.314");
    dialogs_.fileAnswers = {dir_.filePath("four.mid")};
    ui().AcExportMidi->trigger();
    EXPECT_EQ(form_->statusMessage(), "Exported 4 notes to four.mid");
    EXPECT_EQ(form_->statusPanelText(0), "");
}

TEST_F(GuidanceTest, TheQuickGuideOpensOnTheInfoTab) {
    auto* guide = form_->findChild<QAction*>("AcQuickGuide");
    ASSERT_NE(guide, nullptr);
    guide->trigger();
    EXPECT_EQ(ui().PageControl1->currentWidget(), ui().TabSheetInfo);
    EXPECT_TRUE(form_->infoView()->toPlainText().contains("5=A4"));
}

}  // namespace
}  // namespace sonorix
