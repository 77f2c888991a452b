// SPDX-License-Identifier: GPL-3.0-or-later
// The --events listing beside a plain formatting of the same events, field
// by field through a string stream: the listing's block writer must give
// the very bytes, whatever the rows hold.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "cli/headless.h"
#include "data/data_text.h"
#include "numbers/numbers_file.h"
#include "ondemand/synth_engine.h"
#include "score/note_event.h"
#include "score/setup.h"
#include "score/voices.h"
#include "temp_folder.h"

namespace sonorix::cli {
namespace {

namespace fs = std::filesystem;

// `values` and `labels` as a numbers file gives them, else null.
std::string Reference(VoiceScores& voices, const std::vector<double>* values, const RowLabels* labels) {
    std::ostringstream out;
    if (voices.Several()) out << "voice\t";
    out << "position\tsymbol\t";
    if (values) out << "value\t";
    if (labels) out << "label\t";
    out << "note\tinstrument\tduration_ms\tvolume\tstart_ms\n";
    VoiceMerge merge(voices);
    VoiceEvent v;
    while (merge.Next(v)) {
        const NoteEvent& e = v.event;
        if (voices.Several()) out << v.voice + 1 << '\t';
        out << e.position << '\t' << SymbolCell(e.symbol) << '\t';
        if (values) out << RowNumberText(*values, e.position) << '\t';
        if (labels) out << labels->At(e.position) << '\t';
        out << e.noteText << '\t';
        if (e.HasNote())
            out << e.instrument << '\t' << e.duration << '\t' << e.volume;
        else
            out << "\t\t";
        out << '\t' << v.startMs << '\n';
    }
    return out.str();
}

// Every byte but the zero that ends a text, CR and LF among them, then
// digits enough for several blocks of output.
std::string Bytes() {
    std::string text;
    for (int b = 1; b < 256; ++b) text += static_cast<char>(b);
    for (int k = 0; k < 40000; ++k) text += static_cast<char>('0' + k * 7 % 10);
    return text;
}

// Three voices: one with negative durations, volumes and no instrument,
// one whose note text for one byte is longer than a block, one entering
// late with offsets before the data.
Setup ThreeVoices(std::int32_t last) {
    Setup s = StartupSetup();
    VoiceSetup& first = s.voices[0];
    first.range.noteTo = last;
    first.tables[mkNote].push_back("\u00e9=E5");
    first.tables[mkNote].push_back("a=zz");
    first.tables[mkDuration] = {"1=-100", "2=0", "3=40"};
    first.tables[mkVolume] = {"4=-3", "5=300"};
    first.useDurationTable = first.useVolumeTable = true;
    first.instrumentConstant = -1;
    VoiceSetup second = AddedVoice(1);
    second.range.noteTo = last;
    second.tables[mkNote] = {"\u00fe=" + std::string(300000, 'n'), "8=C4"};
    second.range.durationFrom = 5;
    VoiceSetup third = AddedVoice(2);
    third.range = {200, last, 3, 0, -7};
    third.delayMs = 777;
    s.voices.push_back(second);
    s.voices.push_back(third);
    return s;
}

TEST(EventsListing, GivesWhatAPlainFormattingGives) {
    test::TempFolder folder;
    SynthEngine engine;
    const std::string bytes = Bytes();
    const fs::path data = folder / "bytes.dat";
    std::ofstream(data, std::ios::binary) << bytes;
    std::string text;
    ASSERT_TRUE(LoadDataText(data, text));
    const auto last = static_cast<std::int32_t>(text.size());

    const struct {
        const char* name;
        sonorix::Setup setup;
    } cases[] = {
        {"one voice", [&] {
             sonorix::Setup s = ThreeVoices(last);
             s.voices.resize(1);
             return s;
         }()},
        {"three voices", ThreeVoices(last)},
    };
    for (const auto& c : cases) {
        const fs::path settings = folder / "s.314";
        SaveSetup(settings, c.setup);
        VoiceScores voices(text, LoadSetup(settings));
        Options o;
        o.mode = Mode::Events;
        o.data = data;
        o.settings = settings;
        o.quiet = true;
        std::ostringstream out, err;
        ASSERT_EQ(RunHeadless(engine, o, out, err, false), kExitOk) << c.name << ": " << err.str();
        const std::string expected = Reference(voices, nullptr, nullptr);
        ASSERT_GT(expected.size(), std::size_t{1} << 19) << c.name;  // more than a block or two
        EXPECT_TRUE(out.str() == expected) << c.name;
    }
}

TEST(EventsListing, NumbersWithEmptyCellsNegativesAndLabelsGiveWhatAPlainFormattingGives) {
    test::TempFolder folder;
    SynthEngine engine;
    const struct {
        const char* name;
        std::string csv;
    } cases[] = {
        {"labels", "day,temp\n\"Mon, 1\",-2.5\nTue,\nWed,n/a\n,-0.001\nFri,100000\nSat,1e-7\nSun,-1e20\n"},
        {"no labels", "temp\n-3\n\n4.25\nNA\n-0\n"},
    };
    for (const auto& c : cases) {
        const fs::path csv = folder / "n.csv";
        std::ofstream(csv, std::ios::binary) << c.csv;
        const LoadedNumbers loaded = LoadNumbers(csv, NumberRules{});
        sonorix::Setup setup = StartupSetup();
        setup.voices[0].range.noteTo = static_cast<std::int32_t>(loaded.text.size());
        setup.sharedRows = true;
        VoiceScores voices(SharedData{loaded.text, true, loaded.values}, setup);
        Options o;
        o.mode = Mode::Events;
        o.numbers = csv;
        o.quiet = true;
        std::ostringstream out, err;
        ASSERT_EQ(RunHeadless(engine, o, out, err, false), kExitOk) << c.name << ": " << err.str();
        EXPECT_EQ(out.str(), Reference(voices, loaded.values.get(), loaded.labels.get())) << c.name;
    }
}

}  // namespace
}  // namespace sonorix::cli
