// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself, started as a user starts it, with no display.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/atomic_file.h"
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

    const Result r = RunProgram(folder, "--pi --to 20 --play --port jack --connect midi-monitor");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    dump.Stop(SIGINT);
    jackd.Stop(SIGTERM);
    std::string received;
    ReadWholeFile(folder / "dump.txt", received);

    const std::string heard = (folder / "heard.mid").string();
    ASSERT_EQ(RunProgram(folder, "--pi --to 20 --export '" + heard + "' --timing heard").exitCode, 0);
    const std::vector<std::string> notes = NotesOfMidi(heard);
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

}  // namespace
}  // namespace sonorix

#endif
