// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/headless.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <limits>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/atomic_file.h"
#include "smf/midi_file.h"
#include "common/termination.h"
#include "ondemand/synth_engine.h"
#include "score/setup.h"
#include "score/sources.h"
#include "owner_file_rights.h"
#include "headless_fixture.h"
#include "temp_folder.h"

#ifdef SONORIX_VIDEO
#include "video/render_video.h"
#endif

namespace sonorix::cli {
namespace {

namespace fs = std::filesystem;

class HeadlessTest : public HeadlessFixture {
protected:
    Options Events(const fs::path& data) {
        Options o;
        o.mode = Mode::Events;
        o.data = data;
        return o;
    }
    std::string Read(const fs::path& p) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(p, bytes));
        return bytes;
    }
};

TEST_F(HeadlessTest, EventsListEveryPositionAsTheVisualisationShowsIt) {
    Options o = Events(Write("d.txt", "3.1\tx"));
    o.to = 4;
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    EXPECT_EQ(out_.str(),
              "position\tsymbol\tnote\tinstrument\tduration_ms\tvolume\tstart_ms\n"
              "1\t3\tF4\t0\t250\t127\t0\n"
              "2\t.\t\t\t\t\t250\n"
              "3\t1\tD4\t0\t250\t127\t250\n"
              "4\t{9}\t\t\t\t\t500\n");
    EXPECT_EQ(err_.str(), "");
}

TEST_F(HeadlessTest, SettingsAreReadAndTheRangeOverridesThem) {
    sonorix::Setup s = StartupSetup();
    s.voices[0].useDurationTable = true;
    s.voices[0].useInstrumentTable = true;
    s.voices[0].range = {1, 2, 1, 1, 1};
    SaveSetup(folder_ / "s.314", s);
    Options o = Events(Write("d.txt", "0123"));
    o.settings = folder_ / "s.314";
    o.from = 2;
    o.to = 3;
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    EXPECT_EQ(out_.str(),
              "position\tsymbol\tnote\tinstrument\tduration_ms\tvolume\tstart_ms\n"
              "2\t1\tD4\t0\t150\t127\t0\n"
              "3\t2\tE4\t14\t200\t127\t150\n");
}

TEST_F(HeadlessTest, ExportWritesTheFileAndPrintsNothing) {
    Options o;
    o.mode = Mode::Export;
    o.data = Write("d.txt", "0123");
    o.output = folder_ / "out.mid";
    for (const Timing timing : {Timing::Fixed, Timing::Heard}) {
        o.timing = timing;
        ASSERT_EQ(Run(o), kExitOk) << err_.str();
        EXPECT_EQ(err_.str(), "");
        EXPECT_EQ(out_.str(), "");
        EXPECT_EQ(Read(o.output).substr(12, 2), std::string(timing == Timing::Fixed ? "\x00\x78" : "\x01\xF4", 2));
    }
}

TEST_F(HeadlessTest, FailuresSayWhatAndWhyAndLeaveTheOldFile) {
    const fs::path data = Write("d.txt", std::string(20000, '1'));
    const fs::path existing = Write("old.mid", "old bytes");
    struct Case {
        const char* name;
        Options options;
        std::string error;
    };
    Options missingData = Events(folder_ / "nope.txt");
    Options folderAsData = Events(folder_.path());
    Options missingSettings = Events(data);
    missingSettings.settings = folder_ / "nope.314";
    Options pipeAsSettings = Events(data);
    pipeAsSettings.settings = folder_ / "pipe.314";
    EXPECT_EQ(::mkfifo(pipeAsSettings.settings->c_str(), 0600), 0);
    Options full;
    full.mode = Mode::Export;
    full.data = data;
    full.to = 20000;
    full.output = existing;
    Options noFolder = full;
    noFolder.to = 3;
    noFolder.output = folder_ / "missing" / "out.mid";
    const auto quoted = [](const fs::path& p) { return "\"" + p.string() + "\""; };
    const Case cases[] = {
        {"MissingData", missingData,
         "sonorix: cannot read data file " + quoted(folder_ / "nope.txt") + ": No such file or directory\n"},
        {"FolderAsData", folderAsData, "sonorix: cannot read data file " + quoted(folder_.path()) + ": Is a directory\n"},
        {"MissingSettings", missingSettings,
         "sonorix: cannot read settings file " + quoted(folder_ / "nope.314") + ": No such file or directory\n"},
        {"PipeAsSettings", pipeAsSettings,
         "sonorix: Cannot load the settings file " + quoted(folder_ / "pipe.314") + ": not a regular file\n"},
        {"BufferFull", full, "sonorix: Out of buffer (102400)!\n"},
        {"MissingFolder", noFolder,
         "sonorix: cannot write " + quoted(folder_ / "missing" / "out.mid") + ": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.options), kExitFailure) << c.name;
        EXPECT_EQ(err_.str(), c.error) << c.name;
    }
    EXPECT_EQ(Read(existing), "old bytes");
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(HeadlessTest, AudioExportRendersWithTheChosenSoundFont) {
    const fs::path badFont = Write("bad.sf2", "not a SoundFont");
    const fs::path existing = Write("old.ogg", "old bytes");
    Options o;
    o.mode = Mode::Export;
    o.audio = true;
    o.data = Write("d.txt", "0123");
    o.to = 4;
    o.output = folder_ / "out.flac";
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    EXPECT_THAT(err_.str(), ::testing::StartsWith("sonorix: Exported 0:02 to out.flac \u00b7 \u2212"));
    EXPECT_THAT(err_.str(), ::testing::EndsWith(" dBFS\n"));
    EXPECT_EQ(Read(o.output).substr(0, 4), "fLaC");

    const std::string quoted = "\"" + folder_.path().string();
    struct Case {
        const char* name;
        fs::path output;
        std::optional<fs::path> soundFont;
        std::string error;
    };
    const Case cases[] = {
        {"BadSoundFont", existing, badFont,
         "sonorix: " + quoted + "/bad.sf2\" is not a SoundFont: SoundFonts are .sf2 or .sf3 files\n"},
        {"MissingSoundFont", existing, folder_ / "none.sf2",
         "sonorix: Cannot open the SoundFont " + quoted + "/none.sf2\": No such file or directory\n"},
        {"MissingFolder", folder_ / "missing" / "out.wav", std::nullopt,
         "sonorix: Cannot write " + quoted + "/missing/out.wav\": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        o.output = c.output;
        o.soundFont = c.soundFont;
        EXPECT_EQ(Run(o), kExitFailure) << c.name;
        EXPECT_EQ(err_.str(), c.error) << c.name;
    }
    EXPECT_EQ(Read(existing), "old bytes");
}

// Weeks of notes cannot fit: refused before the render starts, with both
// figures, and nothing written. (--force past it: scripts/full_disk_check.sh.)
TEST_F(HeadlessTest, AnAudioFileThatMayNotFitIsRefusedWithBothFigures) {
    sonorix::Setup s = StartupSetup();
    s.voices[0].durationConstant = 2000000000;
    SaveSetup(folder_ / "weeks.314", s);
    Options o;
    o.mode = Mode::Export;
    o.audio = true;
    o.data = Write("d.txt", std::string(1000, '1'));
    o.settings = folder_ / "weeks.314";
    o.to = 1000;
    o.output = folder_ / "weeks.wav";
    EXPECT_EQ(Run(o), kExitFailure);
    EXPECT_THAT(err_.str(), ::testing::MatchesRegex("sonorix: not enough space for \".*/weeks.wav\": about "
                                                    "[0-9.]+ [kMGTPE]B needed, [0-9.]+ ([kMGTPE]B|bytes) free "
                                                    "\\(--force renders it anyway\\)\n"));
    EXPECT_FALSE(fs::exists(o.output));
}

TEST_F(HeadlessTest, AReadOnlyOutputIsNotReplaced) {
    const fs::path existing = Write("kept.mid", "old bytes");
    fs::permissions(existing, fs::perms::owner_read);
    Options o;
    o.mode = Mode::Export;
    o.data = Write("d.txt", "0123");
    o.output = existing;
    test::OwnerFileRights rights;
    EXPECT_EQ(Run(o), kExitFailure);
    EXPECT_EQ(err_.str(), "sonorix: cannot write \"" + existing.string() + "\": Permission denied\n");
    EXPECT_EQ(Read(existing), "old bytes");
}

TEST_F(HeadlessTest, AWriteErrorOnTheOutputIsAFailure) {
    std::ostringstream closed;
    closed.setstate(std::ios::badbit);
    EXPECT_EQ(RunHeadless(engine_, Events(Write("d.txt", "1")), closed, err_, false), kExitFailure);
    EXPECT_THAT(err_.str(), ::testing::StartsWith("sonorix: cannot write the events: "));
}

TEST_F(HeadlessTest, NumbersPlayTheirBandsAndListTheirValues) {
    Options o;
    o.mode = Mode::Events;
    o.numbers = Write("temps.csv", "date,temp_c\n2024-01-01,-2.5\n2024-01-02,n/a\n2024-01-03,7.5\n2024-01-04,2.5\n");
    o.column = "temp_c";
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    EXPECT_EQ(out_.str(),
              "position\tsymbol\tvalue\tlabel\tnote\tinstrument\tduration_ms\tvolume\tstart_ms\n"
              "1\t0\t-2.5\t2024-01-01\tC4\t0\t250\t127\t0\n"
              "2\t \t\t2024-01-02\t\t\t\t\t250\n"
              "3\t9\t7.5\t2024-01-03\tE5\t0\t250\t127\t500\n"
              "4\t5\t2.5\t2024-01-04\tA4\t0\t250\t127\t750\n");

    // The settings file's rules, then the command line's over them.
    sonorix::Setup s = StartupSetup();
    NumberRules rules;
    rules.bands = 2;
    rules.column = "date";
    s.numbers = rules;
    SaveSetup(folder_ / "s.314", s);
    o.settings = folder_ / "s.314";
    o.min = 0;
    o.max = 5;
    o.to = 4;
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    EXPECT_THAT(out_.str(), ::testing::HasSubstr("\n1\t0\t-2.5\t2024-01-01\tC4\t"));
    EXPECT_THAT(out_.str(), ::testing::HasSubstr("\n3\t1\t7.5\t2024-01-03\tD4\t"));
    EXPECT_THAT(out_.str(), ::testing::HasSubstr("\n4\t1\t2.5\t2024-01-04\tD4\t"));
}

TEST_F(HeadlessTest, ColumnsPlayAsVoicesOnOneTimeAxisOverTheWholeSeries) {
    std::string csv = "date,temp,rain\n";
    for (int day = 1; day <= 600; ++day)
        csv += "d" + std::to_string(day) + "," + std::to_string(day % 10) + "," + (day % 3 == 0 ? "" : "5") + "\n";
    Options o;
    o.mode = Mode::Events;
    o.numbers = Write("days.csv", csv);
    o.column = "temp";
    o.moreColumns = {"rain"};
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    EXPECT_EQ(err_.str(), "");
    const std::string events = out_.str();
    EXPECT_THAT(events, ::testing::StartsWith("voice\tposition\tsymbol\tvalue\tlabel\tnote\t"));
    // Every row of both, not the first 500; a rain row without a number
    // rests and the next day starts on time.
    EXPECT_EQ(std::count(events.begin(), events.end(), '\n'), 1 + 2 * 600);
    EXPECT_THAT(events, ::testing::HasSubstr("\n1\t600\t"));
    EXPECT_THAT(events, ::testing::HasSubstr("\n2\t600\t"));
    // (A column of one value is all in the lowest band.)
    EXPECT_NE(events.find("\n1\t3\t3\t3\td3\tF4\t0\t250\t127\t500\n2\t3\t \t\td3\t\t\t\t\t500\n"
                          "1\t4\t4\t4\td4\tG4\t0\t250\t127\t750\n2\t4\t0\t5\td4\tC4\t0\t250\t127\t750\n"),
              std::string::npos);

    // A range asked past the end is told and clamped.
    o.to = 700;
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    EXPECT_EQ(err_.str(), "warning: voice 1: the data (600 rows) end before the range 1\u2013700; it plays to 600\n"
                          "warning: voice 2: the data (600 rows) end before the range 1\u2013700; it plays to 600\n");
}

TEST_F(HeadlessTest, AVoiceReadsAControlOrAFileBesideTheSettings) {
    sonorix::Setup s = StartupSetup();
    s.voices[0].range = {1, 8, 1, 1, 1};
    s.voices.push_back(s.voices[0]);
    s.voices[1].channel = 2;
    s.voices[1].source = "shuffle:7";
    s.voices.push_back(s.voices[0]);
    s.voices[2].channel = 3;
    s.voices[2].source = "file:e.txt";
    fs::create_directories(folder_ / "set");
    SaveSetup(folder_ / "set" / "s.314", s);
    Write("set/e.txt", "27182818");
    Options o = Events(Write("d.txt", "31415926"));
    o.settings = folder_ / "set" / "s.314";
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    const std::string first = out_.str();
    std::string symbols[3];
    std::istringstream rows(first);
    std::string line;
    std::getline(rows, line);
    while (std::getline(rows, line)) {
        const auto tab = line.find('\t');
        const auto symbol = line.find('\t', tab + 1) + 1;
        symbols[std::stoi(line.substr(0, tab)) - 1] += line.substr(symbol, line.find('\t', symbol) - symbol);
    }
    EXPECT_EQ(symbols[0], "31415926");
    EXPECT_EQ(symbols[1], ShuffledText("31415926\r\n", 1, 8, 7).substr(0, 8));
    EXPECT_EQ(symbols[2], "27182818");
    // The same control again, and in a MIDI file.
    ASSERT_EQ(Run(o), kExitOk);
    EXPECT_EQ(out_.str(), first);

    // A file that is not there silences its voice, and says so.
    Write("set/e.txt", "");
    fs::remove(folder_ / "set" / "e.txt");
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    EXPECT_THAT(err_.str(), ::testing::StartsWith("warning: voice 3: file:e.txt: No such file or directory; the voice is silent\n"));
    EXPECT_THAT(out_.str(), ::testing::Not(::testing::HasSubstr("\n3\t")));
}

TEST_F(HeadlessTest, NumbersThatCannotLoadSayWhy) {
    const fs::path text = Write("names.csv", "name,city\nann,paris\n");
    const fs::path temps = Write("temps.csv", "temp\n-1\n5\n");
    struct Case {
        const char* name;
        fs::path file;
        std::optional<std::string> column;
        bool log;
        std::string error;
    };
    const auto quoted = [](const fs::path& p) { return "\"" + p.string() + "\""; };
    const Case cases[] = {
        {"Missing", folder_ / "nope.csv", std::nullopt, false,
         "sonorix: cannot read numbers file " + quoted(folder_ / "nope.csv") + ": No such file or directory\n"},
        {"NoNumbers", text, std::nullopt, false,
         "sonorix: cannot load numbers from " + quoted(text) + ": none of its 2 columns holds numbers\n"},
        {"NoSuchColumn", temps, "rain", false,
         "sonorix: cannot load numbers from " + quoted(temps) + ": it has no column \"rain\"; its columns are temp\n"},
        {"LogOfNegatives", temps, std::nullopt, true,
         "sonorix: cannot load numbers from " + quoted(temps) +
             ": column temp: logarithmic bands need numbers above 0, but row 1 holds -1; type a minimum above 0 to "
             "put such rows in the lowest band\n"},
    };
    for (const Case& c : cases) {
        Options o;
        o.mode = Mode::Events;
        o.numbers = c.file;
        o.column = c.column;
        o.log = c.log;
        EXPECT_EQ(Run(o), kExitFailure) << c.name;
        EXPECT_EQ(err_.str(), c.error) << c.name;
        EXPECT_EQ(out_.str(), "") << c.name;
    }
}

}  // namespace
}  // namespace sonorix::cli

namespace sonorix::cli {
namespace {

// A melody of 100 ms notes and a bass of 250 ms entering after 50 ms.
sonorix::Setup TwoVoiceSetup() {
    sonorix::Setup s = StartupSetup();
    s.voices[0].durationConstant = 100;
    s.voices[0].range = {1, 3, 1, 1, 1};
    VoiceSetup bass = AddedVoice(1);
    bass.durationConstant = 250;
    bass.delayMs = 50;
    bass.range = {1, 2, 1, 1, 1};
    s.voices.push_back(bass);
    return s;
}

TEST_F(HeadlessTest, EventsOfSeveralVoicesSayTheirVoiceInTheOrderTheySound) {
    SaveSetup(folder_ / "two.314", TwoVoiceSetup());
    const std::string header = "voice\tposition\tsymbol\tnote\tinstrument\tduration_ms\tvolume\tstart_ms\n";
    struct Case {
        std::optional<int> voice;
        std::optional<std::int32_t> from;
        std::string rows;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt,
         "1\t1\t3\tF4\t0\t100\t127\t0\n"
         "2\t1\t3\tF4\t0\t250\t127\t50\n"
         "1\t2\t1\tD4\t0\t100\t127\t100\n"
         "1\t3\t4\tG4\t0\t100\t127\t200\n"
         "2\t2\t1\tD4\t0\t250\t127\t300\n"},
        // One voice alone keeps its place in time and its column.
        {2, std::nullopt,
         "2\t1\t3\tF4\t0\t250\t127\t50\n"
         "2\t2\t1\tD4\t0\t250\t127\t300\n"},
        // --from moves every voice's range.
        {std::nullopt, 3,
         "1\t3\t4\tG4\t0\t100\t127\t0\n"
         "2\t3\t4\tG4\t0\t250\t127\t50\n"},
    };
    for (const Case& c : cases) {
        Options o = Events(Write("d.txt", "314"));
        o.settings = folder_ / "two.314";
        o.voice = c.voice;
        o.from = c.from;
        if (c.from) o.to = 3;
        ASSERT_EQ(Run(o), kExitOk) << err_.str();
        EXPECT_EQ(out_.str(), header + c.rows);
    }
}

TEST_F(HeadlessTest, AVoiceTheSetupLacksIsAUsageError) {
    SaveSetup(folder_ / "two.314", TwoVoiceSetup());
    Options o = Events(Write("d.txt", "314"));
    o.settings = folder_ / "two.314";
    o.voice = 3;
    EXPECT_EQ(Run(o), kExitUsage);
    EXPECT_EQ(err_.str(), "sonorix: --voice 3: the setup has 2 voices\n");
    EXPECT_EQ(out_.str(), "");
    o.settings.reset();
    o.voice = 2;
    EXPECT_EQ(Run(o), kExitUsage);
    EXPECT_EQ(err_.str(), "sonorix: --voice 2: the setup has one voice\n");
    // A setup of one voice lists as it always has, --voice 1 or not.
    o.voice = 1;
    ASSERT_EQ(Run(o), kExitOk);
    EXPECT_EQ(out_.str().substr(0, 9), "position\t");
}

TEST_F(HeadlessTest, MutedVoicesAreLeftOutAndAllMutedIsAFailure) {
    sonorix::Setup s = TwoVoiceSetup();
    s.voices[0].mute = true;
    SaveSetup(folder_ / "muted.314", s);
    Options o = Events(Write("d.txt", "314"));
    o.settings = folder_ / "muted.314";
    ASSERT_EQ(Run(o), kExitOk);
    EXPECT_EQ(out_.str(), "voice\tposition\tsymbol\tnote\tinstrument\tduration_ms\tvolume\tstart_ms\n"
                          "2\t1\t3\tF4\t0\t250\t127\t50\n"
                          "2\t2\t1\tD4\t0\t250\t127\t300\n");
    s.voices[1].mute = true;
    SaveSetup(folder_ / "muted.314", s);
    EXPECT_EQ(Run(o), kExitFailure);
    EXPECT_THAT(err_.str(), ::testing::HasSubstr("muted"));
}

TEST_F(HeadlessTest, AClipOfSeveralVoicesHoldsTheNotesThatStartInIt) {
    SaveSetup(folder_ / "two.314", TwoVoiceSetup());
    Options o = Events(Write("d.txt", "314159"));
    o.settings = folder_ / "two.314";
    o.seconds = 0.2;
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    EXPECT_EQ(out_.str(), "voice\tposition\tsymbol\tnote\tinstrument\tduration_ms\tvolume\tstart_ms\n"
                          "1\t1\t3\tF4\t0\t100\t127\t0\n"
                          "2\t1\t3\tF4\t0\t250\t127\t50\n"
                          "1\t2\t1\tD4\t0\t100\t127\t100\n");
}

}  // namespace
}  // namespace sonorix::cli

namespace sonorix::cli {
namespace {

// Eight voices over the digits, voice k reading 2^(k-1) positions on
// channel k, so that what an output holds of each tells whether it is there.
constexpr int kEight = 8;
sonorix::Setup EightVoices() {
    sonorix::Setup s = StartupSetup();
    s.voices.clear();
    for (int k = 0; k < kEight; ++k) {
        VoiceSetup v = AddedVoice(std::size_t(k));
        v.durationConstant = 10;
        v.range = {1, 1 << k, 1, 1, 1};
        s.voices.push_back(v);
    }
    return s;
}

// The channels (1-based) of a MIDI file's note ons, and how many on each.
std::map<int, int> NotesByChannel(const fs::path& file) {
    TMidiFile midi;
    midi.LoadFromFile(file);
    std::map<int, int> notes;
    midi.ForEachEvent([&](const MidiFileEvent& e) {
        if ((e.status & 0xF0) == 0x90 && e.data[1] > 0) ++notes[(e.status & 0x0F) + 1];
    });
    return notes;
}

// The voice column of an event listing, and how many rows each has.
std::map<int, int> RowsByVoice(const std::string& listing) {
    std::map<int, int> rows;
    std::istringstream in(listing);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) ++rows[std::stoi(line.substr(0, line.find('\t')))];
    return rows;
}

TEST_F(HeadlessTest, EightVoicesOfAFileSoundInEveryOutput) {
    SaveSetup(folder_ / "eight.314", EightVoices());
    const fs::path data = Write("d.txt", std::string(1 << (kEight - 1), '7'));
    std::map<int, int> every;
    for (int k = 0; k < kEight; ++k) every[k + 1] = 1 << k;

    Options o = Events(data);
    o.settings = folder_ / "eight.314";
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    EXPECT_EQ(RowsByVoice(out_.str()), every) << "--events";

    // A clip as long as voice 1 lasts (10 ms): the first position of each.
    o.seconds = 0.01;
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    std::map<int, int> first;
    for (int k = 1; k <= kEight; ++k) first[k] = 1;
    EXPECT_EQ(RowsByVoice(out_.str()), first) << "a clip";
    o.seconds.reset();

    o.mode = Mode::Export;
    for (const Timing timing : {Timing::Fixed, Timing::Heard}) {
        o.timing = timing;
        o.output = folder_ / "eight.mid";
        ASSERT_EQ(Run(o), kExitOk) << err_.str();
        EXPECT_EQ(NotesByChannel(o.output), every) << (timing == Timing::Heard ? "heard" : "fixed");
    }
}

// A voice whose own source is longer than the shared data plays all of it
// in every output, not as far as the shared data goes.
TEST_F(HeadlessTest, AVoiceOfItsOwnSourceIsBoundedByItsOwnData) {
    sonorix::Setup s = StartupSetup();
    s.voices.push_back(AddedVoice(1));
    s.voices[1].source = "file:long.txt";
    SaveSetup(folder_ / "s.314", s);
    Write("long.txt", "0123456789012");
    Options o = Events(Write("d.txt", "0123"));
    o.settings = folder_ / "s.314";
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    EXPECT_EQ(RowsByVoice(out_.str()), (std::map<int, int>{{1, 6}, {2, 15}}));
    o.mode = Mode::Export;
    o.output = folder_ / "out.mid";
    for (const Timing timing : {Timing::Fixed, Timing::Heard}) {
        o.timing = timing;
        ASSERT_EQ(Run(o), kExitOk) << err_.str();
        EXPECT_EQ(NotesByChannel(o.output), (std::map<int, int>{{1, 4}, {2, 13}}));
    }
}

TEST_F(HeadlessTest, AFileThatSkipsAVoiceNumberSaysSoOnce) {
    Write("v.314", "[voice3]\r\nchannel=5\r\n[voice3.notes]\r\n0=C4\r\n");
    Options o = Events(Write("d.txt", "0"));
    o.settings = folder_ / "v.314";
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    EXPECT_EQ(err_.str(), "v.314: [voice3] is read as voice 2; there is no [voice2]\n");
    EXPECT_THAT(out_.str(), ::testing::StartsWith("voice\t"));  // read, as voice 2
}

TEST_F(HeadlessTest, VoiceOnesUnreadableKeysAreNamedAsEveryVoicesAre) {
    Write("v.314", "[pi]\r\nnote_to=abc\r\n[voice2]\r\nchannel=17\r\n");
    Options o = Events(Write("d.txt", "0"));
    o.settings = folder_ / "v.314";
    ASSERT_EQ(Run(o), kExitOk) << err_.str();
    EXPECT_EQ(err_.str(),
              "v.314 line 2: 'abc' is not a whole number; voice 1's note_to is 500\n"
              "v.314 line 4: 17 is outside 1 to 16; voice 2's channel is 2\n");
}

}  // namespace
}  // namespace sonorix::cli

namespace sonorix::cli {
namespace {

// `--data <(cmd)` names a pipe, /dev/fd/N: it has no size to know first,
// and is read to its end as standard input is; so is a device.
TEST_F(HeadlessTest, APipeByNameIsReadAsStandardInputIs) {
    const fs::path pipe = folder_ / "data.pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&pipe] { std::ofstream(pipe, std::ios::binary) << "31\r\n"; });
    Options o = Events(pipe);
    const int code = Run(o);
    // Frees the writer even where the program never opened the pipe.
    const int unblock = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    if (unblock >= 0) ::close(unblock);
    ASSERT_EQ(code, kExitOk) << err_.str();
    Options fromStdin = Events("-");
    std::istringstream in("31\r\n");
    std::ostringstream stdinOut, stdinErr;
    ASSERT_EQ(RunHeadless(engine_, fromStdin, stdinOut, stdinErr, false, &in), kExitOk) << stdinErr.str();
    EXPECT_EQ(out_.str(), stdinOut.str());
    EXPECT_THAT(out_.str(), ::testing::HasSubstr("\n1\t3\tF4\t"));
    // A device, read to its end as well: /dev/null holds no symbol.
    EXPECT_EQ(Run(Events("/dev/null")), kExitFailure);
    EXPECT_EQ(err_.str(), "sonorix: the range 1\u2013500 holds no position of the data (0 symbols); nothing written\n");
}

}  // namespace
}  // namespace sonorix::cli

namespace sonorix::cli {
namespace {

// A signal the program caught ends the work where it is polled: the export
// leaves the old file and nothing beside it, and the exit code is the one
// shells give for that signal.
TEST_F(HeadlessTest, ASignalStopsTheWorkAndLeavesTheOldFile) {
    const fs::path data = Write("d.txt", std::string(5000, '1'));
    struct Case {
        const char* name;
        Mode mode;
        bool audio;
        Timing timing;
        int signal;
        int pollsBefore;  // polls answered "none" before the signal
    };
    const Case cases[] = {
        {"MidiAtOnce", Mode::Export, false, Timing::Fixed, SIGINT, 0},
        {"MidiMidway", Mode::Export, false, Timing::Fixed, SIGTERM, 2},
        {"HeardMidway", Mode::Export, false, Timing::Heard, SIGHUP, 2},
        {"AudioAtOnce", Mode::Export, true, Timing::Fixed, SIGTERM, 0},
        {"AudioMidway", Mode::Export, true, Timing::Fixed, SIGINT, 20},
        {"Events", Mode::Events, false, Timing::Fixed, SIGTERM, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = Write(c.audio ? "old.wav" : "old.mid", "old bytes");
        Options o;
        o.mode = c.mode;
        o.data = data;
        o.to = 5000;
        o.audio = c.audio;
        o.timing = c.timing;
        o.force = true;
        if (c.mode == Mode::Export) o.output = target;
        int polls = 0;
        out_.str({});
        err_.str({});
        const int code = RunHeadless(engine_, o, out_, err_, false, nullptr,
                                     [&] { return polls++ < c.pollsBefore ? 0 : c.signal; });
        EXPECT_EQ(code, 128 + c.signal);
        EXPECT_GT(polls, c.pollsBefore);
        EXPECT_EQ(err_.str(), "sonorix: stopped by " + SignalName(c.signal) +
                                  (c.mode == Mode::Export ? "; nothing written\n" : "\n"));
        EXPECT_EQ(Read(target), "old bytes");
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_.path())) ++files;
        EXPECT_EQ(files, 2u);  // the data and the old file
        fs::remove(target);
    }
}

}  // namespace
}  // namespace sonorix::cli

#ifdef SONORIX_VIDEO
namespace sonorix::cli {
namespace {

// As an audio file: weeks of roll cannot fit, and are refused before the
// video starts, with both figures.
TEST_F(HeadlessTest, AVideoThatMayNotFitIsRefusedWithBothFigures) {
    sonorix::Setup s = StartupSetup();
    s.voices[0].durationConstant = 2000000000;
    SaveSetup(folder_ / "weeks.314", s);
    Options o;
    o.mode = Mode::Export;
    o.video = true;
    o.data = Write("d.txt", std::string(1000, '1'));
    o.settings = folder_ / "weeks.314";
    o.to = 1000;
    for (const char* name : {"weeks.mp4", "weeks.webm"}) {
        o.output = folder_ / name;
        EXPECT_EQ(Run(o), kExitFailure) << name;
        EXPECT_THAT(err_.str(), ::testing::MatchesRegex("sonorix: not enough space for \".*/weeks.(mp4|webm)\": about "
                                                        "[0-9.]+ [kMGTPE]B needed, [0-9.]+ ([kMGTPE]B|bytes) free "
                                                        "\\(--force renders it anyway\\)\n"));
        EXPECT_FALSE(fs::exists(o.output));
    }
    EXPECT_EQ(EstimatedVideoBytes({}, 0), std::uint64_t(1) << 20);
    // The longest timeline there can be.
    EXPECT_EQ(EstimatedVideoBytes({}, std::int64_t(INT32_MAX) * INT32_MAX), std::numeric_limits<std::uint64_t>::max());
}

}  // namespace
}  // namespace sonorix::cli
#endif
