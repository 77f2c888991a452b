// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include "app/application.h"
#include "app/info_view.h"
#include "app/tform1.h"
#include "form_fixture.h"
#include "info/open_url.h"
#include "ui_TForm1.h"

namespace sonorix {
namespace {

class InfoRandomFormTest : public testing::FormFixture {
protected:
    InfoRandomFormTest() { env_.lookup.first = {ksString, "browser --new-window \"%1\""}; }
    QTextCharFormat formatOfLine(int line) {
        const QTextBlock block = form_->infoView()->document()->findBlockByNumber(line);
        QTextCursor c(block);
        c.movePosition(QTextCursor::Right);
        return c.charFormat();
    }
};

TEST_F(InfoRandomFormTest, InfoPagesReplaceEachOtherWithTheirStyles) {
    EXPECT_EQ(form_->infoView()->lineCount(), 24);
    EXPECT_TRUE(formatOfLine(0).font().bold());
    QTest::mouseClick(ui().BitBtn5, Qt::LeftButton);
    QTest::mouseClick(ui().BitBtn5, Qt::LeftButton);
    ASSERT_EQ(form_->infoView()->lineCount(), 219);
    for (int line = 0; line < 219; ++line) {
        if (form_->infoView()->document()->findBlockByNumber(line).text().isEmpty()) continue;
        const bool heading = line == 0 || line == 130;
        EXPECT_EQ(formatOfLine(line).font().bold(), heading) << line;
        EXPECT_EQ(formatOfLine(line).fontUnderline(), heading) << line;
    }
    EXPECT_EQ(form_->infoView()->document()->findBlockByNumber(131).text(), "21 = A0");
    EXPECT_EQ(form_->infoView()->document()->findBlockByNumber(218).text(), "108 = C8");

    QTest::mouseClick(ui().BitBtn6, Qt::LeftButton);
    ASSERT_EQ(form_->infoView()->lineCount(), 19);
    EXPECT_FALSE(formatOfLine(0).font().bold());  // headings of the links page are plain
    int links = 0;
    for (int line = 0; line < 19; ++line) links += formatOfLine(line).isAnchor();
    EXPECT_EQ(links, 14);
}

TEST_F(InfoRandomFormTest, TypingIntoTheViewChangesNothing) {
    const QString before = form_->infoView()->toPlainText();
    QTest::keyClicks(form_->infoView(), "typed");
    EXPECT_EQ(form_->infoView()->toPlainText(), before);
}

TEST_F(InfoRandomFormTest, LeftAndRightClickOnALinkOpenIt) {
    form_->resize(700, 600);
    form_->show();
    ui().PageControl1->setCurrentWidget(ui().TabSheetInfo);
    form_->ShowInfoPage(2);
    QApplication::processEvents();
    const QTextBlock block = form_->infoView()->document()->findBlockByNumber(1);
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    const QPoint at = form_->infoView()->cursorRect(cursor).center();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        env_.starter.started.clear();
        QTest::mouseClick(form_->infoView()->viewport(), button, {}, at);
        const std::vector<std::string> expected = {"browser", "--new-window", block.text().toStdString()};
        EXPECT_EQ(env_.starter.started, expected) << int(button);
    }
}

TEST_F(InfoRandomFormTest, ModeChoicePutsItsDefaultRange) {
    QTest::mouseClick(ui().RGRndMode1, Qt::LeftButton);
    EXPECT_EQ(ui().EditRndMin->text(), "A");
    EXPECT_EQ(ui().EditRndMax->text(), "Z");
    ui().EditRndMin->setText("Apple");
    QTest::mouseClick(ui().RGRndMode2, Qt::LeftButton);
    EXPECT_EQ(ui().EditRndMin->text(), "Apple");
    QTest::mouseClick(ui().RGRndMode0, Qt::LeftButton);
    EXPECT_EQ(ui().EditRndMin->text(), "0");
    EXPECT_EQ(ui().EditRndMax->text(), "9");
}

TEST_F(InfoRandomFormTest, GeneratesAFileTheLoaderReadsBack) {
    const QString file = dir_.filePath("random.dat");
    dialogs_.fileAnswers = {file};
    QTest::mouseClick(ui().BitBtn2, Qt::LeftButton);
    ASSERT_EQ(dialogs_.fileCalls.size(), 1u);
    EXPECT_TRUE(dialogs_.fileCalls[0].save);
    EXPECT_EQ(dialogs_.fileCalls[0].request.filter, "Data files (*.dat)");
    EXPECT_EQ(dialogs_.fileCalls[0].request.defaultSuffix, "dat");
    const QByteArray bytes = readFile(file);
    ASSERT_EQ(bytes.size(), 102);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    form_->LoadData(file);
    EXPECT_EQ(form_->DataSize(), 102);
}

TEST_F(InfoRandomFormTest, ReversedRangeShowsAnErrorAndWritesNothing) {
    const QString file = dir_.filePath("reversed.dat");
    ui().EditRndMin->setText("9");
    ui().EditRndMax->setText("0");
    dialogs_.fileAnswers = {file};
    QTest::mouseClick(ui().BitBtn2, Qt::LeftButton);
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(InfoRandomFormTest, CancelledDialogGeneratesNothing) {
    QTest::mouseClick(ui().BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(dialogs_.errors.isEmpty());
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

}  // namespace
}  // namespace sonorix
