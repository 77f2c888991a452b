// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the whole setup from the Edit menu: each change a step,
// named, in order, with a run that goes on hearing what is undone.
#include <QMenu>
#include <QTest>

#include "app/setup_history.h"
#include "form_fixture.h"

namespace sonorix {
namespace {

// Checks undo and redo by reading the whole setup after each change and expecting the form to
// return to exactly those values. Changes made through controls reach the stack only when the
// event loop runs, so recorded() must follow them before the stack is looked at. Step names are
// compared without their mnemonic marks, and steps() lists them all for a failure message.
class SetupHistoryTest : public testing::FormFixture {
protected:
    // findChild goes by object name, so the names here must match those the form gives its
    // actions.
    QAction* undo() { return form_->findChild<QAction*>("AcUndo"); }
    QAction* redo() { return form_->findChild<QAction*>("AcRedo"); }
    // The controls' changes are recorded once their event is over.
    static void recorded() { QCoreApplication::processEvents(); }
    // Qt marks a mnemonic letter with an ampersand. The text is copied first because remove()
    // changes the string it is called on.
    static QString plain(const QAction* a) { return QString(a->text()).remove(QLatin1Char('&')); }
    QString steps() {
        QStringList names;
        for (int i = 0; i < form_->history().stack().count(); ++i) names << form_->history().stack().text(i);
        return names.join(QStringLiteral(" | "));
    }
};

TEST_F(SetupHistoryTest, EditMenuUndoesAndRedoesThreeChangesInOrder) {
    auto* edit = form_->findChild<QMenu*>("Edit1");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->actions(), (QList<QAction*>{undo(), redo()}));
    EXPECT_FALSE(undo()->isEnabled());

    const sonorix::Setup start = form_->ReadSetup();
    ui().MemoDef->setPlainText("0=A4");
    recorded();
    const sonorix::Setup typed = form_->ReadSetup();
    // Flipping the box, rather than setting a fixed state, makes sure that there is a change to
    // record.
    ui().cbDuration->setChecked(!ui().cbDuration->isChecked());
    recorded();
    const sonorix::Setup switched = form_->ReadSetup();
    dialogs_.scaleAnswers.push_back(ScaleRequest{2, 0, "C4", "0123", false});
    form_->AcFillFromScaleExecute();
    const sonorix::Setup filled = form_->ReadSetup();
    // If the fill left the setup as it was, undoing it would prove nothing.
    ASSERT_NE(filled, switched);

    // Each row pairs the name shown before an undo with the setup expected after it, newest step
    // first. The typing step has no name to compare, hence the null pointer.
    const std::pair<const char*, const sonorix::Setup*> back[] = {
        {"Undo Fill from scale", &switched}, {"Undo Change of Duration", &typed}, {nullptr, &start}};
    EXPECT_EQ(form_->history().stack().count(), 3) << steps().toStdString();
    for (const auto& [name, after] : back) {
        if (name) {
            EXPECT_EQ(plain(undo()), name);
        }
        undo()->trigger();
        EXPECT_EQ(form_->ReadSetup(), *after);
    }
    EXPECT_FALSE(undo()->isEnabled());
    // Redo walks the same setups forward, ending at the filled one.
    for (const sonorix::Setup* after : {&typed, &switched, &filled}) {
        ASSERT_TRUE(redo()->isEnabled());
        redo()->trigger();
        EXPECT_EQ(form_->ReadSetup(), *after);
    }
    EXPECT_EQ(plain(undo()), "Undo Fill from scale");
    EXPECT_FALSE(redo()->isEnabled());
}

TEST_F(SetupHistoryTest, AStretchOfTypingIsOneStepAndFocusEndsIt) {
    // Moving the focus is what ends a stretch of typing, and Qt gives widgets keyboard focus only
    // in an active window, so the form is shown and activated first.
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    const sonorix::Setup start = form_->ReadSetup();
    ui().EditDuration->setFocus();
    // With the text selected, typing 375 replaces the 250 instead of adding to it.
    ui().EditDuration->selectAll();
    QTest::keyClicks(ui().EditDuration, "375");
    recorded();
    const sonorix::Setup typed = form_->ReadSetup();
    ui().EditVol->setFocus();
    QTest::keyClicks(ui().EditVol, "9");
    recorded();
    // Four keystrokes make two steps: the three digits of 375 are one, and the 9 typed after the
    // focus moved is the other.
    EXPECT_EQ(form_->history().stack().count(), 2) << steps().toStdString();
    undo()->trigger();
    EXPECT_EQ(form_->ReadSetup(), typed);
    undo()->trigger();
    EXPECT_EQ(form_->ReadSetup(), start);
    EXPECT_EQ(ui().EditDuration->text(), "250");
}

TEST_F(SetupHistoryTest, CtrlZFirstUndoesTheFieldsOwnTyping) {
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    // This puts a step on the window's stack beneath the typing, for Ctrl+Z to reach once the
    // field has nothing left to undo.
    ui().cbVolume->setChecked(!ui().cbVolume->isChecked());
    recorded();
    const sonorix::Setup switched = form_->ReadSetup();
    ui().EditNoteTo->setFocus();
    ui().EditNoteTo->selectAll();
    QTest::keyClicks(ui().EditNoteTo, "42");
    recorded();
    EXPECT_EQ(ui().EditNoteTo->text(), "42");
    // The field's own undo takes its typing back, then the window's undo
    // goes on with the step before.
    while (ui().EditNoteTo->isUndoAvailable()) QTest::keyClick(ui().EditNoteTo, Qt::Key_Z, Qt::ControlModifier);
    recorded();
    EXPECT_EQ(ui().EditNoteTo->text(), "500");
    EXPECT_EQ(form_->ReadSetup(), switched);
    // The same key in the same field now falls through to the window's undo and flips the check
    // box back.
    QTest::keyClick(ui().EditNoteTo, Qt::Key_Z, Qt::ControlModifier);
    recorded();
    // The setup named switched was read after the flip, so the box must now differ from it.
    EXPECT_NE(ui().cbVolume->isChecked(), switched.voices[0].useVolumeTable);
    QTest::keyClick(ui().EditNoteTo, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form_->ReadSetup(), switched);
}

TEST_F(SetupHistoryTest, KeepsAtLeastAHundredSteps) {
    for (int i = 0; i < 150; ++i) {
        // Pan starts at 64 and then alternates between 10 and 20, so each of the 150 calls is a
        // real change.
        ui().SpinVoicePan->setValue(i % 2 == 0 ? 10 : 20);
        recorded();
    }
    int undone = 0;
    // The limit of 1000 ends the loop even if undo never becomes disabled.
    while (undo()->isEnabled() && undone < 1000) {
        undo()->trigger();
        ++undone;
    }
    EXPECT_EQ(undone, 150);
    EXPECT_EQ(ui().SpinVoicePan->value(), 64);
}

TEST_F(SetupHistoryTest, VoicesPresetsAndSettingsAreStepsOfTheirOwn) {
    const sonorix::Setup start = form_->ReadSetup();
    ui().BtnAddVoice->click();
    recorded();
    ASSERT_EQ(form_->ReadSetup().voices.size(), 2u);
    EXPECT_EQ(plain(undo()), "Undo Add voice");
    // value(0) gives a null pointer for an empty menu, which the assertion below catches.
    QAction* preset = ui().Presets1->actions().value(0);
    ASSERT_NE(preset, nullptr);
    preset->trigger();
    recorded();
    EXPECT_EQ(form_->statusPanelText(0), "Preset: " + preset->text());
    EXPECT_EQ(plain(undo()), "Undo Preset: " + preset->text());
    // Undoing the preset must bring back the added voice as well, since that was a step before it.
    undo()->trigger();
    EXPECT_EQ(form_->ReadSetup().voices.size(), 2u);
    undo()->trigger();
    EXPECT_EQ(form_->ReadSetup(), start);
}

TEST_F(SetupHistoryTest, ARunGoesOnAndHearsTheUndoneTable) {
    loadText("0000000000");
    ui().MemoDef->setPlainText("0=C4");
    recorded();
    // Recorded apart from the edit above, this is a step of its own, so one undo returns to 0=C4
    // and not to the start-up table.
    ui().MemoDef->setPlainText("0=D4");
    recorded();
    form_->AcPlayExecute();
    ASSERT_TRUE(form_->playing());
    undo()->trigger();
    EXPECT_TRUE(form_->playing());
    // Position 5 holds a 0, which the restored table maps to C4, number 72 here; D4 would give 74.
    EXPECT_EQ(form_->MapSymbol(5, mkNote).value, 72);
    ui().AcStop->trigger();
    settle();
}

}  // namespace
}  // namespace sonorix
