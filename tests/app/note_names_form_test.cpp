// SPDX-License-Identifier: GPL-3.0-or-later
// The note table's middle C beside it: as stored files read it, or
// scientific, chosen per voice and kept in the settings file.
#include <QComboBox>
#include <QLabel>

#include "form_fixture.h"

namespace sonorix {
namespace {

// Checks that the note name choice changes how a voice's table is read, not the text in it. The
// tests switch the combo box, then follow the choice through the label, MapSymbol, the setup and a
// saved settings file. The same C4 maps to MIDI 72 with stored-file names and to 60 with
// scientific ones.
class NoteNamesTest : public testing::FormFixture {
protected:
    QComboBox* choice() { return form_->findChild<QComboBox*>("ComboNoteNames"); }
    QLabel* convention() { return form_->findChild<QLabel*>("LabelNoteConvention"); }
};

TEST_F(NoteNamesTest, ShowsTheConventionAndPlaysIt) {
    ASSERT_NE(choice(), nullptr);
    ASSERT_NE(convention(), nullptr);
    EXPECT_EQ(choice()->currentText(), "Note names: as stored files");
    EXPECT_EQ(convention()->text(), "C4 here is MIDI 72; middle C is C3");
    loadText("0");
    ui().MemoDef->setPlainText("0=C4");
    EXPECT_EQ(form_->MapSymbol(1, mkNote).value, 72);
    // The data and the table stay as they are; the new convention alone moves the note down an
    // octave.
    choice()->setCurrentIndex(1);
    EXPECT_EQ(choice()->currentText(), "Note names: scientific, C4 = MIDI 60");
    EXPECT_EQ(convention()->text(), "C4 here is MIDI 60, middle C");
    EXPECT_EQ(form_->MapSymbol(1, mkNote).value, 60);
    EXPECT_EQ(form_->ReadSetup().voices[0].noteNames, NoteNaming::Scientific);
}

TEST_F(NoteNamesTest, FillFromScaleWritesTheVoicesConvention) {
    choice()->setCurrentIndex(1);
    dialogs_.scaleAnswers.push_back(ScaleRequest{0, 0, "C4", "012", false});
    form_->AcFillFromScaleExecute();
    EXPECT_EQ(ui().MemoDef->toPlainText(), "0=C4\n1=D4\n2=E4");
    loadText("0");
    // The table text would look the same in either convention, so the mapped number is what proves
    // that C4 was meant as 60.
    EXPECT_EQ(form_->MapSymbol(1, mkNote).value, 60);
}

TEST_F(NoteNamesTest, SettingsFileKeepsTheChoice) {
    choice()->setCurrentIndex(1);
    const QString file = dir_.filePath("sci.314");
    dialogs_.fileAnswers = {file};
    ui().AcSave->trigger();
    EXPECT_TRUE(readFile(file).contains("note_names=scientific\r\n"));
    // Moves the choice away from the saved one, so that the last check can pass only if loading
    // restores it.
    choice()->setCurrentIndex(0);
    dialogs_.fileAnswers = {file};
    ui().AcLoad->trigger();
    EXPECT_EQ(choice()->currentIndex(), 1);
}

}  // namespace
}  // namespace sonorix
