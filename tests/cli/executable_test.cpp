// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself, started as a user starts it, with no display.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/atomic_file.h"
#include "common/system_paths.h"
#include "smf/midi_file.h"
#include "temp_folder.h"

#ifdef SONORIX_PROGRAM

namespace sonorix {
namespace {

struct Result {
    int exitCode;
    std::string out, err;
};

// Runs the program with `args` (trusted test text) and no display, its
// standard input read from `input` (a file).
Result RunProgram(const test::TempFolder& folder, const std::string& args, const std::string& input = "/dev/null") {
    const std::string out = (folder / "stdout").string(), err = (folder / "stderr").string();
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" SONORIX_PROGRAM "' " + args +
                                " >'" + out + "' 2>'" + err + "' <'" + input + "'";
    const int status = std::system(command.c_str());
    Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}, {}};
    ReadWholeFile(out, r.out);
    ReadWholeFile(err, r.err);
    return r;
}

TEST(Executable, ExportsPiWithNoDisplay) {
    test::TempFolder folder;
    const std::string mid = (folder / "pi.mid").string();
    const Result r = RunProgram(folder, "--pi --export '" + mid + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(mid, bytes));
    EXPECT_EQ(bytes.substr(0, 4), "MThd");
}

TEST(Executable, WritesPiAsAScore) {
    test::TempFolder folder;
    struct Case {
        std::string args;
        int exitCode;
        std::string err;
    };
    const std::string file = (folder / "pi").string();
    const std::vector<Case> cases{
        {"--to 64 --export '" + file + ".musicxml'", 0, ""},
        {"--to 64 --export '" + file + ".mxl'", 0, ""},
        {"--to 64 --export '" + file + ".ly' --title 'Pi'", 0, ""},
        // pi's first 100,002 positions: its point and 100,001 digits, each a note
        {"--to 100002 --export '" + file + "-big.musicxml'", 1,
         "sonorix: not writing \"" + file + "-big.musicxml\": 100,001 notes are more than a notation program opens "
         "(--force writes it anyway)\n"},
    };
    for (const Case& c : cases) {
        const Result r = RunProgram(folder, "--pi " + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << ": " << r.err;
        EXPECT_EQ(r.err, c.err) << c.args;
    }
    EXPECT_EQ(test::TempFolder::Bytes(file + ".musicxml").substr(0, 5), "<?xml");
    EXPECT_EQ(test::TempFolder::Bytes(file + ".mxl").substr(0, 4), std::string("PK\x03\x04"));
    EXPECT_THAT(test::TempFolder::Bytes(file + ".ly"), ::testing::HasSubstr("title = \"Pi\""));
    EXPECT_FALSE(std::filesystem::exists(file + "-big.musicxml"));
}

TEST(Executable, APdfWithoutLilyPondSaysWhichPackage) {
    test::TempFolder folder;
    // A PATH without lilypond on it: only the folder's own files.
    const std::string pdf = (folder / "pi.pdf").string();
    const std::string command = "env -u DISPLAY PATH='" + folder.path().string() + "' '" SONORIX_PROGRAM
                                "' --pi --to 64 --export '" + pdf + "' 2>'" + (folder / "err").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_EQ(test::TempFolder::Bytes(folder / "err"), "sonorix: making a PDF needs LilyPond: install the package lilypond\n");
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(Executable, RendersPiToAudioWithNoDisplay) {
    test::TempFolder folder;
    const std::string flac = (folder / "pi.flac").string();
    const Result r = RunProgram(folder, "--pi --to 40 --export '" + flac + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.err, ::testing::StartsWith("sonorix: Exported 0:11 to pi.flac \u00b7 "));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(flac, bytes));
    EXPECT_EQ(bytes.substr(0, 4), "fLaC");
}

// With no sound server the built-in synth plays silently, and the run still
// keeps its time and ends after the range.
TEST(Executable, PlaysLiveWithNoWindowAndNoSoundServer) {
    test::TempFolder folder;
    // A server of the test machine's is no part of the test.
    ::setenv("PULSE_SERVER", (folder / "no-server").string().c_str(), 1);
    const std::string settings = folder.Put("short.314", "[pi]\r\nduration_value=5\r\n").string();
    const Result r = RunProgram(folder, "--pi --to 20 --play --settings '" + settings + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const Result none = RunProgram(folder, "--pi --to 20 --play --port 'no such port'");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_THAT(none.err, ::testing::HasSubstr("no MIDI output \"no such port\": there are 0: Sonorix GM Synth"));
    ::unsetenv("PULSE_SERVER");
}

// A program the test starts, its output to `log`, ended by the test
// however it ends: no server outlives it.
class Started {
public:
    Started(const std::vector<std::string>& args, const std::filesystem::path& log) {
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                ::dup2(fd, STDOUT_FILENO);
                ::dup2(fd, STDERR_FILENO);
            }
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~Started() { Stop(SIGTERM); }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    // Ends it with `signal`, and for good after a grace of a few seconds.
    void Stop(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        for (int i = 0; i < 300; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            ::usleep(10000);
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Waits, at most half a minute, until the JACK server lists `port`; a
// server that starts slowly on a loaded machine is no failure of the program.
bool JackHas(const std::string& port) {
    for (int i = 0; i < 300; ++i) {
        if (std::system(("jack_lsp 2>/dev/null | grep -qF -- '" + port + "'").c_str()) == 0) return true;
        ::usleep(100000);
    }
    return false;
}

// The note ons and offs of a heard MIDI file, as "90 4d 7f".
std::vector<std::string> NotesOfMidi(const std::filesystem::path& file) {
    TMidiFile midi;
    midi.LoadFromFile(file);
    std::vector<std::string> notes;
    midi.ForEachEvent([&notes](const MidiFileEvent& e) {
        if ((e.status & 0xE0) != 0x80) return;
        char text[16];
        std::snprintf(text, sizeof text, "%02x %02x %02x", e.status, e.data[0], e.data[1]);
        notes.emplace_back(text);
    });
    return notes;
}

// jack_midi_dump's lines ("   0: 90 4d 7f note on ...") as "90 4d 7f".
std::vector<std::string> NotesOfDump(const std::string& dump) {
    std::vector<std::string> notes;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        if (line.find("note on") == std::string::npos && line.find("note off") == std::string::npos) continue;
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos) notes.push_back(line.substr(colon + 2, 8));
    }
    return notes;
}

// Sonorix's own JACK port, connected to a recording client, delivers the
// notes the heard MIDI holds.
TEST(Executable, PlaysIntoJack) {
    if (!OnPath("jackd") || !OnPath("jack_midi_dump") || !OnPath("jack_lsp"))
        GTEST_SKIP() << "jackd, jack_midi_dump or jack_lsp is not installed (Debian's jackd2; scripts/setup.sh "
                        "--test installs it)";
    test::TempFolder folder;
    // A server of this test's own: tests running beside it start theirs.
    std::random_device random;
    const std::string server = "sonorix-test-" + std::to_string(::getpid()) + "-" + std::to_string(random());
    ::setenv("JACK_DEFAULT_SERVER", server.c_str(), 1);
    ::setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    ::setenv("PULSE_SERVER", (folder / "no-server").string().c_str(), 1);
    Started jackd({"jackd", "--no-realtime", "-n", server, "-d", "dummy"}, folder / "jackd.log");
    const auto log = [&folder](const char* name) {
        std::string text;
        ReadWholeFile(folder / name, text);
        return text;
    };
    ASSERT_TRUE(JackHas("system:")) << "jackd did not start: " << log("jackd.log");
    Started dump({"jack_midi_dump"}, folder / "dump.txt");
    ASSERT_TRUE(JackHas("midi-monitor:input")) << "jack_midi_dump did not start: " << log("dump.txt") << "\njackd: "
                                               << log("jackd.log");

    const std::string heard = (folder / "heard.mid").string();
    ASSERT_EQ(RunProgram(folder, "--pi --to 20 --export '" + heard + "' --timing heard").exitCode, 0);
    const std::vector<std::string> notes = NotesOfMidi(heard);

    const Result r = RunProgram(folder, "--pi --to 20 --play --port jack --connect midi-monitor");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The recording client prints what it got a JACK cycle or more after
    // the program sent it: on a loaded machine the last notes come late.
    std::string received;
    for (int i = 0; i < 200; ++i) {
        ReadWholeFile(folder / "dump.txt", received);
        if (NotesOfDump(received).size() >= notes.size()) break;
        ::usleep(50000);
    }
    dump.Stop(SIGINT);
    jackd.Stop(SIGTERM);
    ReadWholeFile(folder / "dump.txt", received);
    EXPECT_EQ(std::count_if(notes.begin(), notes.end(), [](const std::string& n) { return n[0] == '9'; }), 19);
    EXPECT_EQ(NotesOfDump(received), notes) << received;
    ::unsetenv("JACK_DEFAULT_SERVER");
    ::unsetenv("PULSE_SERVER");
}

#ifdef SONORIX_VIDEO
// What a clip was made of comes back out of it: its events are the run's.
TEST(Executable, AVideosRecipeListsTheEventsOfTheRunThatMadeIt) {
    test::TempFolder folder;
    const std::string mp4 = (folder / "clip.mp4").string();
    const std::string run = "--pi --from 764 --seconds 3";
    ASSERT_EQ(RunProgram(folder, run + " --video-size 64x64 -q --export '" + mp4 + "'").exitCode, 0);
    const Result made = RunProgram(folder, run + " --events");
    const Result again = RunProgram(folder, "--recipe '" + mp4 + "' --events");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, made.out);
    EXPECT_THAT(again.out, ::testing::StartsWith("position\tsymbol"));
}

// A video paints its frames with fonts, and still needs no display.
TEST(Executable, MakesAVideoWithNoDisplay) {
    test::TempFolder folder;
    const std::string mp4 = (folder / "pi.mp4").string();
    const Result r = RunProgram(folder, "--pi --from 764 --seconds 3 --video-size 320x180 --export '" + mp4 + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // A clip, normalised as its audio would be: to -16 LUFS.
    EXPECT_THAT(r.err, ::testing::MatchesRegex("sonorix: Exported 0:03 to pi.mp4 \u00b7 \u22121(5\\.9|6\\.0|6\\.1) LUFS.*\n"));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(mp4, bytes));
    EXPECT_EQ(bytes.substr(4, 4), "ftyp");
}
#endif

TEST(Executable, ReadsStandardInputAndWritesStandardOutput) {
    test::TempFolder folder;
    const std::string input = folder.Put("in.txt", "3141592653").string();
    const Result r = RunProgram(folder, "--data - --seconds 1 --export - --format flac", input);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 4), "fLaC");
    EXPECT_THAT(r.err, ::testing::StartsWith("sonorix: Exported 0:01 to standard output \u00b7 "));
}

TEST(Executable, HeadlessWithoutDataMeansPi) {
    test::TempFolder folder;
    const Result r = RunProgram(folder, "--events --from 764 --to 769");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, ::testing::EndsWith("769\t9\tE5\t0\t250\t127\t1250\n"));
}

TEST(Executable, ExportsAColumnOfNumbers) {
    test::TempFolder folder;
    const std::string csv = folder.Put("temps.csv", "date;temp_c\n2024-01-01;3,5\n2024-01-02;-1\n2024-01-03;12\n").string();
    for (const char* name : {"temps.mid", "temps.flac"}) {
        const std::string out = (folder / name).string();
        const Result r = RunProgram(folder, "--numbers '" + csv + "' --column temp_c --bands 12 --quiet --export '" + out + "'");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(out, bytes));
        EXPECT_EQ(bytes.substr(0, 4), std::string(name).ends_with(".mid") ? "MThd" : "fLaC");
    }
}

TEST(Executable, ExitCodesForUsageAndFailure) {
    test::TempFolder folder;
    struct Case {
        std::string args;
        int exitCode;
        std::string errStart;
    };
    const Case cases[] = {
        {"--help", 0, ""},
        {"--version", 0, ""},
        {"--bogus", 2, "sonorix: unknown option --bogus\n\nUsage: sonorix"},
        {"--events --from x", 2, "sonorix: --from needs a whole number"},
        {"--data /nonexistent/d.txt --events", 1, "sonorix: cannot read data file"},
        // Only the line of our own: FluidSynth's log stays quiet.
        {"--export x.wav --soundfont /etc/passwd", 1, "sonorix: \"/etc/passwd\" is not a SoundFont"},
    };
    for (const Case& c : cases) {
        const Result r = RunProgram(folder, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args;
        EXPECT_THAT(r.err, ::testing::StartsWith(c.errStart)) << c.args;
    }
    EXPECT_THAT(RunProgram(folder, "--help").out, ::testing::StartsWith("Usage: sonorix"));
    EXPECT_THAT(RunProgram(folder, "--version").out, ::testing::MatchesRegex("sonorix [0-9.]+\n"));
}

// A run started beside the test, as a shell starts a job: stderr to a file, no
// display. The test waits on it with Wait().
struct Program {
    pid_t pid;
    std::string errFile;
    Result Wait() const {
        int status = 0;
        ::waitpid(pid, &status, 0);
        Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), {}, {}};
        ReadWholeFile(errFile, r.err);
        return r;
    }
};

Program Start(const test::TempFolder& folder, const std::vector<std::string>& args) {
    const std::string errFile = (folder / "stderr").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int none = ::open("/dev/null", O_RDWR);
        ::dup2(none, 0);
        ::dup2(none, 1);
        ::dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(SONORIX_PROGRAM)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(SONORIX_PROGRAM, argv.data());
        _exit(127);
    }
    return {pid, errFile};
}

// The names in `folder` that begin with `prefix`.
std::vector<std::string> NamesStarting(const test::TempFolder& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename().string());
    return names;
}

// Waits, however long the machine takes, until the export's temporary is
// there; false if the program ended first.
bool TemporaryAppears(const test::TempFolder& folder, const Program& run, const std::string& target) {
    while (NamesStarting(folder, target + ".tmp-").empty()) {
        if (::waitpid(run.pid, nullptr, WNOHANG) != 0) return false;
        ::usleep(10000);
    }
    return true;
}

// An export long enough to be in the middle of its file when the signal
// comes (days of audio: --force past the check of the space it needs).
std::vector<std::string> LongExport(const test::TempFolder& folder, const std::string& name) {
    return {"--pi", "--to", "1000000", "--force", "--export", (folder / name).string()};
}

TEST(Executable, ASignalCancelsTheExportAndRemovesItsTemporary) {
    struct Case {
        int signal;
        int exitCode;
        const char* line;
    };
    const Case cases[] = {
        {SIGINT, 130, "sonorix: stopped by SIGINT; nothing written\n"},
        {SIGTERM, 143, "sonorix: stopped by SIGTERM; nothing written\n"},
        {SIGHUP, 129, "sonorix: stopped by SIGHUP; nothing written\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        test::TempFolder folder;
        folder.Put("pi.flac", "the file that was there");
        const Program run = Start(folder, LongExport(folder, "pi.flac"));
        ASSERT_TRUE(TemporaryAppears(folder, run, "pi.flac")) << run.Wait().err;
        ASSERT_EQ(::kill(run.pid, c.signal), 0);
        const Result r = run.Wait();
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.line);
        EXPECT_EQ(test::TempFolder::Bytes(folder / "pi.flac"), "the file that was there");
        EXPECT_EQ(NamesStarting(folder, "pi.flac"), std::vector<std::string>{"pi.flac"});
    }
}

// A run that could not clean up (SIGKILL) leaves its temporary; the next
// export to the same file removes it.
TEST(Executable, TheNextExportRemovesWhatAKilledRunLeft) {
    test::TempFolder folder;
    const Program run = Start(folder, LongExport(folder, "pi.wav"));
    ASSERT_TRUE(TemporaryAppears(folder, run, "pi.wav")) << run.Wait().err;
    ASSERT_EQ(::kill(run.pid, SIGKILL), 0);
    EXPECT_EQ(run.Wait().exitCode, -SIGKILL);
    ASSERT_EQ(NamesStarting(folder, "pi.wav.tmp-").size(), 1u);
    const Result r = RunProgram(folder, "--pi --to 4 --quiet --export '" + (folder / "pi.wav").string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(NamesStarting(folder, "pi.wav"), std::vector<std::string>{"pi.wav"});
}

// Past `ulimit -f` the export fails as a full disk does, with the system's
// reason, instead of dying of SIGXFSZ with its temporary left.
TEST(Executable, AFileSizeLimitIsAFailureWithItsReason) {
    test::TempFolder folder;
    for (const char* name : {"pi.wav", "pi.mid"}) {
        SCOPED_TRACE(name);
        const std::string target = (folder / name).string();
        folder.Put(name, "the file that was there");
        // 512-byte blocks in POSIX sh: the MIDI file of 500 notes is bigger.
        const std::string errFile = (folder / "stderr").string();
        const std::string command = "ulimit -f 2; env -u DISPLAY -u WAYLAND_DISPLAY '" SONORIX_PROGRAM
                                    "' --pi --quiet --export '" + target + "' 2>'" + errFile + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        std::string err;
        ReadWholeFile(errFile, err);
        EXPECT_THAT(err, ::testing::MatchesRegex("sonorix: [Cc]annot write \".*\": File too large\n"));
        EXPECT_EQ(test::TempFolder::Bytes(target), "the file that was there");
        EXPECT_EQ(NamesStarting(folder, name), std::vector<std::string>{name});
    }
}

// Under a limit of address space (`ulimit -v`, RLIMIT_AS) a video is made
// or refused for lack of memory, said so in the last line; never a crash
// (FluidSynth's loader does not survive a failed allocation), never the
// SoundFont or the data blamed, nothing left beside the old file.
#ifdef SONORIX_VIDEO
TEST(Executable, AVideoShortOfMemorySaysSo) {
#ifdef SONORIX_SANITIZED
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit under a limit of address space";
#else
    test::TempFolder folder;
    struct Case {
        const char* name;
        int limitKiB;
    };
    const Case cases[] = {{"v.mp4", 150000}, {"v.mp4", 250000}, {"v.mp4", 300000}, {"v.mp4", 330000},
                          {"v.webm", 300000}, {"v.webm", 420000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " under " + std::to_string(c.limitKiB) + " KiB");
        const std::string target = folder.Put(c.name, "the file that was there").string();
        const std::string errFile = (folder / "stderr").string();
        const std::string command = "ulimit -v " + std::to_string(c.limitKiB) +
                                    " && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" SONORIX_PROGRAM
                                    "' --pi --to 50 --quiet --export '" + target + "' 2>'" + errFile + "' </dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        std::string err;
        ReadWholeFile(errFile, err);
        if (WEXITSTATUS(status) == 0) {
            EXPECT_NE(test::TempFolder::Bytes(target), "the file that was there");
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 1) << err;
            EXPECT_THAT(err, ::testing::MatchesRegex("(.*\n)?sonorix: [^\n]*out of memory[^\n]*\n")) << err;
            EXPECT_EQ(test::TempFolder::Bytes(target), "the file that was there");
        }
        EXPECT_EQ(NamesStarting(folder, c.name), std::vector<std::string>{c.name});
    }
#endif
}
#endif

// FluidSynth and libinstpatch have their say about a SoundFont cut short
// through the program's log, not on stderr: the program's line is the one.
TEST(Executable, ATruncatedSoundFontGivesOneLine) {
    const auto font = FindSystemFile(GmSoundFont());
    if (!font) GTEST_SKIP() << "no General MIDI SoundFont installed";
    test::TempFolder folder;
    std::string head(300000, '\0');
    std::ifstream(*font, std::ios::binary).read(head.data(), std::streamsize(head.size()));
    const std::string cut = folder.Put("cut.sf2", head).string();
    const Result r = RunProgram(folder, "--pi --to 20 --soundfont '" + cut + "' --export '" + (folder / "a.wav").string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "sonorix: Cannot load the SoundFont \"" + cut + "\": not a SoundFont FluidSynth can read\n");
}

// A read-only file system is named, not taken for a full one (a small one
// would have too little room for the render's estimate anyway).
TEST(Executable, AReadOnlyFileSystemIsNamed) {
    test::TempFolder folder;
    const std::string mnt = (folder / "ro").string(), errFile = (folder / "stderr").string();
    std::filesystem::create_directory(mnt);
    struct Case {
        const char* name;
        bool existing;  // a file there before, which must stay
    };
    for (const Case& c : {Case{"a.wav", false}, Case{"a.flac", false}, Case{"a.mid", false}, Case{"a.wav", true},
                          Case{"a.mid", true}}) {
        SCOPED_TRACE(std::string(c.name) + (c.existing ? " over an old file" : ""));
        const std::string target = mnt + "/" + c.name;
        const std::string old = c.existing ? "printf old >'" + target + "' && " : "";
        const std::string command =
            "unshare --user --map-root-user --mount sh -c \"mount -t tmpfs -o size=64k sonorix-ro '" + mnt +
            "' 2>/dev/null || exit 77; " + old + "mount -o remount,ro '" + mnt + "' || exit 77; " +
            "env -u DISPLAY -u WAYLAND_DISPLAY '" SONORIX_PROGRAM "' --pi --to 20 --export '" + target +
            "'; code=\\$?; [ ! -e '" + target + "' ] || [ \\\"\\$(cat '" + target +
            "')\\\" = old ] || exit 78; exit \\$code\" 2>'" + errFile + "' </dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        std::string err;
        ReadWholeFile(errFile, err);
        if (WEXITSTATUS(status) == 77 || WEXITSTATUS(status) == 127 || err.starts_with("unshare:"))
            GTEST_SKIP() << "no read-only file system can be mounted here (no user namespaces): " << err;
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_THAT(err, ::testing::MatchesRegex("sonorix: [Cc]annot write \".*\": Read-only file system\n"));
    }
}

// The language follows LANGUAGE, then LANG, as Qt reads them; --lang wins
// for a run. The texts the program reads and writes do not follow it.
TEST(Executable, SpeaksTheLanguageOfTheRun) {
    test::TempFolder folder;
    struct Case {
        const char* language;  // nullptr: unset
        const char* lang;
        std::string args;
        std::string outStart, errStart;
    };
    const Case cases[] = {
        {nullptr, "C", "--help", "Usage: sonorix", ""},
        {"de", "C", "--help", "Aufruf: sonorix", ""},
        {nullptr, "fr_FR.UTF-8", "--help", "Usage : sonorix", ""},
        {nullptr, "es_ES.UTF-8", "--bogus", "", "sonorix: opción desconocida --bogus\n\nUso: sonorix"},
        {"fr", "es_ES.UTF-8", "--export a.mid --events", "", "sonorix: --export et --events ne peuvent pas être combinés"},
        {"de", "C", "--lang en --help", "Usage: sonorix", ""},
        {nullptr, "C", "--lang es --data", "", "sonorix: --data necesita un archivo"},
        {"it:fr", "C", "--help", "Usage : sonorix", ""},
        {"de", "C", "--data /nonexistent/d.txt --events", "", "sonorix: Datendatei \"/nonexistent/d.txt\" lässt sich nicht lesen"},
    };
    for (const Case& c : cases) {
        if (c.language) setenv("LANGUAGE", c.language, 1);
        else unsetenv("LANGUAGE");
        setenv("LANG", c.lang, 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        const Result r = RunProgram(folder, c.args);
        EXPECT_THAT(r.out, ::testing::StartsWith(c.outStart)) << c.args << " " << c.lang;
        EXPECT_THAT(r.err, ::testing::StartsWith(c.errStart)) << c.args << " " << c.lang;
    }
    unsetenv("LANGUAGE");
    setenv("LANG", "C", 1);
    // Events are data: the same bytes in every language.
    const Result english = RunProgram(folder, "--pi --to 30 --events");
    setenv("LANGUAGE", "de", 1);
    const Result german = RunProgram(folder, "--pi --to 30 --events");
    unsetenv("LANGUAGE");
    EXPECT_EQ(german.out, english.out);
    EXPECT_FALSE(english.out.empty());
}

// Runs the program as RunProgram does, under `tool` (a command prefix of
// test text), and gives what it wrote on standard error.
std::string ErrorsUnder(const test::TempFolder& folder, const std::string& tool, const std::string& args) {
    const std::string err = (folder / "stderr").string();
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + tool + " '" SONORIX_PROGRAM "' " +
                                args + " >/dev/null 2>'" + err + "' </dev/null";
    const int status = std::system(command.c_str());  // what it wrote tells
    (void)status;
    std::string text;
    ReadWholeFile(err, text);
    return text;
}

// The window comes from a module beside the program's own install; a
// program without it says in one line what is missing.
TEST(Executable, AMissingWindowModuleIsNamedInOneLine) {
    test::TempFolder folder;
    const std::filesystem::path program = folder / "bin" / "sonorix";
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(SONORIX_PROGRAM, program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::string err = (folder / "stderr").string();
    for (const std::string args : {"--pi", "--pi --to 20 --play"}) {
        const std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen '" + program.string() + "' " + args + " 2>'" + err + "'";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << args;
        std::string text;
        ReadWholeFile(err, text);
        EXPECT_THAT(text, ::testing::StartsWith("sonorix: the window, videos and live play need \"" +
                                                folder.path().string() + "/lib"))
            << args;
        EXPECT_THAT(text, ::testing::HasSubstr("/sonorix-window.so\", which cannot be opened: "));
        EXPECT_THAT(text, ::testing::EndsWith("No such file or directory\n"));
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1)
            << args;
    }
}

// The libraries a run loads for its own sake, from the dynamic linker's
// account (LD_DEBUG=files, on standard error beside the program's lines):
// what the program needs and what that needs, and what it opens later,
// without what comes only with the audio and video libraries the program
// opens on demand (FluidSynth itself links JACK, ALSA and SDL's X11).
std::vector<std::string> OwnLibraries(const test::TempFolder& folder, const std::string& args) {
    std::istringstream lines(ErrorsUnder(folder, "LD_DEBUG=files", args));
    std::map<std::string, std::string> requester;  // by file name, the first that asked for it
    for (std::string line; std::getline(lines, line);) {
        const auto file = line.find("file=");
        const auto by = line.find(" by ");
        if (file == std::string::npos || by == std::string::npos) continue;
        const auto name = [](std::string text) {
            return std::filesystem::path(text.substr(0, text.find(' '))).filename().string();
        };
        requester.emplace(name(line.substr(file + 5)), name(line.substr(by + 4)));
    }
    const auto onDemand = [](const std::string& lib) {
        for (const char* prefix : {"libfluidsynth.", "libsndfile.", "libpulse.", "libdbus-1.", "libavcodec.",
                                   "libavformat.", "libavutil.", "libswscale.", "libswresample."})
            if (lib.starts_with(prefix)) return true;
        return false;
    };
    std::vector<std::string> own;
    for (const auto& [lib, first] : requester) {
        std::string at = lib;
        for (int depth = 0; depth < 64 && !onDemand(at) && requester.contains(at); ++depth) at = requester.at(at);
        if (at == "sonorix") own.push_back(lib);
    }
    return own;
}

// A run with no window, no video and no live play opens nothing of them:
// no widgets or painting, no display, no MIDI or sound system library.
TEST(Executable, AHeadlessRunLoadsNoWindowDisplayOrMidiLibrary) {
    test::TempFolder folder;
    const std::vector<std::string> runs{
        "--pi --from 1 --to 100 --events",
        "--pi --to 100 --export '" + (folder / "pi.mid").string() + "'",
        "--pi --to 100 --timing heard --export '" + (folder / "heard.mid").string() + "'",
        "--pi --to 20 --export '" + (folder / "pi.wav").string() + "'",
        "--pi --to 100 --stats",
        "--pi --to 100 --describe",
        "--version",
    };
    const std::vector<std::string> unwanted{"libQt6Widgets", "libQt6Gui", "libX11",    "libxcb",   "libGL",
                                            "libEGL",        "libOpenGL", "libjack",   "libasound", "librtmidi",
                                            "sonorix-window"};
    for (const std::string& run : runs) {
        const std::vector<std::string> own = OwnLibraries(folder, run);
        // What is read is the linker's account: the C library is in it.
        EXPECT_THAT(own, ::testing::Contains(::testing::StartsWith("libc.so"))) << run;
        for (const std::string& name : unwanted)
            EXPECT_THAT(own, ::testing::Not(::testing::Contains(::testing::StartsWith(name)))) << run;
    }
    // The window's module is the program's own, and brings the window's libraries.
    EXPECT_THAT(OwnLibraries(folder, "--pi --to 20 --play --port 'no such port'"),
                ::testing::IsSupersetOf({::testing::StartsWith("sonorix-window"), ::testing::StartsWith("libQt6Widgets"),
                                         ::testing::StartsWith("librtmidi")}));
}

// A headless run reads its data file once: its recipe's digest is taken in
// the same read.
TEST(Executable, AHeadlessRunReadsItsDataFileOnce) {
    test::TempFolder folder;
    if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace cannot run here (Debian's strace)";
    const std::string data = folder.Put("digits.dat", std::string(300000, '7') + "\n" + std::string(300000, '3')).string();
    const std::uintmax_t size = std::filesystem::file_size(data);
    const std::vector<std::string> runs{"--events", "--timing heard --export '" + (folder / "heard.mid").string() + "'",
                                        "--to 30 --export '" + (folder / "digits.wav").string() + "'"};
    for (const std::string& run : runs) {
        std::istringstream lines(
            ErrorsUnder(folder, "strace -f -qq -e trace=openat,read,close -e signal=none", "--data '" + data + "' " + run));
        int opens = 0;
        std::uintmax_t read = 0;
        std::vector<std::string> fds;  // the data file's, while open
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("[pid")) line = line.substr(line.find(']') + 2);
            const auto result = line.rfind(" = ");
            if (result == std::string::npos) continue;
            const std::string value = line.substr(result + 3, line.find(' ', result + 3) - result - 3);
            const std::string fd = line.substr(line.find('(') + 1, line.find_first_of(",)") - line.find('(') - 1);
            if (line.starts_with("openat(") && line.find("digits.dat\"") != std::string::npos && value != "-1") {
                ++opens;
                fds.push_back(value);
            } else if (line.starts_with("read(") && std::find(fds.begin(), fds.end(), fd) != fds.end()) {
                read += std::stoull(value);
            } else if (line.starts_with("close(")) {
                std::erase(fds, fd);
            }
        }
        EXPECT_EQ(opens, 1) << run;
        EXPECT_EQ(read, size) << run;
    }
}

}  // namespace
}  // namespace sonorix

#endif
