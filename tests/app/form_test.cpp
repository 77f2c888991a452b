// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QFile>

#include "app/application.h"
#include "app/tform1.h"
#include "default_tables.h"
#include "form_fixture.h"
#include "ui_TForm1.h"

namespace sonorix {
namespace {

using FormTest = testing::FormFixture;

TEST_F(FormTest, StartsWithTheDefaultsAndTheStartUpState) {
    EXPECT_EQ(form_->windowTitle(), "Sonorix");
    EXPECT_EQ(ui().PageControl1->currentWidget(), ui().TabSheet1);
    EXPECT_EQ(ui().LabelDataFile->text(), "");
    EXPECT_EQ(ui().LabelDataSize->text(), "0");
    EXPECT_EQ(form_->statusPanelText(1), "STOP");
    EXPECT_EQ(form_->DataSize(), 0);
    EXPECT_FALSE(form_->stopRequested());
    EXPECT_TRUE(ui().cbNote->isChecked());
    EXPECT_FALSE(ui().cbNote->isEnabled());
    EXPECT_EQ(ui().MemoDef->toPlainText().toStdString(), test::JoinLines(test::kDefaultNotes, "\n", false));
    EXPECT_EQ(ui().MemoDur->toPlainText().toStdString(), test::JoinLines(test::kDefaultDurations, "\n", false));
    EXPECT_EQ(ui().MemoInst->toPlainText().toStdString(), test::JoinLines(test::kDefaultInstruments, "\n", false));
    EXPECT_EQ(ui().MemoVolume->toPlainText().toStdString(), test::JoinLines(test::kDefaultVolumes, "\n", false));
    EXPECT_EQ(ui().EditNoteTo->text(), "500");
    EXPECT_EQ(ui().EditRndSubset->text(), ".-");
}

TEST_F(FormTest, ActionsCarryCaptionHintAndShortcut) {
    struct Row {
        QAction* action;
        const char* caption;
        const char* hint;
        const char* shortcut;
    };
    const Row rows[] = {
        {ui().AcLoad1, "Load predefined PI data", "Load predefined PI data", "Ctrl+Q"},
        {ui().AcLoad2, "Load any data", "Load any data", "Ctrl+L"},
        {ui().AcClose, "Close", "Close application", "Alt+F4"},
        {ui().AcPlay, "Play", "Play", "Ctrl+P"},
        {ui().AcStop, "Stop", "Stop", "Ctrl+D"},
        {ui().AcAbout, "About", "About", ""},
        {ui().AcExportMidi, "Export MIDI", "Export MIDI", "Ctrl+E"},
        {ui().AcLoad, "Load settings", "Load settings", "Ctrl+O"},
        {ui().AcSave, "Save settings", "Save settings", "Ctrl+S"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        EXPECT_EQ(r.action->text(), r.caption);
        EXPECT_EQ(r.action->toolTip(), r.hint);
        EXPECT_EQ(r.action->shortcut().toString(), r.shortcut);
        EXPECT_TRUE(r.action->isEnabled());
        EXPECT_EQ(r.action->icon().isNull(), r.action == ui().AcAbout);
    }
}

TEST_F(FormTest, WindowImagesLoadAtBothDensities) {
    for (QAction* action : {ui().AcLoad1, ui().AcPlay, ui().AcPause, ui().AcExportAudio, ui().AcSave}) {
        SCOPED_TRACE(action->text().toStdString());
        const QList<QSize> sizes = action->icon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(24, 24)));
        EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    }
    EXPECT_FALSE(form_->windowIcon().isNull());
    EXPECT_EQ(ui().Image2->pixmap().size(), QSize(112, 102));
}

// The list's width is no longer measured over every name; its open list
// must still show each name whole.
TEST_F(FormTest, InstrumentListShowsWholeNames) {
    form_->show();
    QComboBox* box = ui().ComboBoxIns;
    ASSERT_EQ(box->count(), 128);
    box->showPopup();
    QAbstractItemView* list = box->view();
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
    box->hidePopup();
}

TEST_F(FormTest, CloseAsksOnceAndNoKeepsEverything) {
    form_->show();
    dialogs_.yesNoAnswers = {false};
    ui().AcClose->trigger();
    EXPECT_EQ(dialogs_.questions, QStringList{"Close application?"});
    EXPECT_TRUE(form_->isVisible());
    EXPECT_FALSE(form_->stopRequested());

    dialogs_.yesNoAnswers = {true};
    EXPECT_TRUE(form_->close());
    EXPECT_EQ(dialogs_.questions.size(), 2);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(form_->stopRequested());
}

TEST_F(FormTest, AboutShowsThreeLines) {
    ui().AcAbout->trigger();
    ASSERT_EQ(dialogs_.messages.size(), 1);
    const QStringList lines = dialogs_.messages[0].split("\r\n");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Sonorix (3.1415926535...) via MIDI v1.0.0");
    EXPECT_FALSE(dialogs_.messages[0].endsWith('\n'));
}

TEST_F(FormTest, LoadsPredefinedDataAndFailsClearly) {
    form_->setAppPath(QStringLiteral(SONORIX_BUILD_DIR "/bin/"));
    ui().AcLoad1->trigger();
    EXPECT_EQ(ui().LabelDataFile->text(), "pi.dat");
    EXPECT_EQ(ui().LabelDataSize->text(), "1000004");
    EXPECT_EQ(form_->DataSize(), 1000004);

    // A failed load also discards what was loaded before.
    form_->LoadData(dir_.filePath("missing.dat"));
    EXPECT_EQ(ui().LabelDataFile->text(), "Data error");
    EXPECT_EQ(ui().LabelDataSize->text(), "0");
    EXPECT_EQ(form_->DataSize(), 0);
    EXPECT_TRUE(form_->DataText().empty());
}

TEST_F(FormTest, LoadAnyDataUsesTheOpenDialog) {
    const QString file = writeFile("a.txt", "3.14\n15");
    ui().AcLoad2->trigger();  // cancelled
    EXPECT_EQ(ui().LabelDataFile->text(), "");
    ASSERT_EQ(dialogs_.fileCalls.size(), 1u);
    EXPECT_FALSE(dialogs_.fileCalls[0].save);
    EXPECT_EQ(dialogs_.fileCalls[0].request.filter, "Data files (*.dat);;Text files (*.txt);;All files (*)");

    dialogs_.fileAnswers = {file};
    ui().AcLoad2->trigger();
    EXPECT_EQ(ui().LabelDataFile->text(), "a.txt");
    EXPECT_EQ(form_->DataSize(), 10);

    ui().AcLoad2->trigger();
    EXPECT_EQ(dialogs_.fileCalls[2].request.fileName, file);
}

// Each kind of file has its own folder, remembered from the last dialog of
// that kind; the file name offered stays the one chosen last in the dialog,
// a save dialog's with the extension of what it saves.
TEST_F(FormTest, FileDialogsStartInTheFolderLastUsedForTheirKind) {
    QDir(dir_.path()).mkdir("data");
    QDir(dir_.path()).mkdir("setups");
    QDir(dir_.path()).mkdir("songs");
    const QString data = dir_.filePath("data/a.txt");
    QFile f(data);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("3.14");
    f.close();
    const QString setup = dir_.filePath("setups/mine.314");
    const QString song = dir_.filePath("songs/pi.mid");

    dialogs_.fileAnswers = {data, setup, song};
    ui().AcLoad2->trigger();
    ui().AcSave->trigger();
    ui().AcExportMidi->trigger();
    struct Step {
        QAction* action;
        QString folder;
        QString fileName;
    };
    const Step steps[] = {
        {ui().AcLoad2, dir_.filePath("data"), data},    // open: data
        {ui().AcLoad, dir_.filePath("setups"), data},   // open: settings, saved once
        {ui().AcSave, dir_.filePath("setups"), dir_.filePath("songs/pi.314")},  // save: settings, as settings
        {ui().AcExportMidi, dir_.filePath("songs"), song},
    };
    for (const Step& step : steps) {
        dialogs_.fileCalls.clear();
        step.action->trigger();  // cancelled
        ASSERT_EQ(dialogs_.fileCalls.size(), 1u) << step.action->objectName().toStdString();
        EXPECT_EQ(dialogs_.fileCalls[0].request.directory, step.folder) << step.action->objectName().toStdString();
        EXPECT_EQ(dialogs_.fileCalls[0].request.fileName, step.fileName) << step.action->objectName().toStdString();
    }
    // Random data is a data file: it starts where data was opened.
    dialogs_.fileCalls.clear();
    ui().BitBtn2->click();
    ASSERT_EQ(dialogs_.fileCalls.size(), 1u);
    EXPECT_EQ(dialogs_.fileCalls[0].request.directory, dir_.filePath("data"));
    // Nothing chosen yet: the dialog starts where the last name was.
    dialogs_.fileCalls.clear();
    ui().BtnSoundFont->click();
    ASSERT_EQ(dialogs_.fileCalls.size(), 1u);
    EXPECT_TRUE(dialogs_.fileCalls[0].request.directory.isEmpty());
}

TEST(ErrorBoxText, AddsAPeriodUnlessOneOrAnEarlierCharacterEndsIt) {
    const std::pair<QString, QString> cases[] = {
        {"Out of buffer (102400)!", "Out of buffer (102400)!"},
        {"Unable to write to a.314", "Unable to write to a.314."},
        {"Done.", "Done."},
        {"Trailing blank ", "Trailing blank "},
        {"Closing paren)", "Closing paren)"},
        {"Digit 7", "Digit 7."},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ErrorBoxText(in), out) << in.toStdString();
}

class Thrower : public QObject {
public:
    bool event(QEvent*) override { throw std::runtime_error("Broken handler"); }
};

TEST(Application, ShowsAnErrorThatLeavesAHandlerAndGoesOn) {
    testing::FakeDialogs dialogs;
    auto* app = static_cast<TApplication*>(QCoreApplication::instance());
    app->setDialogs(&dialogs);
    Thrower thrower;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &event));
    app->setDialogs(nullptr);
    EXPECT_EQ(dialogs.errors, QStringList{"Broken handler."});
}

}  // namespace
}  // namespace sonorix
