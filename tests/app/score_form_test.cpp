// SPDX-License-Identifier: GPL-3.0-or-later
// Export score, as the window runs it.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFileInfo>

#include <string>

#include "app/tform1.h"
#include "form_fixture.h"
#include "ui_TForm1.h"

namespace sonorix {
namespace {

// Runs Export score from the window and checks the file written, the refusal of an unsupported
// suffix and the question asked before a very long score. The export finishes after the command
// returns, so tests that expect a file call waitForScore() before reading it, while refusals and
// questions can be checked at once.
class ScoreFormTest : public testing::FormFixture {
protected:
    ScoreFormTest() {
        loadText("31415926535");
        ui().EditNoteTo->setText("6");
    }
    // Until the status bar says how the export ended.
    void waitForScore() {
        // On timeout the loop just ends without a failure of its own, and the checks in the
        // calling test then report it. qWait keeps events running, which the export needs to
        // update the status bar.
        QDeadlineTimer deadline(120000);
        while (!form_->statusPanelText(0).startsWith("Score export") && !deadline.hasExpired()) QTest::qWait(5);
        QCoreApplication::processEvents();
    }
};

TEST_F(ScoreFormTest, ExportsTheRangeAsMusicXmlWithTheSymbolsUnderTheNotes) {
    const QString file = dir_.filePath("pi.musicxml");
    dialogs_.fileAnswers = {file};
    ui().AcExportScore->trigger();
    waitForScore();
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
    ASSERT_EQ(dialogs_.fileCalls.size(), 1u);
    for (const char* name : {"(*.musicxml)", "(*.mxl)", "(*.ly)", "(*.pdf)"})
        EXPECT_TRUE(dialogs_.fileCalls[0].request.filter.contains(QLatin1String(name))) << name;
    const QByteArray xml = readFile(file);
    EXPECT_TRUE(xml.startsWith("<?xml")) << xml.left(40).toStdString();
    // One lyric for each note: the fixture limits the range to the first 6 of 11 digits.
    EXPECT_EQ(xml.count("<lyric "), 6);
    EXPECT_EQ(form_->statusPanelText(0), "Score exported");
}

TEST_F(ScoreFormTest, AnotherKindOfFileIsRefused) {
    dialogs_.fileAnswers = {dir_.filePath("pi.mid")};
    ui().AcExportScore->trigger();
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_TRUE(dialogs_.errors[0].contains(".musicxml")) << dialogs_.errors[0].toStdString();
}

// A notation program opens little more than 100,000 notes: the window asks
// first, and No writes nothing; Yes writes them all.
TEST_F(ScoreFormTest, MoreThanANotationProgramOpensIsAskedFirst) {
    // The range ends at the last digit, so the line end that loadText adds is not counted in the
    // 100,001.
    loadText(QByteArray(100001, '3'));
    ui().EditNoteTo->setText("100001");
    const QString file = dir_.filePath("many.ly");
    // No comes first, since a file left by Yes would make the check for its absence fail.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        dialogs_.questions.clear();
        dialogs_.fileAnswers = {file};
        dialogs_.yesNoAnswers = {yes};
        ui().AcExportScore->trigger();
        ASSERT_EQ(dialogs_.questions.size(), 1);
        EXPECT_TRUE(dialogs_.questions[0].contains("100,001")) << dialogs_.questions[0].toStdString();
        // After No there is no export to report an end, so waiting would last until the deadline.
        if (yes) waitForScore();
        EXPECT_EQ(QFileInfo::exists(file), yes);
    }
    // Each note carries its symbol in quotes, so the count shows that none was cut off.
    EXPECT_EQ(readFile(file).count("\"3\""), 100001);
}

}  // namespace
}  // namespace sonorix
