// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/headless.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <ostream>
#include <system_error>

#include "common/error.h"
#include "common/termination.h"
#include "common/install_paths.h"
#include "common/path_text.h"
#include "data/data_text.h"
#include "common/atomic_file.h"
#include "numbers/numbers_file.h"
#include "render/render.h"
#include "score/checks.h"
#include "score/clip.h"
#include "score/navigation.h"
#include "score/note_event.h"
#include "score/setup.h"
#include "score/voices.h"
#include "settings/ini_file.h"
#include "smf/export.h"

#ifdef SONORIX_VIDEO
#include "video/painting_application.h"
#include "video/render_video.h"
#endif

namespace sonorix::cli {

namespace {

namespace fs = std::filesystem;

// Throws Error `failure` with the system's reason when `file` cannot be read.
void CheckReadable(const fs::path& file, const std::string& failure) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (ec) throw Error(failure, ec.message());
    if (fs::is_directory(status)) throw Error(failure, std::make_error_code(std::errc::is_a_directory).message());
    // A pipe or a device is left to its reader: opening a pipe here would
    // wait for a writer.
    if (!fs::is_regular_file(status)) return;
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(failure, errno != 0 ? std::strerror(errno) : "cannot be opened");
}

// A one-line progress report on a terminal, shown once the work has taken
// a second and redrawn at most ten times a second.
class Progress {
public:
    Progress(std::ostream& err, bool enabled, const char* verb) : err_(err), enabled_(enabled), verb_(verb) {}
    ~Progress() {
        if (shown_) err_ << "\r\x1b[K" << std::flush;
    }
    // Looks at the clock for every 1024th k only: cheap per position.
    void Update(std::int64_t k, std::int64_t n) {
        if ((k & 0x3FF) == 0) Show(k, n);
    }
    void Show(std::int64_t k, std::int64_t n) {
        if (!enabled_) return;
        const auto now = Clock::now();
        if (now - start_ < std::chrono::seconds(1) || now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        shown_ = true;
        err_ << "\rsonorix: " << verb_ << ' ' << k << " of " << n << " (" << (n > 0 ? k * 100 / n : 100) << "%"
             << TimeLeft(now, k, n) << ")\x1b[K" << std::flush;
    }

private:
    using Clock = std::chrono::steady_clock;
    // ", 1:05 left" at the pace so far, once there is a pace to go by.
    std::string TimeLeft(Clock::time_point now, std::int64_t k, std::int64_t n) const {
        if (k <= 0 || k >= n) return {};
        const double elapsed = std::chrono::duration<double>(now - start_).count();
        const auto left = static_cast<std::int64_t>(elapsed * static_cast<double>(n - k) / static_cast<double>(k) + 0.5);
        char text[48];
        std::snprintf(text, sizeof text, ", %lld:%02lld left", static_cast<long long>(left / 60),
                      static_cast<long long>(left % 60));
        return text;
    }

    std::ostream& err_;
    bool enabled_;
    const char* verb_;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point last_{};
};

// A command line the setup cannot take (a --voice it does not have): told
// as a failure, but with the exit status of bad usage.
class UsageError : public Error {
public:
    using Error::Error;
};

// A signal asked the program to end: the work stops where it is.
struct Interrupted {
    int signal;
};

// Asks SignalCaught and ends the work once it answers.
class Interruption {
public:
    explicit Interruption(const SignalCaught& caught) : caught_(caught) {}
    int Signal() const { return caught_ ? caught_() : 0; }
    void Check() const {
        if (const int signal = Signal()) throw Interrupted{signal};
    }
    std::function<bool()> Cancel() const {
        return [this] { return Signal() != 0; };
    }
    // After work that only a cancel ends without a result.
    void CheckCompleted(bool completed) const {
        if (completed) return;
        Check();
        throw Error("the work was cancelled; nothing written");
    }

private:
    const SignalCaught& caught_;
};

// A stream read to its end (standard input, a pipe), bounded as a data
// file is, as its data text. `name` says where it came from.
std::string ReadStreamData(std::istream& in, const std::string& name = "standard input") {
    std::string bytes;
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        if (bytes.size() + static_cast<std::size_t>(in.gcount()) > kMaxDataSize)
            throw Error("cannot load the data from " + name,
                        "longer than " + FormatCount(std::int64_t(kMaxDataSize)) + " bytes");
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) throw Error("cannot read " + name, std::strerror(errno != 0 ? errno : EIO));
    ToDataTextInPlace(bytes);
    if (bytes.size() > kMaxDataSize) throw Error("cannot load the data from " + name, "too large");
    return bytes;
}

// A pipe by name (`--data <(cmd)`, a FIFO) or a terminal has no size to
// know before it is read: it is read as standard input is.
bool IsStream(const fs::path& file) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    return !ec && (fs::is_fifo(status) || fs::is_character_file(status));
}

std::string LoadData(const Options& o, std::istream& in) {
    if (DataFromStdin(o)) return ReadStreamData(in);
    fs::path file;
    if (o.data) {
        file = *o.data;
    } else {
        const auto pi = FindDataFile("pi.dat");
        if (!pi) {
            std::string where;
            for (const fs::path& dir : DataDirectories()) where += (where.empty() ? "" : ", ") + QuotedPathText(dir);
            throw Error("pi.dat not found in " + where);
        }
        file = *pi;
    }
    CheckReadable(file, "cannot read data file " + QuotedPathText(file));
    if (IsStream(file)) {
        errno = 0;
        std::ifstream pipe(file, std::ios::binary);
        if (!pipe) throw Error("cannot read data file " + QuotedPathText(file), std::strerror(errno != 0 ? errno : EIO));
        return ReadStreamData(pipe, "data file " + QuotedPathText(file));
    }
    std::string text;
    if (!LoadDataText(file, text))
        throw Error("cannot load data file " + QuotedPathText(file), "too large or out of memory");
    return text;
}

LoadedNumbers LoadNumbersData(const Options& o, const Setup& setup) {
    const fs::path& file = *o.numbers;
    CheckReadable(file, "cannot read numbers file " + QuotedPathText(file));
    try {
        return LoadNumbers(file, NumberRulesOf(o, setup.numbers));
    } catch (const Error& e) {
        throw Error("cannot load numbers from " + QuotedPathText(file), e.what());
    }
}

Setup LoadOptionsSetup(const Options& o) {
    Setup setup = StartupSetup();
    if (o.settings) {
        CheckReadable(*o.settings, "cannot read settings file " + QuotedPathText(*o.settings));
        setup = LoadSetup(*o.settings);
    }
    for (VoiceSetup& voice : setup.voices) {
        if (o.from) voice.range.noteFrom = *o.from;
        if (o.to) voice.range.noteTo = *o.to;
    }
    if (o.voice && static_cast<std::size_t>(*o.voice) > setup.voices.size()) {
        const std::size_t n = setup.voices.size();
        throw UsageError("--voice " + std::to_string(*o.voice),
                         "the setup has " + (n == 1 ? std::string("one voice") : std::to_string(n) + " voices"));
    }
    return setup;
}

// Names each table line of the settings file that plays differently from
// what it says, once, with the file and line; first, a voice read under
// another number than its section's.
void WarnSettingsLines(const Options& o, std::ostream& err) {
    if (!o.settings || o.quiet) return;
    std::string text;
    if (ReadBoundedFile(*o.settings, text, IniFile::kMaxFileSize)) return;  // the load has said why
    const std::string name = PathText(o.settings->filename());
    if (const std::optional<RenumberedVoice> moved = FirstRenumberedVoice(*o.settings))
        err << RenumberedVoiceText(name, *moved) << '\n';
    for (const LineProblem& p : CheckSettingsTables(text))
        err << name << " line " << p.line << ": " << p.problem << '\n';
}

// Whether any position of a voice's range has a note; stops at the first.
bool AnyNote(VoiceScores& voices) {
    for (std::size_t k = 0; k < voices.Count(); ++k) {
        Score& score = voices.ScoreOf(k);
        for (std::int64_t p = std::max<std::int64_t>(score.First(), 1); p <= score.Last(); ++p)
            if (score.Resolve(p).HasNote()) return true;
    }
    return false;
}

std::string RangeText(std::int64_t first, std::int64_t last) {
    return FormatCount(first) + "\u2013" + FormatCount(last);
}

// A temporary folder for output that goes to standard output once whole.
class StdoutSpool {
public:
    explicit StdoutSpool(const std::string& extension) {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "sonorix-XXXXXX").string();
        if (ec || !::mkdtemp(pattern.data()))
            throw Error("cannot make a temporary folder", std::strerror(errno != 0 ? errno : EIO));
        folder_ = pattern;
        file_ = folder_ / ("out" + extension);
    }
    ~StdoutSpool() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    StdoutSpool(const StdoutSpool&) = delete;
    StdoutSpool& operator=(const StdoutSpool&) = delete;

    const fs::path& File() const { return file_; }
    void CopyTo(std::ostream& out) const {
        std::ifstream in(file_, std::ios::binary);
        out << in.rdbuf();
        out.flush();
        if (!in || !out) throw Error("cannot write to standard output", std::strerror(errno != 0 ? errno : EIO));
    }

private:
    fs::path folder_;
    fs::path file_;
};

void Export(const Options& o, VoiceScores& voices, std::ostream& err, bool errIsTerminal,
            const Interruption& interruption) {
    Progress progress(err, errIsTerminal, "exporting position");
    const ExportProgress step = [&progress, &interruption](std::int64_t k, std::int64_t n) {
        progress.Update(k, n);
        if ((k & 0x3FF) == 0) interruption.Check();
    };
    const VoiceExport exported =
        o.timing == Timing::Heard ? ExportVoicesHeard(voices, step) : ExportVoices(voices, step);
    interruption.Check();
    try {
        exported.SaveToFile(o.output);
    } catch (const Error& e) {
        // In the command line's words, as its other failures are.
        throw Error("cannot write " + QuotedPathText(o.output), e.reason());
    }
}

// Without --force, a render or video that may not fit is refused.
std::function<bool(const SpaceShortage&)> RefusalOfShortage(const Options& o) {
    if (o.force) return {};
    return [&o](const SpaceShortage& shortage) -> bool {
        throw Error("not enough space for " + QuotedPathText(o.output),
                    SpaceShortageText(shortage) + " (--force renders it anyway)");
    };
}

// The SoundFont a render uses: --soundfont, else the settings file's, else
// the default.
fs::path SoundFontOf(const Options& o, const Setup& setup) {
    if (o.soundFont) return *o.soundFont;
    if (!setup.soundFont.empty()) return fs::path(std::u8string(setup.soundFont.begin(), setup.soundFont.end()));
    return DefaultSoundFontFile();
}

RenderResult Render(SynthEngine& engine, const Options& o, const Setup& setup, VoiceScores& voices,
                    std::optional<std::int64_t> clipMs, std::ostream& err, bool errIsTerminal,
                    const Interruption& interruption) {
    // Known before any data is read, as a bad SoundFont is.
    CheckedAudioFormat(o.output);
    RenderOptions options;
    options.soundFont = SoundFontOf(o, setup);
    options.clipMs = clipMs;
    options.loudnessTarget = LoudnessTarget(o);
    options.threads = o.threads;
    Progress progress(err, errIsTerminal, "rendering second");
    RenderHooks hooks;
    hooks.progress = [&progress](std::int64_t doneMs, std::int64_t totalMs) {
        progress.Show(doneMs / 1000, totalMs / 1000);
    };
    hooks.shortOfSpace = RefusalOfShortage(o);
    hooks.cancelled = interruption.Cancel();
    const RenderResult result = RenderAudio(engine, voices, o.output, options, hooks);
    interruption.CheckCompleted(result.completed);
    return result;
}

RenderResult MakeVideo(SynthEngine& engine, const Options& o, const Setup& setup, Score& score, VoiceScores& voices,
                       std::optional<std::int64_t> clipMs, std::ostream& err, bool errIsTerminal,
                       const Interruption& interruption) {
#ifdef SONORIX_VIDEO
    VideoOptions options;
    options.audio.soundFont = SoundFontOf(o, setup);
    options.audio.clipMs = clipMs;
    options.audio.loudnessTarget = LoudnessTarget(o);
    options.audio.threads = o.threads;
    options.video.size = {o.videoWidth, o.videoHeight};
    options.video.fps = o.fps;
    const fs::path data = o.numbers ? *o.numbers : o.data ? *o.data : fs::path("pi.dat");
    options.caption.dataName = PathText(data.filename());
    if (o.settings) options.caption.settingsName = PathText(o.settings->filename());
    Progress progress(err, errIsTerminal, "making second");
    RenderHooks hooks;
    hooks.progress = [&progress](std::int64_t doneMs, std::int64_t totalMs) {
        progress.Show(doneMs / 1000, totalMs / 1000);
    };
    hooks.shortOfSpace = RefusalOfShortage(o);
    hooks.cancelled = interruption.Cancel();
    const PaintingApplication painting;
    const RenderResult result = RenderVideo(engine, score, voices, o.output, options, hooks);
    interruption.CheckCompleted(result.completed);
    return result;
#else
    (void)engine, (void)setup, (void)score, (void)voices, (void)clipMs, (void)err, (void)errIsTerminal, (void)interruption;
    throw Error("cannot write " + QuotedPathText(o.output), "this build of sonorix makes no videos");
#endif
}

void AppendNumber(std::string& out, std::int64_t n) {
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, end);
}

// `numbers`: the rows' numbers, listed beside their symbols. With several
// voices in the setup, each row says its voice first.
void Events(VoiceScores& voices, const LoadedNumbers* numbers, std::ostream& out, std::ostream& err,
            bool errIsTerminal, const Interruption& interruption) {
    Progress progress(err, errIsTerminal, "listing position");
    std::string buffer = numbers ? "position\tsymbol\tvalue\tnote\tinstrument\tduration_ms\tvolume\tstart_ms\n"
                                 : "position\tsymbol\tnote\tinstrument\tduration_ms\tvolume\tstart_ms\n";
    const bool several = voices.Several();
    if (several) buffer.insert(0, "voice\t");
    const auto flush = [&] {
        out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        buffer.clear();
        if (!out) throw Error("cannot write the events", std::strerror(errno != 0 ? errno : EIO));
    };
    std::int64_t total = 0;
    for (std::size_t k = 0; k < voices.Count(); ++k)
        total += std::max<std::int64_t>(voices.ScoreOf(k).Last() - voices.ScoreOf(k).First() + 1, 0);
    VoiceMerge merge(voices);
    VoiceEvent v;
    for (std::int64_t row = 1; merge.Next(v); ++row) {
        progress.Update(row, total);
        if ((row & 0x3FF) == 0) interruption.Check();
        const NoteEvent& e = v.event;
        if (several) {
            AppendNumber(buffer, static_cast<std::int64_t>(v.voice) + 1);
            buffer += '\t';
        }
        AppendNumber(buffer, e.position);
        buffer += '\t';
        buffer += SymbolCell(e.symbol);
        buffer += '\t';
        if (numbers) {
            buffer += numbers->ValueText(e.position);
            buffer += '\t';
        }
        buffer += e.noteText;
        buffer += '\t';
        if (e.HasNote()) {
            AppendNumber(buffer, e.instrument);
            buffer += '\t';
            AppendNumber(buffer, e.duration);
            buffer += '\t';
            AppendNumber(buffer, e.volume);
        } else {
            buffer += "\t\t";
        }
        buffer += '\t';
        AppendNumber(buffer, v.startMs);
        buffer += '\n';
        if (buffer.size() >= 1 << 16) flush();
    }
    flush();
    out.flush();
    if (!out) throw Error("cannot write the events", std::strerror(errno != 0 ? errno : EIO));
}

}  // namespace

int RunHeadless(SynthEngine& engine, const Options& given, std::ostream& out, std::ostream& err, bool errIsTerminal,
                std::istream* in, const SignalCaught& signalCaught) {
    const Interruption interruption(signalCaught);
    try {
        Options o = given;
        std::optional<StdoutSpool> spool;
        if (ExportToStdout(o)) {
            spool.emplace(o.format);
            o.output = spool->File();
        }
        if (o.mode == Mode::Export && o.audio) CheckedAudioFormat(o.output);
        if (o.mode == Mode::Export && (o.audio || o.video) && o.soundFont) CheckSoundFont(*o.soundFont);
        std::optional<LoadedNumbers> numbers;
        std::string data;
        Setup setup;
        if (o.numbers) {
            // The settings file's rules come first, the command line's over them.
            setup = LoadOptionsSetup(o);
            numbers = LoadNumbersData(o, setup);
            data = std::move(numbers->text);
        } else {
            data = LoadData(o, in ? *in : std::cin);
            setup = LoadOptionsSetup(o);
        }
        WarnSettingsLines(o, err);
        interruption.Check();
        std::optional<std::int64_t> clipMs;
        std::optional<std::size_t> only;
        if (o.voice) only = static_cast<std::size_t>(*o.voice - 1);
        {
            VoiceScores whole(data, setup, only);
            if (whole.Count() == 0)
                throw Error("every voice of the setup is muted (or another is soloed); nothing written");
            // One voice says its range; several, the first voice's as the window shows it.
            Score& first = whole.ScoreOf(0);
            bool anyPosition = false;
            for (std::size_t k = 0; k < whole.Count(); ++k)
                anyPosition = anyPosition || whole.ScoreOf(k).Last() >= std::max<std::int64_t>(whole.ScoreOf(k).First(), 1);
            // A clip runs past "Note to" as far as the data goes: only its
            // own emptiness counts.
            if (!o.seconds && !anyPosition)
                throw Error("the range " + RangeText(first.Range().noteFrom, first.Range().noteTo) +
                            " holds no position of the data (" + FormatCount(whole.DataSize()) +
                            " symbols); nothing written");
            if (o.seconds) {
                const auto ms = static_cast<std::int64_t>(std::llround(*o.seconds * 1000.0));
                bool anyStarts = false;
                for (std::size_t k = 0; k < whole.Count(); ++k)
                    anyStarts = anyStarts || whole.ScoreOf(k).First() <= whole.DataSize();
                if (!anyStarts)
                    throw Error("the clip from position " + FormatCount(first.First()) + " starts past the end of the data (" +
                                FormatCount(whole.DataSize()) + " symbols); nothing written");
                const VoicesClip clip = *ClipVoices(whole, ms);
                if (clip.Empty())
                    throw Error("the clip of " + FormatClock(ms) + " from position " + FormatCount(first.First()) +
                                " is empty: no position from there to the end of the data has a note; nothing written");
                setup = ClipSetup(setup, whole, clip);
                clipMs = clip.lengthMs;
            }
        }
        VoiceScores voices(data, setup, only);
        Score& score = voices.ScoreOf(0);
        const std::string range = RangeText(score.First(), score.Last());
        bool silent = false;
        if (o.mode == Mode::Export && o.audio) {
            const RenderResult result = Render(engine, o, setup, voices, clipMs, err, errIsTerminal, interruption);
            silent = result.notes == 0;
            if (spool) spool->CopyTo(out);
            if (!o.quiet && !silent) {
                const std::string name = spool ? std::string("standard output") : PathText(given.output.filename());
                err << "sonorix: " << ExportedText(result, name) << '\n';
            }
        } else if (o.mode == Mode::Export && o.video) {
            const RenderResult result = MakeVideo(engine, o, setup, score, voices, clipMs, err, errIsTerminal, interruption);
            silent = result.notes == 0;
            if (!o.quiet && !silent) err << "sonorix: " << ExportedText(result, PathText(o.output.filename())) << '\n';
        } else if (o.mode == Mode::Export) {
            silent = !AnyNote(voices);
            Export(o, voices, err, errIsTerminal, interruption);
            if (spool) spool->CopyTo(out);
        } else {
            Events(voices, numbers ? &*numbers : nullptr, out, err, errIsTerminal, interruption);
        }
        if (silent && !o.quiet) err << "warning: no position of " << range << " has a note; the file is silent\n";
        return kExitOk;
    } catch (const Interrupted& i) {
        err << "sonorix: stopped by " << SignalName(i.signal)
            << (given.mode == Mode::Export ? "; nothing written\n" : "\n");
        return ExitCodeForSignal(i.signal);
    } catch (const Error& e) {
        err << "sonorix: " << e.what() << (e.reason().empty() ? "" : ": ") << e.reason() << '\n';
        if (dynamic_cast<const UsageError*>(&e) != nullptr) return kExitUsage;
    } catch (const std::bad_alloc&) {
        err << "sonorix: out of memory\n";
    } catch (const std::exception& e) {
        // Anything else (a thread that cannot start) still unwinds, taking
        // the temporary file with it, and is told in one line.
        err << "sonorix: " << e.what() << '\n';
    }
    return kExitFailure;
}

}  // namespace sonorix::cli
