// SPDX-License-Identifier: GPL-3.0-or-later
// Files picked from anywhere: none may crash the window, hang it or lose a
// file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <ostream>

#include "app/application.h"
#include "app/tform1.h"
#include "form_fixture.h"
#include "ui_TForm1.h"

namespace sonorix {
namespace {

using BadInputTest = testing::FormFixture;

TEST_F(BadInputTest, BinaryDataLoadsAndEveryPositionMapsAndPlays) {
    QByteArray bytes;
    for (int b = 1; b < 256; ++b) bytes.append(char(b));
    env_.dialogs.fileAnswers = {writeFile("binary.dat", bytes)};
    ui().AcLoad2->trigger();
    // Bytes 10 and 13 each end a line (as CR LF), and a final CR LF follows.
    EXPECT_EQ(form_->DataSize(), 255 + 1 + 1 + 2);
    ui().MemoDef->setPlainText(QString::fromUtf8("é=C4\nÿ=D4\n€=E4\n\x01=F4"));
    ui().EditDuration->setText("0");
    ui().EditNoteTo->setText("1000");
    ui().AcPlay->trigger();
    settle();
    EXPECT_EQ(ui().ListView1->rowCount(), 11);
    const auto e = std::int64_t(form_->DataText().find('\xE9')) + 1;
    EXPECT_EQ(form_->MapSymbol(e, mkNote).valueText, "C4");
    EXPECT_EQ(form_->MapSymbol(1, mkNote).valueText, "F4");
}

TEST_F(BadInputTest, AHugeDataFileLoadsWithItsSize) {
    QByteArray line = "3.14159265358979323846264338327950288419716939937510\n";
    const QString path = dir_.filePath("huge.dat");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray block = line.repeated(20000);  // ~1 MB
        for (int i = 0; i < 200; ++i) f.write(block);
    }
    form_->LoadData(path);
    const qint64 lines = 200LL * 20000;
    EXPECT_EQ(form_->DataSize(), lines * (line.size() - 1 + 2));
    EXPECT_EQ(ui().LabelDataFile->text(), "huge.dat");
    EXPECT_EQ(form_->MapSymbol(form_->DataSize(), mkNote).symbol, "\n");
}

TEST_F(BadInputTest, ADataFileThatVanishedAfterTheDialogIsADataError) {
    form_->LoadData(writeFile("good.dat", "123"));
    env_.dialogs.fileAnswers = {dir_.filePath("vanished.dat")};
    ui().AcLoad2->trigger();
    EXPECT_EQ(ui().LabelDataFile->text(), "Data error");
    EXPECT_EQ(ui().LabelDataSize->text(), "0");
}

TEST_F(BadInputTest, SettingsOfRandomBytesLoadAsDefaults) {
    QByteArray noise(64 * 1024, '\0');
    QRandomGenerator rng(314);
    for (auto& c : noise) c = char(rng.bounded(256));
    env_.dialogs.fileAnswers = {writeFile("noise.314", noise)};
    ui().AcLoad->trigger();
    EXPECT_EQ(ui().EditDuration->text(), "250");
    EXPECT_EQ(ui().EditNoteTo->text(), "500");
    EXPECT_EQ(ui().ComboBoxIns->currentIndex(), 0);
}

TEST_F(BadInputTest, ASettingsValueOfAHundredThousandCharactersLoads) {
    const QByteArray value(100000, 'C');
    env_.dialogs.fileAnswers = {writeFile("long.314", "[notes]\r\n0=" + value + "\r\n[pi]\r\nnote_to=12\r\n")};
    ui().AcLoad->trigger();
    EXPECT_EQ(ui().MemoDef->toPlainText().size(), 2 + 100000);
    EXPECT_EQ(ui().EditNoteTo->text(), "12");
}

// A settings file that cannot be read (too large, a pipe) is refused with
// its reason before anything changes; a pipe is never waited on.
TEST_F(BadInputTest, ASettingsFileThatCannotBeReadChangesNothing) {
    ui().EditNoteTo->setText("12");
    const QString huge = dir_.filePath("huge.314");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(1) << 30));
    }
    const QString pipe = dir_.filePath("pipe.314");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& file : {huge, pipe}) {
        env_.dialogs.fileAnswers = {file};
        ui().AcLoad->trigger();
    }
    ASSERT_EQ(env_.dialogs.errors.size(), 2);
    EXPECT_EQ(env_.dialogs.errors[0],
              "Cannot load the settings file \"" + huge + "\": it is 1024 MB, more than the 2 MB it may be.");
    EXPECT_EQ(env_.dialogs.errors[1], "Cannot load the settings file \"" + pipe + "\": not a regular file.");
    EXPECT_EQ(ui().EditNoteTo->text(), "12");
}

// Where a save fails is the writer's own table; here only what each command
// tells the user, and that it leaves nothing behind.
struct FailedSaveCase {
    const char* name;
    QAction* Ui::TForm1::*action;       // the command, or
    QPushButton* Ui::TForm1::*button;   // the button that runs it
    // How the error box text begins, %1 standing for the chosen path; empty
    // for the plain "ERROR?" box.
    const char* errorStart;
};

void PrintTo(const FailedSaveCase& c, std::ostream* os) { *os << c.name; }

class FailedSaves : public BadInputTest, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSaves, SayWhatFailedAndLeaveNothing) {
    const FailedSaveCase& c = GetParam();
    const QString target = dir_.filePath("no-such-folder/out.file");
    env_.dialogs.fileAnswers = {target};
    if (c.action) {
        runCommand(ui().*c.action);
    } else {
        form_->show();
        QTest::mouseClick(ui().*c.button, Qt::LeftButton);
    }
    if (*c.errorStart) {
        ASSERT_EQ(env_.dialogs.errors.size(), 1);
        EXPECT_TRUE(env_.dialogs.errors[0].startsWith(QString::fromUtf8(c.errorStart).arg(target)))
            << env_.dialogs.errors[0].toStdString();
        EXPECT_TRUE(env_.dialogs.messages.isEmpty());
    } else {
        EXPECT_EQ(env_.dialogs.messages, QStringList{"ERROR?"});
        EXPECT_TRUE(env_.dialogs.errors.isEmpty());
    }
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FailedSaves,
    ::testing::Values(FailedSaveCase{"Settings", &Ui::TForm1::AcSave, nullptr,
                                     "Unable to write to %1: No such file or directory."},
                      FailedSaveCase{"Export", &Ui::TForm1::AcExportMidi, nullptr, ""},
                      FailedSaveCase{"RandomData", nullptr, &Ui::TForm1::BitBtn2,
                                     "Could not write the file \"out.file\": "}),
    [](const ::testing::TestParamInfo<FailedSaveCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sonorix
