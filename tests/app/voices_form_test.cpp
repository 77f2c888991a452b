// SPDX-License-Identifier: GPL-3.0-or-later
// Several voices in the window: the voice bar, editing one voice while the
// others keep what was typed, settings files, Play and the list.
#include <QAccessible>
#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <functional>
#include <set>

#include "app/piano_roll.h"
#include "app/setup_fields.h"
#include "mapping/note_names.h"
#include "score/navigation.h"
#include "smf/midi_file.h"
#include "roll/roll_painter.h"
#include "app/window_dress.h"
#include "form_fixture.h"

namespace sonorix {
namespace {

class VoicesFormTest : public testing::FormFixture {
protected:
    // Chooses voice `number` in the voice chooser, as a user does.
    void showVoice(int number) { ui().ComboVoice->setCurrentIndex(number - 1); }
    // Which voices the chooser offers, when a user sees it, and which is shown.
    std::string bar() {
        std::string text;
        QComboBox* chooser = ui().ComboVoice;
        if (!chooser->isVisibleTo(form_.get())) return text;
        for (int i = 0; i < chooser->count(); ++i) {
            const std::string item = chooser->itemText(i).toStdString();
            text += i == chooser->currentIndex() ? "[" + item + "]" : item;
        }
        return text;
    }
    // "channel note" of each note on since start-up, from the `from`th on.
    std::vector<std::string> notesOn(std::size_t from = 0) {
        std::vector<std::string> notes;
        for (const std::uint32_t w : sent())
            if ((w & 0xF0) == 0x90) notes.push_back(std::to_string((w & 0x0F) + 1) + " " + std::to_string(w >> 8 & 0x7F));
        notes.erase(notes.begin(), notes.begin() + std::ptrdiff_t(std::min(from, notes.size())));
        return notes;
    }
};

TEST_F(VoicesFormTest, OneVoiceShowsOnlyAddVoiceAndAddingShowsTheBar) {
    form_->show();
    EXPECT_EQ(bar(), "");
    EXPECT_TRUE(ui().BtnAddVoice->isVisibleTo(form_.get()));
    EXPECT_FALSE(ui().BtnRemoveVoice->isVisibleTo(form_.get()));
    EXPECT_FALSE(ui().VoiceFields->isVisibleTo(form_.get()));
    EXPECT_EQ(ui().ListView1->columnCount(), kVoiceColumn);  // no Voice column, hidden or not

    ui().BtnAddVoice->click();
    EXPECT_EQ(bar(), "Voice 1[Voice 2]");
    EXPECT_TRUE(ui().VoiceFields->isVisibleTo(form_.get()));
    EXPECT_EQ(ui().SpinVoiceChannel->value(), 2);  // a voice of its own channel
    ui().BtnAddVoice->click();
    ui().BtnAddVoice->click();
    EXPECT_EQ(bar(), "Voice 1Voice 2Voice 3[Voice 4]");
    EXPECT_EQ(ui().SpinVoiceChannel->value(), 4);
    EXPECT_TRUE(ui().BtnAddVoice->isEnabled());
    EXPECT_EQ(form_->ReadSetup().voices.size(), 4u);
    // Sixteen at most, one a channel.
    for (int k = 5; k <= 16; ++k) ui().BtnAddVoice->click();
    EXPECT_FALSE(ui().BtnAddVoice->isEnabled());
    EXPECT_EQ(ui().SpinVoiceChannel->value(), 16);
    EXPECT_EQ(form_->ReadSetup().voices.size(), 16u);
    EXPECT_EQ(ui().ComboVoice->currentText(), "Voice 16");
    for (int k = 16; k > 4; --k) ui().BtnRemoveVoice->click();
    EXPECT_EQ(bar(), "Voice 1Voice 2Voice 3[Voice 4]");

    // Removing the shown voice shows the one before it; down to one voice
    // the window is as it was.
    showVoice(2);
    ui().BtnRemoveVoice->click();
    EXPECT_EQ(bar(), "[Voice 1]Voice 2Voice 3");
    EXPECT_EQ(form_->ReadSetup().voices.at(1).channel, 3);  // the old voice 3 moved up
    ui().BtnRemoveVoice->click();
    ui().BtnRemoveVoice->click();
    EXPECT_EQ(bar(), "");
    EXPECT_TRUE(ui().BtnAddVoice->isEnabled());
    EXPECT_EQ(form_->ReadSetup().voices.size(), 1u);
    EXPECT_EQ(form_->ReadSetup().voices.at(0).channel, 4);
}

// What a screen reader meets in the list: its columns in the order shown,
// a hidden one marked, and how many the accessible table counts.
TEST_F(VoicesFormTest, TheVoiceColumnIsThereOnlyWhileThereAreSeveralVoices) {
    QTableWidget* list = ui().ListView1;
    const auto columns = [list] {
        std::vector<std::string> names;
        const QHeaderView* header = list->horizontalHeader();
        for (int v = 0; v < header->count(); ++v) {
            const int c = header->logicalIndex(v);
            names.push_back((list->isColumnHidden(c) ? "hidden " : "") + list->horizontalHeaderItem(c)->text().toStdString());
        }
        return names;
    };
    const std::vector<std::string> six = {"Number", "Value", "Note", "Instrument", "Duration", "Volume"};
    std::vector<std::string> seven = six;
    seven.insert(seven.begin(), "Voice");
    sonorix::Setup two = StartupSetup();
    two.voices.push_back(AddedVoice(1));
    const struct {
        const char* step;
        std::function<void()> act;
        const std::vector<std::string>& shown;
    } steps[] = {
        {"start-up", [] {}, six},
        {"a second voice", [&] { ui().BtnAddVoice->click(); }, seven},
        {"a third", [&] { ui().BtnAddVoice->click(); }, seven},
        {"back to two", [&] { ui().BtnRemoveVoice->click(); }, seven},
        {"back to one", [&] { ui().BtnRemoveVoice->click(); }, six},
        {"a setup of two voices", [&] { form_->ApplySetup(two); }, seven},
        {"a setup of one", [&] { form_->ApplySetup(StartupSetup()); }, six},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(columns(), s.shown) << s.step;
        EXPECT_EQ(list->model()->columnCount(), int(s.shown.size())) << s.step;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(a->tableInterface(), nullptr);
        EXPECT_EQ(a->tableInterface()->columnCount(), int(s.shown.size())) << s.step;
    }
}

// "from-to" of every voice, as the voice bar holds them.
std::vector<std::string> Ranges(const sonorix::Setup& setup) {
    std::vector<std::string> ranges;
    for (std::size_t i = 0; i < setup.voices.size(); ++i)
        ranges.push_back(std::to_string(setup.voices[i].range.noteFrom) + "-" + std::to_string(setup.voices[i].range.noteTo));
    return ranges;
}

// The canon's two voices read the same positions; a move while stopped
// must keep them together, or voice 2 is left behind without a word.
TEST_F(VoicesFormTest, FindGoToAndAClickWhileStoppedMoveTheCanonsVoicesTogether) {
    form_->setAppPath(QStringLiteral(SONORIX_BUILD_DIR "/bin/"));
    ui().AcLoad1->trigger();
    const std::int32_t size = form_->DataSize();
    ASSERT_GT(size, 1000000);
    form_->OpenFile(QStringLiteral(SONORIX_BUILD_DIR "/bin/presets/canon.314"));
    ASSERT_EQ(Ranges(form_->ReadSetup()), (std::vector<std::string>{"1-600", "1-600"}));
    showVoice(2);

    const auto every = [](const std::string& at) { return "Every voice moves to position " + at; };
    const std::string last = std::to_string(size - 9);
    const struct {
        const char* how;
        std::function<void()> move;
        std::vector<std::string> ranges;
        std::string said;
    } moves[] = {
        // Out past "Note to": each range keeps its 600 positions.
        {"Find", [&] { dialogs_.textAnswers = {"999999"}; ui().AcFind->trigger(); }, {"764-1363", "764-1363"},
         "\"999999\" at 764 \u00B7 " + every("764")},
        {"a click before the range", [&] { emit form_->pianoRoll()->positionClicked(5); }, {"5-1363", "5-1363"}, every("5")},
        // Near the end the ranges end with the data.
        {"Go to", [&] { dialogs_.textAnswers = {QString::fromStdString(last)}; ui().AcGoto->trigger(); },
         {last + "-" + std::to_string(size), last + "-" + std::to_string(size)},
         every(sonorix::FormatCount(size - 9))},
    };
    for (const auto& m : moves) {
        m.move();
        EXPECT_EQ(Ranges(form_->ReadSetup()), m.ranges) << m.how;
        EXPECT_EQ(form_->statusMessage().toStdString(), m.said) << m.how;
        EXPECT_EQ(form_->fields().SelectedVoice(), 1u) << m.how;  // the voice shown stays shown
        EXPECT_EQ(ui().ComboVoice->currentIndex(), 1) << m.how;
        EXPECT_EQ(ui().EditNoteFrom->text().toStdString(), m.ranges[1].substr(0, m.ranges[1].find('-'))) << m.how;
    }
}

// Voices of ranges of their own: each moves as voice 1 always has, its
// length kept where the data allows.
TEST_F(VoicesFormTest, AMoveWhileStoppedMovesEachVoicesRangeByItsOwnLength) {
    loadText("0123456789");  // positions 1 to 12 with the line break
    const struct {
        std::int64_t position;
        std::vector<std::string> ranges;
    } cases[] = {
        {6, {"6-9", "6-8"}},     // past voice 1's end, inside voice 2's
        {11, {"11-12", "11-12"}},  // past both: clamped to the data
        {2, {"2-4", "2-8"}},     // before both: "Note to" stays
    };
    for (const auto& c : cases) {
        form_->ApplySetup(StartupSetup());
        ui().EditNoteTo->setText("4");
        ui().BtnAddVoice->click();
        ui().EditNoteFrom->setText("3");
        ui().EditNoteTo->setText("8");
        form_->GoToPosition(c.position);
        EXPECT_EQ(Ranges(form_->ReadSetup()), c.ranges) << c.position;
        EXPECT_EQ(form_->statusMessage().count("Every voice"), 1) << c.position;
    }
    // One voice moves alone and says what it always said.
    form_->ApplySetup(StartupSetup());
    ui().EditNoteTo->setText("4");
    form_->GoToPosition(6);
    EXPECT_EQ(Ranges(form_->ReadSetup()), (std::vector<std::string>{"6-9"}));
    EXPECT_EQ(form_->statusMessage().toStdString(), "Range moved to 6\u20139");
}

// Playing, a jump out of the voices' range moves every voice's, as the run does.
TEST_F(VoicesFormTest, AJumpOutOfTheRangeWhilePlayingMovesEveryVoicesRange) {
    loadText("0123456789");
    ui().EditNoteTo->setText("2");
    ui().BtnAddVoice->click();
    ui().EditNoteTo->setText("2");
    int notes = 0;
    env_.waiter.onWait = [&](std::int64_t) {
        if (++notes == 1) form_->GoToPosition(7);
    };
    ui().AcPlay->trigger();
    settle();
    EXPECT_EQ(Ranges(form_->ReadSetup()), (std::vector<std::string>{"7-8", "7-8"}));
    // Position 1, then 7 and 8, from both voices.
    EXPECT_EQ(notesOn(), (std::vector<std::string>{"1 72", "2 72", "1 83", "2 83", "1 84", "2 84"}));
}

TEST_F(VoicesFormTest, SwitchingVoicesKeepsWhatWasTypedInEach) {
    const sonorix::Setup startup = form_->ReadSetup();
    ui().BtnAddVoice->click();
    ui().MemoDef->setPlainText("0=C3");
    ui().cbDuration->setChecked(true);
    ui().EditNoteTo->setText("20");
    ui().SpinVoicePan->setValue(10);
    ui().SpinVoiceDelay->setValue(2000);
    ui().cbVoiceMute->setChecked(true);

    showVoice(1);
    EXPECT_EQ(ui().MemoDef->toPlainText().toStdString(), "0=C4\n1=D4\n2=E4\n3=F4\n4=G4\n5=A4\n6=B4\n7=C5\n8=D5\n9=E5");
    EXPECT_FALSE(ui().cbDuration->isChecked());
    EXPECT_EQ(ui().EditNoteTo->text(), "500");
    EXPECT_EQ(ui().SpinVoiceChannel->value(), 1);
    EXPECT_FALSE(ui().cbVoiceMute->isChecked());
    ui().EditVol->setText("90");

    showVoice(2);
    EXPECT_EQ(ui().MemoDef->toPlainText(), "0=C3");
    EXPECT_TRUE(ui().cbDuration->isChecked());
    EXPECT_EQ(ui().SpinVoiceDelay->value(), 2000);

    const sonorix::Setup setup = form_->ReadSetup();
    ASSERT_EQ(setup.voices.size(), 2u);
    EXPECT_EQ(setup.voices[0].volumeConstant, 90);
    EXPECT_EQ(setup.voices[0].tables, startup.voices[0].tables);
    const VoiceSetup& second = setup.voices.at(1);
    EXPECT_EQ(second.tables[mkNote], std::vector<std::string>{"0=C3"});
    EXPECT_TRUE(second.useDurationTable);
    EXPECT_EQ(second.range.noteTo, 20);
    EXPECT_EQ(second.channel, 2);
    EXPECT_EQ(second.pan, 10);
    EXPECT_EQ(second.delayMs, 2000);
    EXPECT_TRUE(second.mute);
    // Each voice is looked up from its own tables, shown or not.
    loadText("0");
    EXPECT_EQ(form_->MapVoice(0, 1, mkNote).valueText, "C4");
    EXPECT_EQ(form_->MapVoice(1, 1, mkNote).valueText, "C3");
    showVoice(1);
    EXPECT_EQ(form_->MapVoice(1, 1, mkNote).valueText, "C3");
    EXPECT_EQ(form_->MapSymbol(1, mkNote).valueText, "C4");
}

TEST_F(VoicesFormTest, SettingsWithVoicesRoundTripThroughTheWindow) {
    ui().BtnAddVoice->click();
    ui().MemoDef->setPlainText("0=E3\n1=F3");
    ui().SpinVoiceChannel->setValue(10);
    ui().cbVoiceSolo->setChecked(true);
    ui().BtnAddVoice->click();
    ui().SpinVoicePan->setValue(100);
    ui().SpinVoiceDelay->setValue(5'000'000);  // longer than an hour, as a file may hold
    const sonorix::Setup saved = form_->ReadSetup();
    EXPECT_EQ(saved.voices.at(2).delayMs, 5'000'000);
    const QString file = dir_.filePath("voices.314");
    dialogs_.fileAnswers = {file};
    form_->AcSaveExecute();

    // A fresh start, then the file: voice 1 is shown, the others as saved.
    ui().BtnRemoveVoice->click();
    ui().BtnRemoveVoice->click();
    ui().MemoDef->setPlainText("0=A4");
    dialogs_.fileAnswers = {file};
    form_->AcLoadExecute();
    EXPECT_EQ(bar(), "[Voice 1]Voice 2Voice 3");
    EXPECT_EQ(form_->ReadSetup(), saved);
    showVoice(2);
    EXPECT_EQ(ui().MemoDef->toPlainText(), "0=E3\n1=F3");
    EXPECT_EQ(ui().SpinVoiceChannel->value(), 10);
    EXPECT_TRUE(ui().cbVoiceSolo->isChecked());

    // A file of one voice shows one voice again.
    sonorix::Setup one = StartupSetup();
    SaveSetup(std::filesystem::path(dir_.filePath("one.314").toStdString()), one);
    dialogs_.fileAnswers = {dir_.filePath("one.314")};
    form_->AcLoadExecute();
    EXPECT_EQ(bar(), "");
    EXPECT_EQ(form_->ReadSetup().voices.size(), 1u);
}

TEST_F(VoicesFormTest, FillFromScaleWritesTheShownVoicesNoteTable) {
    ui().BtnAddVoice->click();
    const QString before = ui().MemoDef->toPlainText();
    dialogs_.scaleAnswers = {ScaleRequest{0, 0, QStringLiteral("C3"), QStringLiteral("01")}};
    form_->AcFillFromScaleExecute();
    EXPECT_EQ(ui().MemoDef->toPlainText(), "0=C3\n1=D3");
    EXPECT_EQ(form_->ReadSetup().voices.at(0).tables[mkNote], StartupSetup().voices[0].tables[mkNote]);
    ui().MemoDef->undo();
    EXPECT_EQ(ui().MemoDef->toPlainText(), before);
}

TEST_F(VoicesFormTest, FillWithDrumsWritesTheKitAndPutsTheVoiceOnChannelTen) {
    ui().BtnAddVoice->click();
    const QString before = ui().MemoDef->toPlainText();
    ScaleRequest drums;
    drums.symbols = QStringLiteral("012");
    drums.lowest = QStringLiteral("nonsense");  // a kit has no lowest note
    drums.drums = true;
    dialogs_.scaleAnswers = {drums};
    form_->AcFillFromScaleExecute();
    // Bass drum, snare, closed hi-hat: MIDI notes 36, 38 and 42.
    EXPECT_EQ(ui().MemoDef->toPlainText(), "0=C1\n1=D1\n2=F#1");
    EXPECT_EQ(form_->statusMessage(), "Note table: General MIDI drums, 3 symbols \u00B7 channel 10");
    EXPECT_EQ(form_->ReadSetup().voices.at(1).channel, 10);
    EXPECT_EQ(form_->ReadSetup().voices.at(0).channel, 1);
    // The next offer is the kit again.
    dialogs_.scaleAnswers.clear();
    form_->AcFillFromScaleExecute();
    EXPECT_TRUE(dialogs_.scaleOffers.back().drums);
    ui().MemoDef->undo();
    EXPECT_EQ(ui().MemoDef->toPlainText(), before);

    // Nothing to fill leaves the channel alone.
    showVoice(1);
    drums.symbols = QStringLiteral("\r\n");
    dialogs_.scaleAnswers = {drums};
    form_->AcFillFromScaleExecute();
    EXPECT_EQ(ui().SpinVoiceChannel->value(), 1);

    // One voice on channel 10 shows its channel.
    showVoice(2);
    ui().BtnRemoveVoice->click();
    EXPECT_FALSE(ui().VoiceFields->isVisibleTo(form_.get()));
    drums.symbols = QStringLiteral("0");
    dialogs_.scaleAnswers = {drums};
    form_->AcFillFromScaleExecute();
    EXPECT_TRUE(ui().VoiceFields->isVisibleTo(form_.get()));
    EXPECT_EQ(form_->ReadSetup().voices[0].channel, 10);
}

// A file of eight voices, voice k on channel k: Play sounds each, and the
// chooser offers all eight.
TEST_F(VoicesFormTest, AFileOfEightVoicesPlaysThemAll) {
    loadText("0");
    sonorix::Setup eight = StartupSetup();
    eight.voices.clear();
    for (std::size_t k = 0; k < 8; ++k) {
        VoiceSetup v = AddedVoice(k);
        v.durationConstant = 10;
        v.range = {1, 1, 1, 1, 1};
        eight.voices.push_back(v);
    }
    const QString file = dir_.filePath("eight.314");
    SaveSetup(file.toStdString(), eight);
    dialogs_.fileAnswers = {file};
    ui().AcLoad->trigger();
    EXPECT_EQ(bar(), "[Voice 1]Voice 2Voice 3Voice 4Voice 5Voice 6Voice 7Voice 8");
    form_->AcPlayExecute();
    settle();
    EXPECT_EQ(notesOn(), (std::vector<std::string>{"1 72", "2 72", "3 72", "4 72", "5 72", "6 72", "7 72", "8 72"}));
    // And Export MIDI, in both timings, a track a voice on its channel.
    for (QAction* exportMidi : {ui().AcExportMidi, ui().AcExportMidiHeard}) {
        const QString mid = dir_.filePath("eight.mid");
        dialogs_.fileAnswers = {mid};
        exportMidi->trigger();
        TMidiFile midi;
        midi.LoadFromFile(mid.toStdString());
        std::set<int> channels;
        midi.ForEachEvent([&](const MidiFileEvent& e) {
            if ((e.status & 0xF0) == 0x90) channels.insert((e.status & 0x0F) + 1);
        });
        EXPECT_EQ(channels, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8})) << exportMidi->objectName().toStdString();
    }
}

TEST_F(VoicesFormTest, PlaySoundsEveryVoiceOnItsChannelAndTheListNamesTheVoice) {
    loadText("01");  // and its line break, which plays nothing
    ui().EditDuration->setText("100");
    ui().EditNoteTo->setText("2");
    ui().BtnAddVoice->click();
    ui().EditNoteTo->setText("2");
    ui().MemoDef->setPlainText("0=C3\n1=D3");
    ui().EditDuration->setText("150");
    ui().SpinVoiceDelay->setValue(50);
    form_->AcPlayExecute();
    settle();
    // Voice 1 at 0 and 100, voice 2 at 50 and 200: MIDI notes 72, 74 and 60, 62.
    EXPECT_EQ(notesOn(), (std::vector<std::string>{"1 72", "2 60", "1 74", "2 62"}));
    // Its pan went out at its start, on its channel.
    const auto words = sent();
    EXPECT_NE(std::find(words.begin(), words.end(), 0xB1u | 10u << 8 | 64u << 16), words.end());
    QTableWidget* list = ui().ListView1;
    EXPECT_FALSE(list->isColumnHidden(kVoiceColumn));
    EXPECT_EQ(list->horizontalHeader()->visualIndex(kVoiceColumn), 0);
    ASSERT_EQ(list->rowCount(), 4);
    std::vector<std::string> rows;
    for (int r = 0; r < list->rowCount(); ++r)
        rows.push_back(list->item(r, kVoiceColumn)->text().toStdString() + " " + list->item(r, 0)->text().toStdString());
    EXPECT_EQ(rows, (std::vector<std::string>{"1 1", "2 1", "1 2", "2 2"}));
    // The readout's time is the run's: it ends with voice 2, at 350 ms, and
    // at 200 once voice 2 plays its second position alone. Its position is
    // voice 1's, whichever voice is shown.
    showVoice(1);
    form_->RebuildRoll();
    form_->GoToPosition(1);
    EXPECT_EQ(form_->findChild<QLabel*>("LabelPosition")->text().toStdString(),
              "Position 1 of 2 \u00B7 0:00.000 of 0:00.350");
    showVoice(2);
    ui().EditNoteFrom->setText("2");
    form_->RebuildRoll();
    EXPECT_EQ(form_->findChild<QLabel*>("LabelPosition")->text().toStdString(),
              "Position 1 of 2 \u00B7 0:00.000 of 0:00.200");
    ui().EditNoteFrom->setText("1");

    // Muted, voice 2 is not heard; solo wins over the others.
    ui().cbVoiceMute->setChecked(true);
    const std::size_t before = notesOn().size();
    form_->AcPlayExecute();
    settle();
    EXPECT_EQ(notesOn(before), (std::vector<std::string>{"1 72", "1 74"}));
    ui().cbVoiceMute->setChecked(false);
    ui().cbVoiceSolo->setChecked(true);
    const std::size_t soloFrom = notesOn().size();
    form_->AcPlayExecute();
    settle();
    EXPECT_EQ(notesOn(soloFrom), (std::vector<std::string>{"2 60", "2 62"}));
}

// On channel 10 the note is a drum: the list names the drum, not the
// program's instrument, also for a voice that is not shown.
TEST_F(VoicesFormTest, TheListNamesTheDrumOfAVoiceOnChannelTen) {
    loadText("01");
    ui().EditNoteTo->setText("2");
    ui().BtnAddVoice->click();
    ui().EditNoteTo->setText("2");
    ui().MemoDef->setPlainText("0=C1\n1=C8");  // the bass drum, and a note the kit has no drum for
    ui().SpinVoiceChannel->setValue(10);
    showVoice(1);
    form_->AcPlayExecute();
    settle();
    QTableWidget* list = ui().ListView1;
    std::vector<std::string> rows;
    for (int r = 0; r < list->rowCount(); ++r)
        if (!list->item(r, kInstrumentColumn)->text().isEmpty())
            rows.push_back(list->item(r, kVoiceColumn)->text().toStdString() + " " +
                           list->item(r, kInstrumentColumn)->text().toStdString());
    EXPECT_EQ(rows, (std::vector<std::string>{"1 0 Acoustic Grand Piano", "2 Drums: Bass Drum 1",
                                              "1 0 Acoustic Grand Piano", "2 Drums: no drum at this note"}));
}

TEST_F(VoicesFormTest, AStepSoundsTheShownVoiceOnItsChannel) {
    loadText("0");
    ui().BtnAddVoice->click();
    ui().MemoDef->setPlainText("0=D1");
    ui().SpinVoiceChannel->setValue(10);
    form_->StepPosition(1);
    settle();
    showVoice(1);
    form_->StepPosition(0);
    settle();
    EXPECT_EQ(notesOn(), (std::vector<std::string>{"10 38", "1 72"}));
    // Every note off on the channel of its note on.
    std::vector<std::string> offs;
    for (const std::uint32_t w : sent())
        if ((w & 0xF0) == 0x80) offs.push_back(std::to_string((w & 0x0F) + 1) + " " + std::to_string(w >> 8 & 0x7F));
    EXPECT_EQ(offs, (std::vector<std::string>{"10 38", "1 72"}));
}

TEST_F(VoicesFormTest, AnEditOfAVoiceDuringPlayIsHeardAtItsNextPosition) {
    loadText("000");
    ui().EditDuration->setText("100");
    ui().BtnAddVoice->click();
    ui().MemoDef->setPlainText("0=C3");
    ui().EditDuration->setText("100");
    showVoice(1);
    bool edited = false;
    env_.waiter.onWait = [&](std::int64_t) {
        if (edited || notesOn().size() < 2) return;
        edited = true;
        ui().MemoDef->setPlainText("0=E4");  // voice 1, shown
        showVoice(2);
        ui().MemoDef->setPlainText("0=D3");  // voice 2, shown now
    };
    form_->AcPlayExecute();
    settle();
    EXPECT_EQ(notesOn(), (std::vector<std::string>{"1 72", "2 60", "1 76", "2 62", "1 76", "2 62"}));
}

// The roll over several voices, drawn alone.
class VoicesRollTest : public ::testing::Test {
protected:
    VoicesRollTest() {
        setup_.voices[0].range.noteTo = 4;
        setup_.voices[0].durationConstant = 200;
        setup_.voices.push_back(AddedVoice(1));
        VoiceSetup& drums = setup_.voices.back();
        drums.channel = 10;
        drums.tables[mkNote] = {"0=D1", "1=C1", "2=D1", "3=C1"};
        drums.range.noteTo = 4;
        drums.durationConstant = 200;
        drums.delayMs = 100;
        setup_.voices.push_back(AddedVoice(2));
        setup_.voices.back().range.noteTo = 4;
        setup_.voices.back().mute = true;
        roll_.resize(500, 300);
        roll_.show();  // laid out at that size
    }
    // How many pixels of the roll's left half (away from the legend) are
    // exactly `color`.
    int pixels(const QColor& color) {
        const QImage image = roll_.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width() / 2; ++x) n += image.pixel(x, y) == color.rgb();
        return n;
    }

    std::string text_ = "0123\r\n";
    sonorix::Setup setup_ = StartupSetup();
    TPianoRoll roll_;
};

TEST_F(VoicesRollTest, NotesAreColouredByVoiceAndAMutedVoiceIsFaint) {
    roll_.setSource(text_, setup_);
    roll_.setVisibleMs(1000);
    ASSERT_EQ(roll_.voiceCount(), 3u);
    EXPECT_GT(pixels(VoiceColor(0)), 0);
    EXPECT_GT(pixels(VoiceColor(1)), 0);
    EXPECT_EQ(pixels(VoiceColor(2)), 0);  // muted: only its faint shade

    // One voice: by instrument, as it always was.
    roll_.setSource(text_, StartupSetup());
    roll_.setVisibleMs(1000);
    EXPECT_EQ(roll_.voiceCount(), 1u);
    EXPECT_EQ(pixels(VoiceColor(0)), 0);
    EXPECT_GT(pixels(InstrumentColor(0)), 0);
}

TEST_F(VoicesRollTest, HoveringANoteOfAVoiceOnChannelTenNamesTheDrum) {
    roll_.setSource(text_, setup_);
    // The drums' second note, C1 from 300 to 500 ms on the run's time.
    const RollGeometry& g = roll_.geometry();
    const RollRect r = g.NoteRect(300, 200, NoteNameToNumber("C1"));
    const auto note = roll_.noteAt(QPoint(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2)));
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(note->first, 1u);
    EXPECT_EQ(note->second, 2);
    const QString drum = roll_.toolTipText(note->second, note->first);
    EXPECT_TRUE(drum.startsWith("Voice 2\nPosition 2")) << drum.toStdString();
    EXPECT_TRUE(drum.contains("\nDrum Bass Drum 1")) << drum.toStdString();
    EXPECT_FALSE(roll_.toolTipText(2, 0).contains("Drum")) << roll_.toolTipText(2, 0).toStdString();
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

class DuplicateVoiceTest : public testing::FormFixture {};

TEST_F(DuplicateVoiceTest, TheCopyKeepsTablesAndSourceOnTheNextFreeChannel) {
    ui().BtnAddVoice->click();  // voice 2, channel 2
    ui().MemoDef->setPlainText(QStringLiteral("0=C2\n1=D2"));
    ui().SpinVoiceChannel->setValue(3);
    ui().ComboVoiceSource->setCurrentText(QStringLiteral("shuffle:7"));
    ui().BtnDuplicateVoice->click();
    sonorix::Setup setup = form_->ReadSetup();
    ASSERT_EQ(setup.voices.size(), 3u);
    EXPECT_EQ(ui().ComboVoice->currentIndex(), 2);
    const VoiceSetup& copy = setup.voices[2];
    EXPECT_EQ(copy.tables, setup.voices[1].tables);
    EXPECT_EQ(copy.tables[mkNote], (std::vector<std::string>{"0=C2", "1=D2"}));
    EXPECT_EQ(copy.source, "shuffle:7");
    EXPECT_EQ(copy.channel, 2);  // 1 and 3 are taken
    EXPECT_EQ(ui().ComboVoiceSource->currentText(), "shuffle:7");

    // Each voice shows its own source.
    ui().ComboVoice->setCurrentIndex(0);
    EXPECT_EQ(ui().ComboVoiceSource->currentText(), "");
    ui().ComboVoice->setCurrentIndex(1);
    EXPECT_EQ(ui().ComboVoiceSource->currentText(), "shuffle:7");

    // The percussion channel comes last.
    for (int k = 3; k < 9; ++k) ui().BtnAddVoice->click();
    setup = form_->ReadSetup();
    ASSERT_EQ(setup.voices.size(), 9u);
    ui().BtnDuplicateVoice->click();
    setup = form_->ReadSetup();
    EXPECT_EQ(setup.voices.back().channel, 11) << setup.voices.back().channel;
}

}  // namespace
}  // namespace sonorix
