// SPDX-License-Identifier: GPL-3.0-or-later
// Speed, tempo, meter and note values in the window.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QStatusBar>

#include "app/piano_roll.h"
#include "form_fixture.h"
#include "score/setup.h"
#include "smf/midi_file.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

// Drives speed, tempo, meter and note values through the window's fields and checks what comes
// out: waits between notes, the setup read back, the position readout and an exported MIDI file.
// Playback tests load digits, set the fields, trigger Play and let it settle, then compare the
// waits recorded by the fake waiter. Dialog answers are queued before the command that asks for
// them. The readout tests rebuild the roll after changing fields, before reading positions from
// it.
class MusicalTimeFormTest : public testing::FormFixture {
protected:
    // Steps from the position shown, as the roll's arrow key does.
    void step(int times) {
        form_->pianoRoll()->setFocus();
        for (int i = 0; i < times; ++i) QTest::keyClick(form_->pianoRoll(), Qt::Key_Right);
        settle();
    }
};

TEST_F(MusicalTimeFormTest, StartsAt100WithoutTempoAndNamesItsFields) {
    EXPECT_EQ(ui().SpinSpeed->value(), 100.0);
    EXPECT_EQ(ui().EditTempo->text(), "");
    EXPECT_EQ(ui().EditMeter->text(), "");
    EXPECT_EQ(ui().ComboDurationUnit->currentIndex(), 0);
    // The first entry spells out the pair type; the braced ones after it take the same type.
    for (const auto& [widget, name] : {std::pair<QWidget*, QString>{ui().SpinSpeed, "Speed"},
                                       {ui().EditTempo, "Tempo"}, {ui().EditMeter, "Meter"}})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), name);
    EXPECT_EQ(form_->ReadSetup().time, MusicalTime{});
}

TEST_F(MusicalTimeFormTest, Speed200PlaysTwiceAsFastAndAChangeIsHeardFromTheNextNote) {
    loadText("3141");
    ui().EditNoteTo->setText("4");
    ui().SpinSpeed->setValue(200);
    ui().AcPlay->trigger();
    settle();
    // A note lasts 250 ms at 100 %, so 200 % gives 250 / 2 = 125 ms.
    EXPECT_EQ(env_.waiter.waits, (std::vector<std::int64_t>{125, 125, 125, 125}));

    // Drops the first run's waits, so that the next comparison sees the second run alone.
    env_.waiter.waits.clear();
    ui().SpinSpeed->setValue(100);
    // The callback runs when the first wait has already been asked for, so that note keeps its 250
    // ms; the three after it are timed at 50 %, 250 / 0.5 = 500 ms.
    env_.waiter.onWait = [&](std::int64_t) { ui().SpinSpeed->setValue(50); };
    ui().AcPlay->trigger();
    settle();
    EXPECT_EQ(env_.waiter.waits, (std::vector<std::int64_t>{250, 500, 500, 500}));
}

TEST_F(MusicalTimeFormTest, NoteValuesAreTimedByTheTempo) {
    loadText("31");
    ui().EditNoteTo->setText("2");
    // Index 1 switches the duration field from milliseconds to note values, which lets it read
    // 1/8.
    ui().ComboDurationUnit->setCurrentIndex(1);
    ui().EditDuration->setText("1/8");
    ui().EditTempo->setText("90");
    ui().AcPlay->trigger();
    settle();
    // A quarter at 90 lasts 60000 / 90 = 666.7 ms, so an eighth lasts 333.3 ms, waited as 333.
    EXPECT_EQ(env_.waiter.waits, (std::vector<std::int64_t>{333, 333}));
    const sonorix::Setup setup = form_->ReadSetup();
    EXPECT_TRUE(setup.voices[0].noteValues);
    EXPECT_EQ(setup.voices[0].durationNote, "1/8");
    EXPECT_EQ(setup.time.tempo, 90.0);
}

TEST_F(MusicalTimeFormTest, ASetupShownKeepsItsTimeAndUnit) {
    sonorix::Setup s = StartupSetup();
    s.time.speed = 137.5;
    s.time.tempo = 90;
    s.time.meter = Meter{3, 4};
    s.voices[0].noteValues = true;
    s.voices[0].durationNote = "3/8";
    // The values differ from the startup ones, so a field that ApplySetup skipped would show up
    // both in the widgets and in the setup read back.
    form_->ApplySetup(s);
    EXPECT_EQ(ui().SpinSpeed->value(), 137.5);
    EXPECT_EQ(ui().EditTempo->text(), "90");
    EXPECT_EQ(ui().EditMeter->text(), "3/4");
    EXPECT_EQ(ui().EditDuration->text(), "3/8");
    const sonorix::Setup read = form_->ReadSetup();
    EXPECT_EQ(read.time, s.time);
    EXPECT_EQ(read.voices[0].noteValues, true);
    EXPECT_EQ(read.voices[0].durationNote, "3/8");
}

TEST_F(MusicalTimeFormTest, FitToLengthSetsTheSpeedOrSaysWhyNot) {
    loadText("31415926");
    ui().EditNoteTo->setText("8");  // 8 notes of 250 ms: 2 s
    dialogs_.textAnswers = {"1"};
    ui().AcFitLength->trigger();
    // 2 s squeezed into 1 s needs twice the speed.
    EXPECT_EQ(ui().SpinSpeed->value(), 200.0);
    EXPECT_EQ(form_->statusBar()->currentMessage(), "Speed 200 %: the range lasts 0:01.000");
    dialogs_.textAnswers = {"0:30"};
    ui().AcFitLength->trigger();
    // 30 s would need 2 / 30, about 6.7 %, which is below the 25 % limit, so the earlier speed
    // stays.
    EXPECT_EQ(ui().SpinSpeed->value(), 200.0);
    // A count of one also proves that the successful fit before it raised no message box.
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_EQ(dialogs_.messages.back(), "No speed from 25 % to 400 % makes the range last 0:30.000.");
    dialogs_.textAnswers = {"soon"};
    ui().AcFitLength->trigger();
    EXPECT_EQ(dialogs_.messages.back(), "'soon' is no length: type minutes and seconds (1:30) or seconds (90).");
}

TEST_F(MusicalTimeFormTest, WithATempoTheReadoutSaysTheBarAndBeat) {
    loadText("31415926");
    ui().EditNoteTo->setText("8");
    form_->show();
    auto* readout = form_->findChild<QLabel*>("LabelPosition");
    form_->RebuildRoll();
    step(3);
    // Position 3 starts after two notes of 250 ms, at 0:00.500.
    EXPECT_EQ(readout->text(), "Position 3 of 8 \u00B7 0:00.500 of 0:02.000");
    // A quarter of 500 ms at 120: in 3/4 the fourth quarter starts bar 2.
    ui().EditTempo->setText("120");
    ui().EditMeter->setText("3/4");
    form_->RebuildRoll();
    // 500 ms is one whole quarter at 120, so the position falls on beat 2.
    EXPECT_EQ(readout->text(), "Position 3 of 8 \u00B7 0:00.500 of 0:02.000 \u00B7 bar 1 \u00B7 beat 2");
    step(4);
    // Position 7 starts at 6 x 250 = 1500 ms, three quarters in, which fills bar 1 of 3/4.
    EXPECT_EQ(readout->text(), "Position 7 of 8 \u00B7 0:01.500 of 0:02.000 \u00B7 bar 2 \u00B7 beat 1");
}

// The window's Export MIDI as heard: eighths at 90 in 3/4, tick for tick
// on the grid, at 150 % in the tempo written.
TEST_F(MusicalTimeFormTest, ExportMidiAsHeardWritesTheGridTheTempoAndTheMeter) {
    loadText("314159265358979");
    ui().EditNoteTo->setText("15");
    ui().ComboDurationUnit->setCurrentIndex(1);
    ui().EditDuration->setText("1/8");
    ui().EditTempo->setText("90");
    ui().EditMeter->setText("3/4");
    ui().SpinSpeed->setValue(150);
    test::TempFolder folder;
    const std::filesystem::path file = folder / "grid.mid";
    dialogs_.fileAnswers << QString::fromStdString(file.string());
    ui().AcExportMidiHeard->trigger();
    TMidiFile midi;
    midi.LoadFromFile(file);
    EXPECT_EQ(midi.TicksPerQuarterNote(), 480);
    // 90 at 150 % is 135. The file stores whole microseconds per quarter, 444444 here, so the
    // tempo read back is slightly off.
    EXPECT_NEAR(midi.Tempo(), 135.0, 0.01);
    std::vector<std::uint64_t> ticks;
    std::vector<std::uint8_t> signature;
    midi.ForEachEvent([&](const MidiFileEvent& e) {
        // The mask drops the channel, so a note-on counts whichever channel it uses.
        if ((e.status & 0xF0) == 0x90) ticks.push_back(e.tick);
        if (e.status == 0xFF && e.metaType == 0x58) signature.assign(e.payload.begin(), e.payload.end());
    });
    ASSERT_EQ(ticks.size(), 15u);
    // An eighth is half of 480 ticks. The speed goes into the tempo and leaves the ticks alone, so
    // they fall exactly on the grid.
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i], 240 * i);
    // The denominator is stored as a power of two: 3 and 2 mean 3/4.
    EXPECT_EQ(signature, (std::vector<std::uint8_t>{3, 2, 24, 8}));
}

}  // namespace
}  // namespace sonorix
