// SPDX-License-Identifier: GPL-3.0-or-later
// A column of numbers as the window's data: the dialog, the captions, the
// numbers beside their symbols, settings files and the command line.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>

#include "app/numbers_dialog.h"
#include "app/numbers_loader.h"
#include "app/piano_roll.h"
#include "cli/command_line.h"
#include "common/error.h"
#include "score/sources.h"
#include "score/voices.h"
#include "form_fixture.h"

namespace sonorix::testing {
namespace {

const QByteArray kTemps = "date,temp_c\n2024-01-01,-2.5\n2024-01-02,\n2024-01-03,7.5\n2024-01-04,2.5\n";

class NumbersFormTest : public FormFixture {
protected:
    QAction* loadNumbers() { return form_->findChild<QAction*>(QStringLiteral("AcLoadNumbers")); }

    // Loads through the menu; `answer` sets the dialog up and says whether
    // it is accepted.
    void load(const QString& file, std::function<bool(NumbersDialog&)> answer) {
        int asked = 0;
        form_->numbers().setAsker([&](NumbersDialog& dialog) {
            ++asked;
            return answer(dialog);
        });
        dialogs_.fileAnswers = {file};
        loadNumbers()->trigger();
        asked_ = asked;
    }

    QString cell(int row, int column) {
        const QTableWidgetItem* item = ui().ListView1->item(row, column);
        return item ? item->text() : QStringLiteral("?");
    }

    int asked_ = 0;
};

TEST_F(NumbersFormTest, LoadNumbersFollowsLoadAnyFileInTheMenu) {
    ASSERT_NE(loadNumbers(), nullptr);
    const QList<QAction*> file = ui().File1->actions();
    EXPECT_EQ(file.indexOf(loadNumbers()), file.indexOf(ui().AcLoad2) + 1);
    // Beside Load any data's Ctrl+L, and taken by no other command.
    EXPECT_EQ(loadNumbers()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+L")));
    for (const QAction* other : form_->findChildren<QAction*>()) {
        if (other != loadNumbers()) {
            EXPECT_NE(other->shortcut(), loadNumbers()->shortcut()) << other->objectName().toStdString();
        }
    }
}

TEST_F(NumbersFormTest, AColumnLoadsAsOneSymbolARow) {
    const QString temps = writeFile("temps.csv", kTemps);
    load(temps, [](NumbersDialog& d) {
        EXPECT_EQ(d.columnBox()->currentText(), "temp_c");
        EXPECT_EQ(d.columnBox()->itemText(0), "date (no numbers)");
        EXPECT_EQ(d.bandsBox()->value(), 10);
        EXPECT_EQ(d.summary()->text(), "4 rows \u00B7 1 empty cell \u00B7 0 cells not a number");
        EXPECT_EQ(d.preview()->rowCount(), 4);
        EXPECT_EQ(d.preview()->item(0, 1)->text(), "-2.5");
        EXPECT_EQ(d.preview()->item(0, 2)->text(), "0");
        EXPECT_EQ(d.preview()->item(1, 2)->text(), "(space)");
        EXPECT_EQ(d.preview()->item(2, 2)->text(), "9");
        EXPECT_EQ(d.preview()->item(3, 2)->text(), "5");
        EXPECT_TRUE(d.okButton()->isEnabled());
        return true;
    });
    EXPECT_EQ(asked_, 1);
    EXPECT_EQ(form_->DataText(), "0 95");
    EXPECT_EQ(ui().LabelDataFile->text(), "temps.csv [temp_c]");
    EXPECT_EQ(ui().LabelDataSize->text(), "4");
    EXPECT_EQ(form_->windowTitle(), "temps.csv [temp_c] \u2013 Sonorix");
    EXPECT_TRUE(dialogs_.errors.isEmpty());
}

TEST_F(NumbersFormTest, ThePreviewFollowsTheRulesAndRefusesWhatCannotBand) {
    auto file = std::make_shared<const NumbersFile>("t;v;w\n1;-1;10\n2;0,5;n/a\n3;4;1000\n");
    NumbersDialog d(file, "t.csv", NumberRules{}, form_.get());
    const auto symbols = [&] {
        QString s;
        for (int r = 0; r < d.preview()->rowCount(); ++r) s += d.preview()->item(r, 2)->text() + QLatin1Char('|');
        return s;
    };
    EXPECT_EQ(d.columnBox()->currentText(), "t");
    d.columnBox()->setCurrentIndex(1);
    EXPECT_EQ(symbols(), "0|3|9|");
    d.bandsBox()->setValue(62);
    EXPECT_EQ(symbols(), "0|i|Z|");

    d.scaleBox()->setCurrentIndex(1);
    EXPECT_FALSE(d.okButton()->isEnabled());
    EXPECT_TRUE(d.problem()->text().startsWith("Logarithmic bands need numbers above 0, but row 1 holds -1"))
        << d.problem()->text().toStdString();
    EXPECT_EQ(symbols(), "|||");

    d.typedRangeBox()->setChecked(true);
    d.minEdit()->setText("0,5");
    EXPECT_TRUE(d.okButton()->isEnabled()) << d.problem()->text().toStdString();
    EXPECT_EQ(symbols(), "0|0|Z|");
    d.minEdit()->setText("abc");
    EXPECT_EQ(d.problem()->text(), "The minimum \u201Cabc\u201D is not a number");
    EXPECT_FALSE(d.okButton()->isEnabled());
    d.minEdit()->setText("1");

    d.columnBox()->setCurrentIndex(2);
    EXPECT_EQ(d.summary()->text(), "3 rows \u00B7 0 empty cells \u00B7 1 cell not a number");
    EXPECT_EQ(d.minEdit()->placeholderText(), "10");
    EXPECT_EQ(d.maxEdit()->placeholderText(), "1000");
    NumberRules expected;
    expected.column = "w";
    expected.bands = 62;
    expected.scale = BandScale::Log;
    expected.min = 1;
    EXPECT_EQ(d.rules(), expected);
    LoadedNumbers taken;
    try {
        taken = d.take();
    } catch (const Error& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(taken.text, "k Z");
}

TEST_F(NumbersFormTest, CancelOrAFileWithoutNumbersKeepsTheData) {
    loadText("0123");
    load(writeFile("temps.csv", kTemps), [](NumbersDialog&) { return false; });
    EXPECT_EQ(form_->DataText(), "0123\r\n");
    EXPECT_EQ(ui().LabelDataFile->text(), "data.txt");

    load(writeFile("names.csv", "name,city\nann,paris\n"), [](NumbersDialog&) { return true; });
    EXPECT_EQ(asked_, 0);
    EXPECT_EQ(dialogs_.errors, QStringList{"Cannot load numbers from names.csv: none of its 2 columns holds numbers."});
    EXPECT_EQ(form_->DataText(), "0123\r\n");

    dialogs_.errors.clear();
    load(dir_.filePath("gone.csv"), [](NumbersDialog&) { return true; });
    EXPECT_EQ(dialogs_.errors, QStringList{"Cannot read gone.csv: No such file or directory."});
    EXPECT_EQ(form_->DataText(), "0123\r\n");
}

TEST_F(NumbersFormTest, TheRollAndTheVisualisationShowEachRowsNumber) {
    load(writeFile("temps.csv", kTemps), [](NumbersDialog&) { return true; });
    form_->RebuildRoll();
    EXPECT_TRUE(form_->pianoRoll()->toolTipText(3).startsWith("Position 3\nSymbol 9 (7.5)\nNote E5"))
        << form_->pianoRoll()->toolTipText(3).toStdString();
    form_->pianoRoll()->setCurrentPosition(3, false);
    EXPECT_TRUE(form_->pianoRoll()->accessibleDescription().endsWith(", number 7.5"))
        << form_->pianoRoll()->accessibleDescription().toStdString();
    ui().AcPlay->trigger();
    settle();
    ASSERT_EQ(ui().ListView1->rowCount(), 4);
    EXPECT_EQ(cell(0, 1), "0 (-2.5)");
    EXPECT_EQ(cell(1, 1), " ");
    EXPECT_EQ(cell(2, 1), "9 (7.5)");
    EXPECT_EQ(cell(3, 1), "5 (2.5)");

    // Plain data has no numbers to show.
    loadText("9");
    EXPECT_TRUE(form_->pianoRoll()->toolTipText(1).startsWith("Position 1\nSymbol 9\n"));
}

TEST_F(NumbersFormTest, ALoadTakesEveryRowIntoEveryVoiceAndEmptyRowsRest) {
    ui().BtnAddVoice->click();
    load(writeFile("temps.csv", kTemps), [](NumbersDialog&) { return true; });
    EXPECT_EQ(ui().StatusBar1->currentMessage(), "4 rows, all in the range");
    const sonorix::Setup setup = form_->ReadSetup();
    ASSERT_EQ(setup.voices.size(), 2u);
    for (const VoiceSetup& v : setup.voices) {
        EXPECT_EQ(v.range.noteFrom, 1);
        EXPECT_EQ(v.range.noteTo, 4);
    }
    // Row 2 has no number: it rests for the constant, as Play and the
    // exports time it.
    EXPECT_TRUE(setup.sharedRows);
    VoiceScores voices(form_->DataText(), setup);
    VoiceMerge merge(voices);
    VoiceEvent e;
    std::vector<std::int64_t> starts;
    while (merge.Next(e))
        if (e.voice == 0) starts.push_back(e.startMs);
    EXPECT_EQ(starts, (std::vector<std::int64_t>{0, 250, 500, 750}));

    // Each row is named by its date in the roll's hover and the list.
    form_->RebuildRoll();
    EXPECT_TRUE(form_->pianoRoll()->toolTipText(3).endsWith("\nRow 2024-01-03"))
        << form_->pianoRoll()->toolTipText(3).toStdString();
    ui().BtnRemoveVoice->click();
    ui().AcPlay->trigger();
    settle();
    ASSERT_EQ(ui().ListView1->rowCount(), 4);
    EXPECT_EQ(cell(2, 0), "3 \u00b7 2024-01-03");
    EXPECT_EQ(cell(2, 1), "9 (7.5)");
}

TEST_F(NumbersFormTest, EachColumnTickedBecomesAVoiceOnOneTimeAxis) {
    const QByteArray days = "date,temp,rain\n2024-01-01,0,9\n2024-01-02,9,\n2024-01-03,5,0\n";
    load(writeFile("days.csv", days), [](NumbersDialog& d) {
        EXPECT_EQ(d.moreBox()->count(), 2);
        d.moreBox()->item(1)->setCheckState(Qt::Checked);  // rain
        return true;
    });
    const sonorix::Setup setup = form_->ReadSetup();
    ASSERT_EQ(setup.voices.size(), 2u);
    EXPECT_EQ(setup.voices[0].source, "");
    EXPECT_EQ(setup.voices[1].source, "column:rain");
    EXPECT_EQ(setup.voices[1].channel, 2);
    EXPECT_EQ(setup.voices[1].tables, setup.voices[0].tables);
    EXPECT_EQ(setup.voices[1].range.noteTo, 3);
    EXPECT_EQ(ui().ComboVoice->currentIndex(), 0);
    std::string rain;
    for (std::int64_t p = 1; p <= 3; ++p) rain += form_->MapVoice(1, p, mkNote).symbol;
    EXPECT_EQ(rain, "9 0");
    // The empty rain day rests, so both voices keep the same days.
    VoiceScores voices(form_->DataText(), setup);
    VoiceMerge merge(voices);
    VoiceEvent e;
    std::vector<std::string> order;
    while (merge.Next(e)) order.push_back(std::to_string(e.voice + 1) + "@" + std::to_string(e.startMs));
    EXPECT_EQ(order, (std::vector<std::string>{"1@0", "2@0", "1@250", "2@250", "1@500", "2@500"}));
}

TEST_F(NumbersFormTest, AVoiceKeepsItsSourceAndReadsIt) {
    loadText("31415926");
    const QString settings = writeFile("s.314", "[pi]\r\nnote_to=8\r\n[voice2]\r\nnote_to=8\r\nsource=shuffle:7\r\n");
    form_->OpenFile(settings);
    // Shown and hidden again, the voice keeps what no field holds.
    ui().ComboVoice->setCurrentIndex(1);
    ui().ComboVoice->setCurrentIndex(0);
    const sonorix::Setup setup = form_->ReadSetup();
    ASSERT_EQ(setup.voices.size(), 2u);
    EXPECT_EQ(setup.voices[0].source, "");
    EXPECT_EQ(setup.voices[1].source, "shuffle:7");
    const std::string control = ShuffledText(form_->DataText(), 1, 8, 7);
    std::string heard;
    for (std::int64_t p = 1; p <= 8; ++p) heard += form_->MapVoice(1, p, mkNote).symbol;
    EXPECT_EQ(heard, control.substr(0, 8));
    EXPECT_EQ(form_->MapVoice(0, 1, mkNote).symbol, "3");
    // The roll draws the control as it sounds.
    form_->RebuildRoll();
    for (std::int64_t p = 1; p <= 8; ++p)
        EXPECT_TRUE(form_->pianoRoll()->toolTipText(p, 1).contains(
            QStringLiteral("\nSymbol %1").arg(QChar::fromLatin1(control[std::size_t(p - 1)]))))
            << form_->pianoRoll()->toolTipText(p, 1).toStdString();

    // A source that cannot be read is named, and its voice is silent.
    form_->OpenFile(writeFile("t.314", "[voice2]\r\nsource=file:missing.txt\r\n"));
    EXPECT_EQ(form_->MapVoice(1, 1, mkNote).symbol, "");
    EXPECT_EQ(ui().StatusBar1->currentMessage(), "voice 2: file:missing.txt: No such file or directory");
}

TEST_F(NumbersFormTest, DataShorterThanTheRangeIsTold) {
    loadText("0123");
    EXPECT_EQ(form_->statusMessage(), "the data (6 symbols) end before the range 1\u2013500; it plays to 6");
    ui().EditNoteFrom->setText(QStringLiteral("9"));
    loadText("01");
    EXPECT_EQ(form_->statusMessage(), "the range starts at 9, past the end of the data (4 symbols)");
    ui().EditNoteFrom->setText(QStringLiteral("1"));
    ui().EditNoteTo->setText(QStringLiteral("4"));
    loadText("0123");
    EXPECT_NE(form_->statusMessage().left(8), "the data");
}

TEST_F(NumbersFormTest, FillFromScaleOffersTheSymbolsOfTheBands) {
    load(writeFile("temps.csv", kTemps), [](NumbersDialog& d) {
        d.bandsBox()->setValue(12);
        return true;
    });
    form_->findChild<QAction*>(QStringLiteral("AcFillFromScale"))->trigger();
    ASSERT_EQ(dialogs_.scaleOffers.size(), 1u);
    EXPECT_EQ(dialogs_.scaleOffers[0].symbols, "0123456789ab");
}

TEST_F(NumbersFormTest, SettingsFilesKeepTheRulesAndApplyThemAgain) {
    const QString temps = writeFile("temps.csv", kTemps);
    load(temps, [](NumbersDialog& d) {
        d.bandsBox()->setValue(12);
        return true;
    });
    const QString saved = dir_.filePath("temps.314");
    dialogs_.fileAnswers = {saved};
    ui().AcSave->trigger();
    EXPECT_TRUE(readFile(saved).endsWith("[numbers]\r\ncolumn=temp_c\r\nbands=12\r\nscale=linear\r\n"))
        << readFile(saved).toStdString();

    // A file made for the data set re-bands what is loaded...
    const QString two = writeFile("two.314", "[numbers]\r\ncolumn=temp_c\r\nbands=2\r\nmin=0\r\nmax=5\r\n");
    form_->OpenFile(two);
    EXPECT_EQ(form_->DataText(), "0 11");
    EXPECT_EQ(ui().LabelDataSize->text(), "4");
    // ...and starts the next load from its rules.
    load(temps, [](NumbersDialog& d) {
        EXPECT_EQ(d.bandsBox()->value(), 2);
        EXPECT_TRUE(d.typedRangeBox()->isChecked());
        EXPECT_EQ(d.maxEdit()->text(), "5");
        return true;
    });
    EXPECT_EQ(asked_, 1);
    EXPECT_EQ(form_->DataText(), "0 11");
    EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join(' ').toStdString();
}

TEST_F(NumbersFormTest, TheCommandLineOpensNumbersByItsRules) {
    cli::Options o;
    o.numbers = writeFile("temps.csv", kTemps).toStdString();
    o.column = "temp_c";
    o.bands = 2;
    form_->OpenStartFiles(o);
    EXPECT_EQ(form_->DataText(), "0 11");
    EXPECT_EQ(ui().LabelDataFile->text(), "temps.csv [temp_c]");

    o.column = "rain";
    form_->OpenStartFiles(o);
    EXPECT_EQ(dialogs_.errors, QStringList{"Cannot load numbers from temps.csv: it has no column \"rain\"; its "
                                           "columns are date, temp_c."});
    EXPECT_EQ(form_->DataText(), "0 11");
}

}  // namespace
}  // namespace sonorix::testing
