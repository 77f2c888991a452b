// SPDX-License-Identifier: GPL-3.0-or-later
// Export MIDI as heard at a speed, and on the grid of a tempo.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "score/setup.h"
#include "score/timeline.h"
#include "score/voices.h"
#include "smf/export.h"
#include "smf/midi_file.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

// Exports voice scores as standard MIDI files, reads them back and checks where the notes landed.
// ExportHeard makes the round trip through a temporary folder and boils the file down to a Heard,
// which the first three tests compare with ticks worked out by hand or taken from the voices'
// timelines. Those tests cover a setup without a tempo, where ticks count milliseconds, and setups
// with one, where ticks count a grid of 480 to the quarter. The last test goes past the helper and
// compares the raw events of two ExportVoices files.
struct Heard {
    int division = 0;
    double tempo = 0;
    std::vector<std::uint8_t> timeSignature;
    std::vector<std::vector<std::uint64_t>> onTicks;  // by track
};

Heard ExportHeard(const std::string& data, const sonorix::Setup& setup) {
    VoiceScores voices(data, setup);
    test::TempFolder folder;
    ExportVoicesHeard(voices).SaveToFile(folder / "heard.mid");
    TMidiFile file;
    file.LoadFromFile(folder / "heard.mid");
    Heard out;
    out.division = file.TicksPerQuarterNote();
    out.tempo = file.Tempo();
    // Sized before the events are read, because the callback below indexes by track number; a
    // track without notes keeps an empty list.
    out.onTicks.resize(static_cast<std::size_t>(file.TrackCount()));
    file.ForEachEvent([&](const MidiFileEvent& ev) {
        // The mask drops the channel, so a note-on counts on any of the sixteen channels.
        if ((ev.status & 0xF0) == 0x90) out.onTicks[ev.track].push_back(ev.tick);
        // 0xFF with type 0x58 is the time signature meta event. The list stays empty when the file
        // has none, which the first test relies on.
        if (ev.status == 0xFF && ev.metaType == 0x58) out.timeSignature.assign(ev.payload.begin(), ev.payload.end());
    });
    return out;
}

// Makes the same n digits on each call, starting 0742964. The remainder by 10 adds one character a
// round, so the length is exactly n, and the i / 3 term shifts the plain sevens pattern.
std::string Digits(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; text.size() < n; ++i) text += std::to_string((i * 7 + i / 3) % 10);
    return text;
}

// The voices differ in length, durations and delay, so a mix-up of tracks or a lost delay shows in
// the ticks.
sonorix::Setup TwoVoices() {
    sonorix::Setup setup = StartupSetup();
    setup.voices[0].useDurationTable = true;
    setup.voices[0].range.noteTo = 300;
    VoiceSetup bass = AddedVoice(1);
    bass.delayMs = 1000;
    bass.durationConstant = 600;
    bass.range.noteTo = 100;
    setup.voices.push_back(bass);
    return setup;
}

// Without a tempo a tick is a heard ms, at any speed; with one, the ticks
// stay and the written tempo carries the speed.
TEST(MusicalExport, EveryNoteStartsWhereTheSpeedPutsIt) {
    const std::string data = Digits(300);
    for (const double speed : {25.0, 50.0, 100.0, 137.0, 200.0, 400.0}) {
        sonorix::Setup setup = TwoVoices();
        setup.time.speed = speed;
        const Heard heard = ExportHeard(data, setup);
        // At 120 BPM a quarter lasts 500 ms, so 500 ticks to the quarter make one tick one
        // millisecond.
        EXPECT_EQ(heard.division, 500);
        EXPECT_NEAR(heard.tempo, 120.0, 1e-6);
        EXPECT_TRUE(heard.timeSignature.empty());
        VoiceScores voices(data, setup);
        const std::vector<Timeline> timelines = *VoiceTimelines(voices);
        // Two voices give three tracks: voice k is found in track k + 1.
        ASSERT_EQ(heard.onTicks.size(), 3u);
        for (std::size_t k = 0; k < voices.Count(); ++k) {
            std::vector<std::uint64_t> expected;
            // Last() is included. Positions that resolve to no note are left out, as they have no
            // note-on to match.
            for (std::int64_t p = voices.ScoreOf(k).First(); p <= voices.ScoreOf(k).Last(); ++p)
                if (voices.ScoreOf(k).Resolve(p).HasNote())
                    expected.push_back(static_cast<std::uint64_t>(voices.DelayOf(k) + timelines[k].StartMs(p)));
            EXPECT_EQ(heard.onTicks[k + 1], expected) << speed;
        }

        setup.time.tempo = 120.0;
        const Heard grid = ExportHeard(data, setup);
        EXPECT_EQ(grid.division, 480);
        // Speed 25 writes 30 BPM and speed 400 writes 480. The tolerance is there because MIDI
        // stores a tempo as whole microseconds per quarter.
        EXPECT_NEAR(grid.tempo, 120.0 * speed / 100.0, 0.01) << speed;
        if (speed == 100.0) {
            // At 120 BPM a quarter is 500 ms: 480 ticks for every 500 ms.
            ASSERT_EQ(grid.onTicks[2].size(), heard.onTicks[2].size());
            // The bass's delay of 1000 ms, for example, becomes tick 960.
            for (std::size_t i = 0; i < grid.onTicks[2].size(); ++i)
                EXPECT_EQ(grid.onTicks[2][i], std::llround(static_cast<double>(heard.onTicks[2][i]) * 0.96));
        }
        // Filled in the first pass and compared in the later ones, so 25.0 has to stay first in
        // the list of speeds.
        static std::vector<std::vector<std::uint64_t>> atNormal;
        if (speed == 25.0) atNormal = grid.onTicks;
        EXPECT_EQ(grid.onTicks, atNormal) << speed;  // the notes keep their ticks
    }
}

// Eighth notes at 90 in 3/4: every note on the eighth-note grid, tick for tick.
TEST(MusicalExport, NoteValuesSitOnTheirGridWithTheTempoAndTimeSignature) {
    struct Case {
        const char* value;
        double tempo;
        const char* meter;
        // Ticks between notes, from 480 to the quarter and so 1920 to the whole note: 1920 / 8 =
        // 240, 1920 / 12 = 160.
        std::uint64_t step;
        // The event's four bytes: the numerator, the denominator as a power of two (3 for 8), MIDI
        // clocks per click and 32nds per quarter.
        std::vector<std::uint8_t> signature;
    };
    for (const Case& c : {Case{"1/8", 90.0, "3/4", 240, {3, 2, 24, 8}}, Case{"1/16", 97.0, "4/4", 120, {4, 2, 24, 8}},
                          Case{"1/12", 133.0, "6/8", 160, {6, 3, 24, 8}}}) {
        sonorix::Setup setup = StartupSetup();
        setup.time.tempo = c.tempo;
        setup.time.meter = ReadMeter(c.meter);
        setup.voices[0].noteValues = true;
        setup.voices[0].durationNote = c.value;
        setup.voices[0].range.noteTo = 1000;
        const Heard heard = ExportHeard(Digits(1000), setup);
        EXPECT_EQ(heard.division, 480);
        EXPECT_NEAR(heard.tempo, c.tempo, 0.01);
        EXPECT_EQ(heard.timeSignature, c.signature) << c.meter;
        ASSERT_EQ(heard.onTicks.size(), 1u);
        ASSERT_EQ(heard.onTicks[0].size(), 1000u);
        // A sixteenth at 97 BPM lasts about 154.64 ms, so starts rounded to whole milliseconds
        // would leave the grid within these 1000 notes.
        for (std::size_t i = 0; i < heard.onTicks[0].size(); ++i) ASSERT_EQ(heard.onTicks[0][i], i * c.step) << c.value;
    }
}

// Ms durations at a tempo: each note on the tick nearest its start in ms,
// a year of 164 ms rows no further off at its end than at its start.
TEST(MusicalExport, MsDurationsAtATempoKeepToTheirStarts) {
    sonorix::Setup setup = StartupSetup();
    setup.time.tempo = 120.0;
    setup.time.speed = 137.0;  // in the written tempo only
    setup.voices[0].durationConstant = 164;
    setup.voices[0].delayMs = 1001;
    setup.voices[0].range.noteTo = 365;
    const Heard heard = ExportHeard(Digits(365), setup);
    ASSERT_EQ(heard.onTicks.size(), 1u);
    ASSERT_EQ(heard.onTicks[0].size(), 365u);
    // The first notes fall at 960.96 and 1118.4, so on ticks 961 and 1118. A row is 157.44 ticks;
    // adding up a rounded 157 would be some 160 ticks early by the last note.
    for (std::size_t i = 0; i < 365; ++i)
        ASSERT_EQ(heard.onTicks[0][i], std::llround((1001.0 + 164.0 * static_cast<double>(i)) * 0.96)) << i;
}

TEST(MusicalExport, TheFixedTimingIsTheSameAtAnySpeedAndTempo) {
    const std::string data = Digits(300);
    const sonorix::Setup plain = TwoVoices();
    VoiceScores normal(data, plain);
    test::TempFolder folder;
    ExportVoices(normal).SaveToFile(folder / "plain.mid");
    sonorix::Setup fast = plain;
    fast.time.speed = 250.0;
    fast.time.tempo = 90.0;
    fast.time.meter = Meter{3, 4};
    fast.voices[0].noteValues = true;
    VoiceScores quick(data, fast);
    ExportVoices(quick).SaveToFile(folder / "fast.mid");
    TMidiFile a, b;
    a.LoadFromFile(folder / "plain.mid");
    b.LoadFromFile(folder / "fast.mid");
    std::vector<std::pair<std::uint64_t, std::uint8_t>> ea, eb;
    // Tick and status are compared, not the data bytes, so an extra or moved event fails the test
    // but a different pitch would not.
    a.ForEachEvent([&](const MidiFileEvent& ev) { ea.emplace_back(ev.tick, ev.status); });
    b.ForEachEvent([&](const MidiFileEvent& ev) { eb.emplace_back(ev.tick, ev.status); });
    EXPECT_EQ(ea, eb);
    // Equal ticks mean equal places in the music only if both files divide the quarter alike.
    EXPECT_EQ(a.TicksPerQuarterNote(), b.TicksPerQuarterNote());
}

}  // namespace
}  // namespace sonorix
