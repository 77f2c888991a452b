// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "common/error.h"
#include "default_tables.h"
#include "settings/ini_file.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

using SettingsFileTest = test::TempFolderTest;

// The window's controls at their initial values.
SettingsValues WindowDefaults() {
    SettingsValues v;
    v.voices[0].notes = test::kDefaultNotes;
    v.voices[0].durations = test::kDefaultDurations;
    v.voices[0].instruments = test::kDefaultInstruments;
    v.voices[0].volumes = test::kDefaultVolumes;
    return v;
}

std::string Section(const std::string& name, const std::vector<std::string>& lines) {
    std::string s = "[" + name + "]\r\n";
    for (const auto& line : lines) s += line + "\r\n";
    return s;
}

const std::vector<std::string> kDefaultPi = {
    "duration=0",  "instrument=0", "volume=0",      "loop=0",          "duration_value=250", "volume_value=127",
    "instrument_value=0", "note_from=1", "note_to=500", "duration_from=1", "instrument_from=1", "volume_from=1"};

TEST_F(SettingsFileTest, DefaultsIntoANewFileGiveTheFiveSections) {
    const auto file = dir_ / "new.314";
    const SettingsValues d = WindowDefaults();
    SaveSettings(file, d);
    EXPECT_EQ(Bytes(file), Section("pi", kDefaultPi) + Section("notes", d.voices[0].notes) + Section("durations", d.voices[0].durations) +
                               Section("instruments", d.voices[0].instruments) + Section("volumes", d.voices[0].volumes));
    EXPECT_EQ(LoadSettings(file), d);
}

TEST_F(SettingsFileTest, SaveAndLoadRestoreEveryValue) {
    SettingsValues v;
    v.voices[0].duration = true;
    v.voices[0].instrument = false;
    v.voices[0].volume = true;
    v.loop = true;
    v.voices[0].durationValue = 333;
    v.voices[0].volumeValue = -7;
    v.voices[0].instrumentValue = -1;
    v.voices[0].noteFrom = 0;
    v.voices[0].noteTo = INT_MAX;
    v.voices[0].durationFrom = INT_MIN;
    v.voices[0].instrumentFrom = 42;
    v.voices[0].volumeFrom = 100000;
    v.voices[0].notes = {"0=C4", "a=D#5", "\xC3\xA9=E4", "\xE2\x99\xAA=F4", "1= G4 ", "2=", "3=\"q\""};
    v.voices[0].durations = {"0=100"};
    v.voices[0].instruments = {"x=127", "y=0"};
    v.voices[0].volumes = {"0=63", "[=1"};
    v.soundFont = "/home/\xC3\xA9/My Fonts/GM.sf2";
    const auto file = dir_ / "all.314";
    SaveSettings(file, v);
    EXPECT_EQ(LoadSettings(file), v);
}

struct LoadCase {
    std::string name;
    std::string file;
    std::function<void(SettingsValues&)> expect;  // applied to the defaults
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class SettingsLoad : public test::TempFolderTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, ReadsValuesOrDefaults) {
    const auto& c = GetParam();
    SettingsValues expected;
    c.expect(expected);
    EXPECT_EQ(LoadSettings(Put("a.314", c.file)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoad,
    ::testing::Values(
        LoadCase{"LoopTwo", "[pi]\r\nloop=2\r\n", [](auto& v) { v.loop = true; }},
        LoadCase{"LoopYes", "[pi]\r\nloop=yes\r\n", [](auto&) {}},
        LoadCase{"LoopEmpty", "[pi]\r\nloop=\r\n", [](auto&) {}},
        LoadCase{"NoteToHex", "[pi]\r\nnote_to=0x1F4\r\nnote_from=0x1f\r\n", [](auto& v) { auto& one = v.voices[0]; one.noteTo = 500; one.noteFrom = 31; }},
        LoadCase{"NoteToDollarHex", "[pi]\r\nnote_to=$1F4\r\nduration_value=$1F4\r\n",
                 [](auto& v) { auto& one = v.voices[0]; one.noteTo = 500; one.durationValue = 500; }},
        LoadCase{"NoteToTrailingLetter", "[pi]\r\nnote_to=12a\r\nvolume_value=12a\r\n", [](auto&) {}},
        LoadCase{"OutOfRange", "[pi]\r\nnote_to=2147483648\r\nnote_from=-2147483648\r\n",
                 [](auto& v) { v.voices[0].noteFrom = INT_MIN; }},
        LoadCase{"InstrumentAsStored", "[pi]\r\ninstrument_value=200\r\nvolume_from=-1\r\n",
                 [](auto& v) { auto& one = v.voices[0]; one.instrumentValue = 200; one.volumeFrom = -1; }},
        LoadCase{"EveryKey",
                 "[pi]\r\nduration=1\r\ninstrument=1\r\nvolume=1\r\nloop=0\r\nduration_value=1\r\nvolume_value=2\r\n"
                 "instrument_value=3\r\nnote_from=4\r\nnote_to=5\r\nduration_from=6\r\ninstrument_from=7\r\nvolume_from=8\r\n",
                 [](auto& v) {
                     v.voices[0].duration = v.voices[0].instrument = v.voices[0].volume = true;
                     v.voices[0].durationValue = 1; v.voices[0].volumeValue = 2; v.voices[0].instrumentValue = 3; v.voices[0].noteFrom = 4; v.voices[0].noteTo = 5;
                     v.voices[0].durationFrom = 6; v.voices[0].instrumentFrom = 7; v.voices[0].volumeFrom = 8;
                 }},
        LoadCase{"TablesInFileOrder",
                 "[volumes]\r\n9=1\r\n0=2\r\n[notes]\r\n0=a=b\r\n=x\r\n[durations]\r\n[instruments]\r\n5=\r\n",
                 [](auto& v) { auto& one = v.voices[0]; one.volumes = {"9=1", "0=2"}; one.notes = {"0=a=b", "=x"}; one.instruments = {"5="}; }},
        LoadCase{"WrittenByWindows",
                 "\xEF\xBB\xBF; saved elsewhere\r\n\r\n[PI]\r\nDuration = 1\r\n  volume_value = 90 \r\n\r\n"
                 "[Notes]\r\n0 = C4\r\n1 = \" D4\"\r\n",
                 [](auto& v) { auto& one = v.voices[0]; one.duration = true; one.volumeValue = 90; one.notes = {"0=C4", "1= D4"}; }},
        LoadCase{"Windows1252Name", "[notes]\r\n\xE9=C4\r\n\x80=D4\r\n",
                 [](auto& v) { v.voices[0].notes = {"\xC3\xA9=C4", "\xE2\x82\xAC=D4"}; }},
        LoadCase{"NoSections", "3.14159265358979\r\nhello=world\r\n", [](auto&) {}},
        LoadCase{"LongValues",
                 "[pi]\r\nnote_to=" + std::string(100000, '1') + "\r\nnote_from=7\r\n[notes]\r\n0=" +
                     std::string(100000, 'x') + "\r\n",
                 [](auto& v) { auto& one = v.voices[0]; one.noteFrom = 7; one.notes = {"0=" + std::string(100000, 'x')}; }}),
    [](const auto& p) { return p.param.name; });

struct SaveCase {
    std::string name;
    std::vector<std::string> lines;   // saved as the note table
    std::vector<std::string> loaded;  // the note table after loading
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SettingsTableLines : public test::TempFolderTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SettingsTableLines, SaveAndLoadBack) {
    const auto& c = GetParam();
    SettingsValues v;
    v.voices[0].notes = c.lines;
    v.voices[0].volumes = {"0=1"};
    const auto file = dir_ / "a.314";
    SaveSettings(file, v);
    const SettingsValues back = LoadSettings(file);
    EXPECT_EQ(back.voices[0].notes, c.loaded);
    EXPECT_EQ(back.voices[0].volumes, v.voices[0].volumes);  // a table saved after this one is intact
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsTableLines,
    ::testing::Values(
        SaveCase{"TwoEquals", {"0=C4=D4"}, {"0=C4=D4"}},
        SaveCase{"DuplicateNamesDifferingInCase", {"a=1", "b=2", "A=3", "a=4"}, {"a=4", "b=2"}},
        SaveCase{"DuplicateAccentedNames", {"\xC3\xA9=1", "\xC3\x89=2"}, {"\xC3\xA9=2"}},
        SaveCase{"BlanksAndQuotesInValues", {"0= C4", "1=D4 ", "2=\"E4\"", "3='", "4=\t"},
                 {"0= C4", "1=D4 ", "2=\"E4\"", "3='", "4=\t"}},
        SaveCase{"LineWithoutEquals", {"abc"}, {"=bc"}},
        SaveCase{"EmptyLine", {""}, {"="}},
        SaveCase{"LineBeginningWithEquals", {"=x"}, {"=x"}},
        SaveCase{"EmptyNamesShareOneKey", {"0=C4", "abc", "", "=x", "1=D4"}, {"0=C4", "=x", "1=D4"}},
        SaveCase{"BracketSymbol", {"[=C4", "]=D4"}, {"[=C4", "]=D4"}},
        SaveCase{"NamesThatCannotBeKeys", {";=C4", " =C4", "0 =C4", "[x]=5", "[=]", "2=E4"}, {"2=E4"}},
        SaveCase{"EmptyTable", {}, {}}),
    [](const auto& p) { return p.param.name; });

TEST_F(SettingsFileTest, EmptyTableLeavesNoSection) {
    SettingsValues v = WindowDefaults();
    v.voices[0].volumes.clear();
    v.voices[0].durations.clear();
    const auto file = dir_ / "a.314";
    SaveSettings(file, v);
    EXPECT_EQ(Bytes(file), Section("pi", kDefaultPi) + Section("notes", v.voices[0].notes) + Section("instruments", v.voices[0].instruments));
}

TEST_F(SettingsFileTest, SavingIntoAFileUpdatesItInPlace) {
    const auto file = Put("a.314",
                          "[pi]\r\nloop=1\r\nextra=keep\r\nnote_to=9\r\n"
                          "[notes]\r\nold=1\r\n"
                          "[other]\r\nx=y\r\n"
                          "[volumes]\r\nold=2\r\n");
    SettingsValues v;
    v.voices[0].notes = {"0=C4"};
    v.voices[0].durations = {"0=100"};
    v.voices[0].volumes = {"0=63"};
    SaveSettings(file, v);
    EXPECT_EQ(Bytes(file), Section("pi", {"loop=0", "extra=keep", "note_to=500", "duration=0", "instrument=0",
                                          "volume=0", "duration_value=250", "volume_value=127", "instrument_value=0",
                                          "note_from=1", "duration_from=1", "instrument_from=1", "volume_from=1"}) +
                               Section("other", {"x=y"}) + Section("notes", v.voices[0].notes) +
                               Section("durations", v.voices[0].durations) + Section("volumes", v.voices[0].volumes));
}

// The SoundFont key is written once one is chosen; a choice taken back
// leaves it empty (the default) rather than stale.
TEST_F(SettingsFileTest, SoundFontKeyOnlyOnceOneWasChosen) {
    struct Case {
        const char* name;
        std::string before;  // the file's bytes; empty for no file
        std::string soundFont;
        std::string piAfter;  // the [pi] section's last line
    };
    const Case cases[] = {
        {"none", "", "", "volume_from=1"},
        {"chosen", "", "/usr/share/sounds/sf2/FluidR3_GM.sf2", "soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2"},
        {"taken_back", "[pi]\r\nsoundfont=/old.sf2\r\n", "", "volume_from=1"},
        {"changed", "[pi]\r\nsoundfont=/old.sf2\r\n", "/new.sf3", "volume_from=1"},
    };
    for (const Case& c : cases) {
        const auto file = dir_ / (std::string(c.name) + ".314");
        if (!c.before.empty()) Put(file.filename().string(), c.before);
        SettingsValues v = WindowDefaults();
        v.soundFont = c.soundFont;
        SaveSettings(file, v);
        const std::string bytes = Bytes(file);
        const std::string pi = bytes.substr(0, bytes.find("\r\n[notes]"));
        EXPECT_EQ(pi.substr(pi.rfind("\r\n") + 2), c.piAfter) << c.name;
        EXPECT_EQ(LoadSettings(file).soundFont, c.soundFont) << c.name;
        if (c.before.empty() && c.soundFont.empty()) {
            EXPECT_EQ(bytes.find("soundfont"), std::string::npos) << c.name;
        }
    }
}

TEST_F(SettingsFileTest, FolderAsFileLoadsDefaults) { EXPECT_EQ(LoadSettings(dir_), SettingsValues{}); }

TEST_F(SettingsFileTest, RandomBytesLoadAsDefaultsAndTakeASave) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 gen(seed);
        std::string bytes(65536, '\0');
        for (char& c : bytes) c = static_cast<char>(gen() & 0xFF);
        const auto file = Put("random" + std::to_string(seed) + ".314", bytes);
        EXPECT_EQ(LoadSettings(file), SettingsValues{}) << seed;
        SaveSettings(file, WindowDefaults());
        EXPECT_EQ(LoadSettings(file), WindowDefaults()) << seed;
    }
}

TEST_F(SettingsFileTest, ASaveMergesIntoTextAndReplacesAFileThatIsNoText) {
    struct Case {
        const char* name;
        std::string before;
        bool kept;  // the old content survives beside the settings
    };
    const std::string midi("MThd\0\0\0\x06\0\0\0\x01\0\x78MTrk\0\0\0\x04\0\xFF\x2F\0", 26);
    const Case cases[] = {
        {"SettingsWithMore", "; mine\r\n[extra]\r\nkey=1\r\n[pi]\r\nloop=1\r\n", true},
        {"PlainText", "[notes]\r\nhello\r\n[other]\r\nx=y\r\n", true},
        {"MidiFile", midi, false},
        {"NulBytes", std::string("[extra]\r\nkey=1\0\r\n", 17), false},
    };
    for (const Case& c : cases) {
        const auto file = Put(std::string(c.name) + ".314", c.before);
        SaveSettings(file, WindowDefaults());
        const std::string after = Bytes(file);
        EXPECT_EQ(LoadSettings(file), WindowDefaults()) << c.name;
        if (c.kept) {
            EXPECT_NE(after.find(c.before.substr(0, 8)), std::string::npos) << c.name;
        } else {
            EXPECT_EQ(after.rfind("[pi]", 0), 0u) << c.name << ": " << after.substr(0, 20);
            EXPECT_EQ(after.find('\0'), std::string::npos) << c.name;
        }
    }
}

#ifndef _WIN32
// A settings file from a stranger. Each loads or is refused before a byte
// of it is read, by its kind or size, with the reason; the work is bounded
// by IniFile::kMaxFileSize, never by what the file holds, and the file
// stays as it was. (Their times: sonorix_settings_bench.)
TEST_F(SettingsFileTest, HostileFilesLoadOrAreRefusedWithAReason) {
    const std::string big(10 << 20, 'x');
    auto sparse = [this](const std::string& name, off_t size) {
        const auto file = dir_ / name;
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
        return file;
    };
    auto repeated = [](const std::string& head, const std::function<std::string(int)>& line, int n) {
        std::string text = head;
        for (int i = 0; i < n; ++i) text += line(i);
        return text;
    };
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::string problem;  // how the reason begins; empty when it loads
        std::function<void(const SettingsValues&)> check = [](const SettingsValues&) {};
    };
    ASSERT_EQ(::mkfifo((dir_ / "pipe.314").c_str(), 0600), 0);
    std::filesystem::create_directory(dir_ / "folder.314");
    const Case cases[] = {
        {"TenThousandDigits", Put("digits.314", "[pi]\r\nnote_to=" + std::string(10000, '9') + "\r\nnote_from=7\r\n"),
         "",
         [](const SettingsValues& v) {
             EXPECT_EQ(v.voices[0].noteTo, 500);
             EXPECT_EQ(v.voices[0].noteFrom, 7);
         }},
        {"LineOf2MB", Put("line2.314", "[notes]\r\n1=" + big.substr(0, 2000000) + "\r\n"), "",
         [](const SettingsValues& v) {
             ASSERT_EQ(v.voices[0].notes.size(), 1u);
             EXPECT_EQ(v.voices[0].notes[0].size(), 2000002u);
         }},
        {"LineOf10MB", Put("line10.314", "[pi]\r\nnote_from=7\r\n[notes]\r\n1=" + big + "\r\n"),
         "it is 10 MB, more than the 2 MB it may be"},
        {"HundredThousandSections",
         Put("sections.314", repeated("", [](int i) { return "[s" + std::to_string(i) + "]\r\nk=v\r\n"; }, 100000) +
                                 "[pi]\r\nnote_from=7\r\n"),
         "", [](const SettingsValues& v) { EXPECT_EQ(v.voices[0].noteFrom, 7); }},
        {"TableOfHundredThousandLines",
         Put("table.314", repeated("[notes]\r\n", [](int i) { return std::to_string(i) + "=C4\r\n"; }, 100000)), "",
         [](const SettingsValues& v) {
             ASSERT_EQ(v.voices[0].notes.size(), 100000u);
             EXPECT_EQ(v.voices[0].notes.back(), "99999=C4");
         }},
        // The loader only reads the name; the render refuses these when it
        // would use one (render_test: NamesWhatIsWrongWithASoundFont).
        {"SoundFontIsDevZero", Put("zero.314", "[pi]\r\nsoundfont=/dev/zero\r\n"), "",
         [](const SettingsValues& v) { EXPECT_EQ(v.soundFont, "/dev/zero"); }},
        {"SoundFontIsAPipe", Put("sfpipe.314", "[pi]\r\nsoundfont=" + (dir_ / "pipe.314").string() + "\r\n"), "",
         [this](const SettingsValues& v) { EXPECT_EQ(v.soundFont, (dir_ / "pipe.314").string()); }},
        {"SoundFontIsAFolder", Put("sfdir.314", "[pi]\r\nsoundfont=" + dir_.string() + "\r\n"), "",
         [this](const SettingsValues& v) { EXPECT_EQ(v.soundFont, dir_.string()); }},
        {"SoundFontIsMissing", Put("sfnone.314", "[pi]\r\nsoundfont=/no/such.sf2\r\n"), "",
         [](const SettingsValues& v) { EXPECT_EQ(v.soundFont, "/no/such.sf2"); }},
        {"OneGigabyte", sparse("huge.314", off_t(1) << 30), "it is 1024 MB, more than the 2 MB it may be"},
        {"JustTooLarge", sparse("over.314", off_t(IniFile::kMaxFileSize) + 1), "it is 2097153 bytes, more than the 2097152 it may be"},
        {"APipe", dir_ / "pipe.314", "not a regular file"},
        {"ADevice", "/dev/zero", "not a regular file"},
        {"AFolder", dir_ / "folder.314", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct stat before {};
        ASSERT_EQ(::stat(c.file.c_str(), &before), 0);
        std::string problem = "not set";
        const SettingsValues v = LoadSettings(c.file, &problem);
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "");
            c.check(v);
        } else {
            EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem) << problem;
            EXPECT_EQ(v, SettingsValues{});
        }
        struct stat after {};
        ASSERT_EQ(::stat(c.file.c_str(), &after), 0);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
    // A save over a file too large to read would lose it: refused, and the
    // file stays.
    EXPECT_THROW(SaveSettings(dir_ / "huge.314", WindowDefaults()), Error);
    EXPECT_EQ(std::filesystem::file_size(dir_ / "huge.314"), std::uintmax_t(1) << 30);
}
#endif

TEST_F(SettingsFileTest, NumberRulesRoundTripInTheirOwnSection) {
    SettingsValues v = WindowDefaults();
    NumberRules rules;
    rules.column = "temp \xC2\xB0" "C";
    rules.bands = 12;
    rules.scale = BandScale::Log;
    rules.min = 0.5;
    rules.max = 1e21;
    v.numbers = rules;
    const auto file = dir_ / "data.314";
    SaveSettings(file, v);
    EXPECT_EQ(LoadSettings(file), v);
    const std::string bytes = Bytes(file);
    EXPECT_TRUE(bytes.ends_with(Section("volumes", v.voices[0].volumes) +
                                Section("numbers", {"column=temp \xB0" "C", "bands=12", "scale=log", "min=0.5", "max=1e+21"})))
        << bytes;

    // The column's own range leaves the ends out; a later save replaces the section.
    v.numbers = NumberRules{};
    SaveSettings(file, v);
    EXPECT_EQ(LoadSettings(file), v);
    EXPECT_TRUE(Bytes(file).ends_with(Section("numbers", {"column=", "bands=10", "scale=linear"})));
}

TEST_F(SettingsFileTest, ASaveWithoutNumberRulesLeavesTheFileAsItWas) {
    // A file of today: saving what it loads gives it back byte for byte.
    const auto file = dir_ / "plain.314";
    SaveSettings(file, WindowDefaults());
    const std::string before = Bytes(file);
    const SettingsValues loaded = LoadSettings(file);
    EXPECT_FALSE(loaded.numbers);
    SaveSettings(file, loaded);
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(before.find("[numbers]"), std::string::npos);

    // Rules a file keeps stay when a setup without any is saved into it.
    const std::string withRules = before + "[numbers]\r\ncolumn=2\r\nbands=5\r\n";
    const auto kept = Put("kept.314", withRules);
    SaveSettings(kept, WindowDefaults());
    EXPECT_NE(Bytes(kept).find("[numbers]\r\ncolumn=2\r\nbands=5\r\n"), std::string::npos);
    ASSERT_TRUE(LoadSettings(kept).numbers);
    EXPECT_EQ(LoadSettings(kept).numbers->bands, 5);
}

TEST_F(SettingsFileTest, NumberRulesReadLeniently) {
    const auto file = Put("odd.314", "[numbers]\r\nbands=x\r\nscale=LOG\r\nmin=abc\r\nmax= 7 \r\n");
    const auto rules = LoadSettings(file).numbers;
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->column, "");
    EXPECT_EQ(rules->bands, 10);
    EXPECT_EQ(rules->scale, BandScale::Linear);
    EXPECT_FALSE(rules->min);
    EXPECT_EQ(rules->max, 7.0);
}

}  // namespace
}  // namespace sonorix

namespace sonorix {
namespace {

// Four voices, each with something of its own, as a user might leave them.
SettingsValues FourVoices() {
    SettingsValues v = WindowDefaults();
    v.voices[0].pan = 30;
    v.voices[0].solo = true;
    for (int n = 2; n <= 4; ++n) {
        VoiceValues voice;
        voice.duration = n % 2 == 0;
        voice.durationValue = 100 * n;
        voice.instrumentValue = 30 + n;
        voice.noteFrom = n;
        voice.noteTo = 1000 * n;
        voice.volumeFrom = -n;
        voice.notes = {"0=C" + std::to_string(n), "1=D#3"};
        if (n != 3) voice.durations = {"0=" + std::to_string(50 * n)};
        voice.channel = n == 4 ? 10 : n + 4;
        voice.pan = 127 - n;
        voice.delay = 2000 * (n - 1);
        voice.mute = n == 3;
        voice.solo = n == 4;
        v.voices.push_back(voice);
    }
    return v;
}

TEST_F(SettingsFileTest, FourVoicesRoundTripInTheirOwnSections) {
    const auto file = dir_ / "four.314";
    const SettingsValues v = FourVoices();
    SaveSettings(file, v);
    EXPECT_EQ(LoadSettings(file), v);
    const std::string bytes = Bytes(file);
    // Voice 1's place is in "pi" where it differs from the defaults.
    EXPECT_NE(bytes.find("volume_from=1\r\npan=30\r\nsolo=1\r\n[notes]"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(Section("voice4", {"duration=1", "instrument=0", "volume=0", "duration_value=400",
                                            "volume_value=127", "instrument_value=34", "note_from=4",
                                            "note_to=4000", "duration_from=1", "instrument_from=1",
                                            "volume_from=-4", "channel=10", "pan=123", "delay=6000", "mute=0",
                                            "solo=1"}) +
                         Section("voice4.notes", {"0=C4", "1=D#3"}) + Section("voice4.durations", {"0=200"})),
              std::string::npos)
        << bytes;
    // An empty table of a voice, as one of voice 1, leaves no section.
    EXPECT_EQ(bytes.find("[voice3.durations]"), std::string::npos);
}

TEST_F(SettingsFileTest, ASourceIsStoredOnlyWhenSet) {
    struct Case {
        const char* name;
        std::string before;  // the file's bytes; empty for no file
        std::vector<std::string> sources;  // by voice
        std::vector<std::string> present;  // lines the file holds after the save
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"none", "", {"", ""}, {}, {"source"}},
        {"voice 1 in pi", "", {"shuffle:7", ""}, {"solo=1\r\nsource=shuffle:7\r\n[notes]"}, {"\r\n[voice2]\r\nsource"}},
        {"voice 2 in its section", "", {"", "file:e.txt"}, {"solo=0\r\nsource=file:e.txt\r\n"}, {"[pi]\r\nsource"}},
        {"taken back", "[pi]\r\nsource=column:rain\r\n", {"", ""}, {"source=\r\n"}, {"column:rain"}},
    };
    for (const Case& c : cases) {
        const auto file = dir_ / (std::string(c.name) + ".314");
        if (!c.before.empty()) Put(file.filename().string(), c.before);
        SettingsValues v = WindowDefaults();
        v.voices.resize(c.sources.size());
        for (std::size_t k = 0; k < c.sources.size(); ++k) v.voices[k].source = c.sources[k];
        v.voices[0].solo = true;
        SaveSettings(file, v);
        const std::string bytes = Bytes(file);
        for (const std::string& line : c.present) EXPECT_NE(bytes.find(line), std::string::npos) << c.name << "\n" << bytes;
        for (const std::string& line : c.absent) EXPECT_EQ(bytes.find(line), std::string::npos) << c.name << "\n" << bytes;
        EXPECT_EQ(LoadSettings(file), v) << c.name;
    }
}

TEST_F(SettingsFileTest, ASaveOfFewerVoicesErasesTheOthersAndKeepsWhatItDoesNotKnow) {
    const auto file = dir_ / "fewer.314";
    SettingsValues v = FourVoices();
    SaveSettings(file, v);
    Put("fewer.314", Bytes(file) + Section("voice3.extra", {"x=1"}) + Section("mine", {"y=2"}));
    v.voices.resize(2);
    v.voices[0].pan = 64;
    v.voices[0].solo = false;
    SaveSettings(file, v);
    EXPECT_EQ(LoadSettings(file), v);
    const std::string bytes = Bytes(file);
    EXPECT_EQ(bytes.find("[voice3]"), std::string::npos);
    EXPECT_EQ(bytes.find("[voice4.notes]"), std::string::npos);
    EXPECT_NE(bytes.find(Section("voice3.extra", {"x=1"})), std::string::npos);
    EXPECT_NE(bytes.find(Section("mine", {"y=2"})), std::string::npos);
    // Voice 1's keys stored before take their new values where they stand.
    EXPECT_NE(bytes.find("volume_from=1\r\npan=64\r\nsolo=0\r\n"), std::string::npos) << bytes;

    // Back to one voice of defaults in a fresh file: exactly as a file of one voice is.
    const auto one = dir_ / "one.314";
    SaveSettings(one, WindowDefaults());
    SettingsValues back = FourVoices();
    back.voices.resize(1);
    back.voices[0].pan = 64;
    back.voices[0].solo = false;
    SaveSettings(one, back);
    const SettingsValues d = WindowDefaults();
    EXPECT_EQ(Bytes(one), Section("pi", kDefaultPi) + Section("notes", d.voices[0].notes) + Section("durations", d.voices[0].durations) +
                              Section("instruments", d.voices[0].instruments) + Section("volumes", d.voices[0].volumes));
}

// Voice `number`'s defaults, then `change`.
VoiceValues Voice(int number, const std::function<void(VoiceValues&)>& change) {
    VoiceValues v;
    v.channel = DefaultVoiceChannel(number);
    change(v);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Voices, SettingsLoad,
    ::testing::Values(
        LoadCase{"EmptyVoiceSection", "[voice2]\r\n", [](auto& v) { v.voices.push_back(Voice(2, [](auto&) {})); }},
        LoadCase{"TablesAlone", "[voice2.volumes]\r\n0=9\r\n",
                 [](auto& v) { v.voices.push_back(Voice(2, [](auto& w) { w.volumes = {"0=9"}; })); }},
        LoadCase{"MissingKeysTakeDefaults", "[voice3]\r\ndelay=2000\r\n",
                 // Voice 3 without a voice 2 is the second voice, on its channel.
                 [](auto& v) { v.voices.push_back(Voice(2, [](auto& w) { w.delay = 2000; })); }},
        LoadCase{"ChannelGivenStays", "[voice4]\r\nchannel=4\r\n",
                 [](auto& v) { v.voices.push_back(Voice(4, [](auto&) {})); }},
        LoadCase{"DamagedKeysTakeDefaults",
                 "[voice2]\r\nchannel=17\r\npan=200\r\ndelay=-5\r\nnote_to=12a\r\nmute=yes\r\nsolo=2\r\n"
                 "duration_value=0x10\r\n",
                 [](auto& v) {
                     v.voices.push_back(Voice(2, [](auto& w) { w.durationValue = 16; w.solo = true; }));
                 }},
        LoadCase{"ChannelZeroAndPanNegative", "[voice2]\r\nchannel=0\r\npan=-1\r\n",
                 [](auto& v) { v.voices.push_back(Voice(2, [](auto&) {})); }},
        LoadCase{"FirstVoicePlace", "[pi]\r\nchannel=10\r\npan=0\r\ndelay=250\r\nmute=1\r\n",
                 [](auto& v) {
                     v.voices[0].channel = 10;
                     v.voices[0].pan = 0;
                     v.voices[0].delay = 250;
                     v.voices[0].mute = true;
                 }},
        LoadCase{"FirstVoiceDamagedChannel", "[pi]\r\nchannel=99\r\n", [](auto&) {}},
        // A voice that moved up falls back to its new number's channel,
        // whether its own is missing or cannot be read.
        LoadCase{"MovedUpDamagedChannel", "[voice3]\r\nchannel=99\r\n[voice4]\r\npan=1\r\n",
                 [](auto& v) {
                     v.voices.push_back(Voice(2, [](auto&) {}));
                     v.voices.push_back(Voice(3, [](auto& w) { w.pan = 1; }));
                 }},
        LoadCase{"NoSuchVoices", "[voice1]\r\nchannel=3\r\n[voice17]\r\ndelay=1\r\n[voice2.extra]\r\nx=1\r\n",
                 [](auto&) {}}),
    [](const auto& p) { return p.param.name; });

class RenumberedVoices : public test::TempFolderTest {};

// A file that skips a voice number says which section it read as which,
// once: the first that moved.
TEST_F(RenumberedVoices, TheFirstVoiceThatMovedUpIsNamed) {
    struct Case {
        const char* name;
        std::string file;
        std::optional<std::string> notice;
    };
    const Case cases[] = {
        {"InOrder", "[voice2]\r\n[voice3.notes]\r\n0=C4\r\n", std::nullopt},
        {"OnlyPi", "[pi]\r\npan=3\r\n", std::nullopt},
        {"NoVoice2", "[voice3]\r\npan=3\r\n", "v.314: [voice3] is read as voice 2; there is no [voice2]"},
        {"ATableIsAVoice", "[voice2.notes]\r\n0=C4\r\n[voice4]\r\n",
         "v.314: [voice4] is read as voice 3; there is no [voice3]"},
        {"TwoGaps", "[voice3]\r\n[voice5]\r\n", "v.314: [voice3] is read as voice 2; there is no [voice2]"},
        {"TheLast", "[voice16]\r\n", "v.314: [voice16] is read as voice 2; there is no [voice2]"},
        {"BeyondTheLast", "[voice17]\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto moved = FirstRenumberedVoice(Put("v.314", c.file));
        EXPECT_EQ(moved ? std::optional(RenumberedVoiceText("v.314", *moved)) : std::nullopt, c.notice) << c.name;
    }
}

}  // namespace
}  // namespace sonorix
