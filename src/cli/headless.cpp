// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/headless.h"

#include "cli/cli_text.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <ostream>
#include <system_error>

#include "common/error.h"
#include "common/termination.h"
#include "common/install_paths.h"
#include "common/path_text.h"
#include "data/data_text.h"
#include "cli/abx_trials.h"
#include "cli/lab_text.h"
#include "cli/recipe_file.h"
#include "notation/notation.h"
#include "notation/score_export.h"
#include "common/atomic_file.h"
#include "numbers/numbers_file.h"
#include "recipe/recipe.h"
#include "recipe/sha256.h"
#include "render/render.h"
#include "score/checks.h"
#include "score/clip.h"
#include "score/navigation.h"
#include "score/note_event.h"
#include "score/musical_time.h"
#include "score/setup.h"
#include "score/sources.h"
#include "score/voices.h"
#include "settings/ini_file.h"
#include "smf/export.h"

// The program's own executable hands a video and live play to the window's
// module, which has them; it is built without them (SONORIX_HEADLESS_ONLY).
#if defined(SONORIX_VIDEO) && !defined(SONORIX_HEADLESS_ONLY)
#define SONORIX_MAKES_VIDEO
#include "video/painting_application.h"
#include "video/render_video.h"
#endif
#ifndef SONORIX_HEADLESS_ONLY
#include "cli/live_play.h"
#include "midi/own_ports.h"
#include "midi/platform_midi.h"
#endif

namespace sonorix::cli {

namespace {

namespace fs = std::filesystem;

// Throws Error `failure` with the system's reason when `file` cannot be read.
// CheckReadable's checks, giving the regular file opened, so that its
// reader need not open it again; anything else comes back unopened.
std::ifstream OpenReadable(const fs::path& file, const std::string& failure) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (ec) throw Error(failure, ec.message());
    if (fs::is_directory(status)) throw Error(failure, std::make_error_code(std::errc::is_a_directory).message());
    // A pipe or a device is left to its reader: opening a pipe here would
    // wait for a writer.
    if (!fs::is_regular_file(status)) return {};
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(failure, errno != 0 ? std::strerror(errno) : "cannot be opened");
    return in;
}

void CheckReadable(const fs::path& file, const std::string& failure) { (void)OpenReadable(file, failure); }

// A one-line progress report on a terminal, shown once the work has taken
// a second and redrawn at most ten times a second.
class Progress {
public:
    // `counted` says "%1 of %2" of what.
    Progress(std::ostream& err, bool enabled, std::string counted)
        : err_(err), enabled_(enabled), counted_(std::move(counted)), left_(translate("CommandLine", ", %1 left")) {}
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
        err_ << "\rsonorix: " << Arg(counted_, {std::to_string(k), std::to_string(n)}) << " ("
             << (n > 0 ? k * 100 / n : 100) << "%"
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
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(left / 60), static_cast<long long>(left % 60));
        return Arg(left_, text);
    }

    std::ostream& err_;
    bool enabled_;
    std::string counted_;
    std::string left_;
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
        throw Error(translate("CommandLine", "the work was cancelled; nothing written"));
    }

private:
    const SignalCaught& caught_;
};

// A stream read to its end (standard input, a pipe), bounded as a data
// file is, as its data text. `name` says where it came from.
std::string ReadStreamData(std::istream& in, const std::string& name = translate("CommandLine", "standard input")) {
    std::string bytes;
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        if (bytes.size() + static_cast<std::size_t>(in.gcount()) > kMaxDataSize)
            throw Error(Arg(translate("CommandLine", "cannot load the data from %1"), name),
                        "longer than " + FormatCount(std::int64_t(kMaxDataSize)) + " bytes");
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) throw Error(Arg(translate("CommandLine", "cannot read %1"), name), std::strerror(errno != 0 ? errno : EIO));
    ToDataTextInPlace(bytes);
    if (bytes.size() > kMaxDataSize) throw Error(Arg(translate("CommandLine", "cannot load the data from %1"), name), "too large");
    return bytes;
}

// A pipe by name (`--data <(cmd)`, a FIFO) or a terminal has no size to
// know before it is read: it is read as standard input is.
bool IsStream(const fs::path& file) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    return !ec && (fs::is_fifo(status) || fs::is_character_file(status));
}

// The exports whose file carries a recipe, which names the data file's digest.
bool WritesRecipe(const Options& o) {
    return o.mode == Mode::Export && (o.audio || o.video || (!o.score && o.timing == Timing::Heard));
}

// `file` receives the file read; it stays empty for standard input.
// `digest`, when given, receives the file's digest, taken in the one read.
std::string LoadData(const Options& o, std::istream& in, fs::path& file, std::optional<FileDigest>* digest) {
    if (DataFromStdin(o)) return ReadStreamData(in);
    if (o.data) {
        file = *o.data;
    } else {
        const auto pi = FindDataFile("pi.dat");
        if (!pi) {
            std::string where;
            for (const fs::path& dir : DataDirectories()) where += (where.empty() ? "" : ", ") + QuotedPathText(dir);
            throw Error(Arg(translate("CommandLine", "pi.dat not found in %1"), where));
        }
        file = *pi;
    }
    std::ifstream opened = OpenReadable(file, Arg(translate("CommandLine", "cannot read data file %1"), QuotedPathText(file)));
    if (IsStream(file)) {
        errno = 0;
        std::ifstream pipe(file, std::ios::binary);
        if (!pipe)
            throw Error(Arg(translate("CommandLine", "cannot read data file %1"), QuotedPathText(file)),
                        std::strerror(errno != 0 ? errno : EIO));
        std::string text = ReadStreamData(pipe, Arg(translate("CommandLine", "data file %1"), QuotedPathText(file)));
        file.clear();  // no file to find it by again: a recipe names it as standard input's
        return text;
    }
    std::string text;
    FileDigester digester;
    const bool loaded = !opened.is_open() ? LoadDataText(file, text)
                        : digest ? LoadDataText(opened, text, [&digester](std::string_view b) { digester.Update(b); })
                                 : LoadDataText(opened, text);
    if (digest && opened.is_open() && loaded) *digest = digester.Final();
    if (!loaded)
        throw Error(Arg(translate("CommandLine", "cannot load data file %1"), QuotedPathText(file)), "too large or out of memory");
    return text;
}

// The numbers as the shared text, the file they came from, and the columns
// other voices read, all in one pass over the file.
struct NumbersData {
    LoadedNumbers loaded;
    std::shared_ptr<const NumbersFile> file;
    std::shared_ptr<const std::map<std::size_t, NumberColumn>> columns;
};

// The lowest channel no voice of `setup` takes, the percussion channel
// last; 0 when all are taken.
std::int32_t FreeChannel(const Setup& setup) {
    for (const std::int32_t channel : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 10}) {
        const bool taken = std::any_of(setup.voices.begin(), setup.voices.end(),
                                       [channel](const VoiceSetup& v) { return v.channel == channel; });
        if (!taken) return channel;
    }
    return 0;
}

// Each further --column is a voice of voice 1's tables reading that column.
void AddColumnVoices(const Options& o, Setup& setup) {
    if (o.moreColumns.empty()) return;
    if (setup.voices.size() + o.moreColumns.size() > static_cast<std::size_t>(kMaxVoices))
        throw UsageError("--column " + o.moreColumns.back(),
                         Arg(translate("CommandLine", "a setup has at most %1 voices"), std::to_string(kMaxVoices)));
    for (const std::string& column : o.moreColumns) {
        VoiceSetup voice = setup.voices.front();
        voice.source = "column:" + column;
        voice.mute = voice.solo = false;
        if (const std::int32_t channel = FreeChannel(setup)) voice.channel = channel;
        setup.voices.push_back(std::move(voice));
    }
}

// Reads the file, adds the voices of further columns to `setup` and, unless
// --to says otherwise, plays every row.
NumbersData LoadNumbersData(const Options& o, Setup& setup) {
    const fs::path& file = *o.numbers;
    CheckReadable(file, Arg(translate("CommandLine", "cannot read numbers file %1"), QuotedPathText(file)));
    AddColumnVoices(o, setup);
    NumbersData out;
    try {
        const NumberRules rules = NumberRulesOf(o, setup.numbers);
        std::string bytes;
        if (const auto problem = ReadBoundedFile(file, bytes, kMaxNumbersFileSize)) throw Error(*problem);
        auto numbers = std::make_shared<const NumbersFile>(std::move(bytes));
        const auto column = numbers->FindColumn(rules.column);
        if (!column) throw Error(numbers->NoColumnText(rules.column));
        const auto label = numbers->LabelColumn(o.label.value_or(""));
        if (o.label && !label) throw Error("--label " + *o.label + ": " + numbers->NoColumnText(*o.label));
        std::vector<std::size_t> columns{*column};
        SharedData probe;
        probe.numbers = numbers;
        for (std::size_t i = 0; i < setup.voices.size(); ++i)
            if (const auto c = SourceColumn(probe, setup, i)) columns.push_back(*c);
        std::shared_ptr<RowLabels> labels;
        if (label && *label != *column) labels = std::make_shared<RowLabels>();
        std::vector<NumberColumn> read = numbers->ReadColumns(columns, labels.get(), label.value_or(0));
        auto others = std::make_shared<std::map<std::size_t, NumberColumn>>();
        for (std::size_t k = 1; k < columns.size(); ++k) others->emplace(columns[k], std::move(read[k]));
        out.loaded = BandColumn(*numbers, *column, std::move(read.front()), rules);
        out.loaded.labels = std::move(labels);
        out.file = std::move(numbers);
        out.columns = std::move(others);
    } catch (const std::bad_alloc&) {
        throw Error(Arg(translate("CommandLine", "cannot load numbers from %1"), QuotedPathText(file)),
                    translate("CommandLine", "out of memory"));
    } catch (const Error& e) {
        throw Error(Arg(translate("CommandLine", "cannot load numbers from %1"), QuotedPathText(file)), e.what());
    }
    if (!o.to) {
        const auto last = static_cast<std::int32_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(out.loaded.text.size()), INT32_MAX));
        for (VoiceSetup& voice : setup.voices) voice.range.noteTo = std::max(last, 1);
    }
    return out;
}

// `base`: the setup a recipe brought, in place of a settings file.
Setup LoadOptionsSetup(const Options& o, const std::optional<Setup>& base) {
    Setup setup = base.value_or(StartupSetup());
    if (o.settings) {
        CheckReadable(*o.settings, Arg(translate("CommandLine", "cannot read settings file %1"), QuotedPathText(*o.settings)));
        setup = LoadSetup(*o.settings);
    }
    for (VoiceSetup& voice : setup.voices) {
        if (o.from) voice.range.noteFrom = *o.from;
        if (o.to) voice.range.noteTo = *o.to;
    }
    if (o.voice && static_cast<std::size_t>(*o.voice) > setup.voices.size()) {
        const std::size_t n = setup.voices.size();
        throw UsageError("--voice " + std::to_string(*o.voice),
                         n == 1 ? translate("CommandLine", "the setup has one voice")
                                : Arg(translate("CommandLine", "the setup has %1 voices"), std::to_string(n)));
    }
    return setup;
}

// The command line's musical time over the settings file's. A length sets
// the speed; one no speed reaches is an error.
void ApplyTimeOptions(const Options& o, std::string_view data, Setup& setup) {
    if (o.speed) setup.time.speed = *o.speed;
    if (o.tempo) setup.time.tempo = *o.tempo;
    if (o.meter) setup.time.meter = ReadMeter(*o.meter);
    if (!o.lengthMs) return;
    std::optional<std::size_t> only;
    if (o.voice) only = static_cast<std::size_t>(*o.voice - 1);
    const std::optional<double> speed = SpeedForLength(data, setup, *o.lengthMs, only);
    if (!speed)
        throw Error(Arg(translate("CommandLine", "no speed from 25 % to 400 % makes the range last %1; nothing written"),
                        FormatClock(*o.lengthMs)));
    setup.time.speed = *speed;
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
        err << Arg(translate("CommandLine", "%1 line %2: %3"), {name, std::to_string(p.line), p.problem}) << '\n';
}

std::string RangeText(std::int64_t first, std::int64_t last) {
    return FormatCount(first) + "\u2013" + FormatCount(last);
}

// Sources that could not be read, and ranges the data do not fill: told,
// and the voices play what they have.
void WarnRanges(const Options& o, VoiceScores& voices, std::ostream& err) {
    for (const std::string& problem : voices.Problems()) err << Arg(translate("CommandLine", "warning: %1; the voice is silent"), problem) << '\n';
    for (std::size_t k = 0; k < voices.Count(); ++k) {
        if (!voices.TextOf(k).problem.empty()) continue;
        const Score& score = voices.ScoreOf(k);
        const std::int64_t size = static_cast<std::int64_t>(voices.TextOf(k).text.size());
        const std::string voice =
            voices.Several() ? Arg(translate("CommandLine", "voice %1: "), std::to_string(voices.IndexOf(k) + 1)) : "";
        const std::string symbols = Arg(voices.TextOf(k).rows ? translate("CommandLine", "%1 rows")
                                                               : translate("CommandLine", "%1 symbols"),
                                        FormatCount(size));
        if (score.First() > size && size > 0)
            err << Arg(translate("CommandLine", "warning: %1the range starts at %2, past the end of the data (%3)"),
                       {voice, FormatCount(score.First()), symbols})
                << '\n';
        else if (o.to && score.Range().noteTo > size)
            err << Arg(translate("CommandLine", "warning: %1the data (%2) end before the range %3; it plays to %4"),
                       {voice, symbols, RangeText(score.First(), score.Range().noteTo), FormatCount(size)})
                << '\n';
    }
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

// A temporary folder for output that goes to standard output once whole.
class StdoutSpool {
public:
    explicit StdoutSpool(const std::string& extension) {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "sonorix-XXXXXX").string();
        if (ec || !::mkdtemp(pattern.data()))
            throw Error(translate("CommandLine", "cannot make a temporary folder"), std::strerror(errno != 0 ? errno : EIO));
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
        if (!in || !out) throw Error(translate("CommandLine", "cannot write to standard output"), std::strerror(errno != 0 ? errno : EIO));
    }

private:
    fs::path folder_;
    fs::path file_;
};

FileTags TagsOf(const std::optional<Recipe>& recipe) {
    FileTags tags;
    if (!recipe) return tags;
    const Recipe& r = *recipe;
    tags.title = RecipeTitle(r);
    tags.artist = "Sonorix";
    tags.comment = RecipeComment(r);
    return tags;
}

// Data read from standard input has no file to be found by: the recipe
// names it so, with the digest of its text.
Recipe StdinRecipe(const Setup& setup, const std::string& data) {
    Recipe r;
    r.settings = SettingsTextOf(setup);
    r.dataName = "standard input";
    r.dataSize = data.size();
    r.dataSha256 = Sha256Hex(data);
    r.from = setup.voices.front().range.noteFrom;
    r.to = setup.voices.front().range.noteTo;
    if (setup.time.speed != kNormalSpeed) r.speed = FormatDecimal(setup.time.speed);
    return r;
}

// Reads --recipe's file into `o` (its data, and its clip and voice where
// the command line gives none) and returns its setup. Throws Error naming
// the file when it has no recipe or its data is gone or changed.
Setup TakeRecipe(Options& o) {
    const fs::path& file = *o.recipe;
    CheckReadable(file, "cannot read " + QuotedPathText(file));
    const Recipe recipe = RecipeOfFile(file);
    const fs::path data = FindRecipeData(recipe, file, DataDirectories());
    (recipe.numbers ? o.numbers : o.data) = data;
    // The ranges are in the settings as the run took them, every voice's
    // own: the recipe's from and to (the first voice's) would overwrite them.
    if (!o.seconds && recipe.clipMs) o.seconds = static_cast<double>(*recipe.clipMs) / 1000.0;
    if (!o.voice && recipe.voice) o.voice = recipe.voice;
    return SetupOfSettingsText(recipe.settings);
}

// `recipe`: the heard timing's, empty for the fixed timing, whose bytes are Export MIDI's.
void Export(const Options& o, VoiceScores& voices, const std::string& recipe, std::ostream& err, bool errIsTerminal,
            const Interruption& interruption) {
    Progress progress(err, errIsTerminal, translate("CommandLine", "exporting position %1 of %2"));
    // Voices written at once tell k in leaps: every 1024th is passed, not met.
    const ExportProgress step = [&progress, &interruption, due = std::int64_t{0x400}](std::int64_t k, std::int64_t n) mutable {
        if (k < due) return;
        due = (k | 0x3FF) + 1;
        progress.Show(k, n);
        interruption.Check();
    };
    // In the command line's words, as its other failures are.
    const auto cannotWrite = [&o](const Error& e) {
        return Error(Arg(translate("CommandLine", "cannot write %1"), QuotedPathText(o.output)), e.reason());
    };
    std::optional<MidiFileOut> file;
    try {
        file.emplace(o.output);
    } catch (const Error& e) {
        throw cannotWrite(e);
    }
    // Each track goes into the file while the later ones are walked.
    ExportVoicesInto(*file, voices, o.timing == Timing::Heard ? ExportTiming::Heard : ExportTiming::Fixed, step, recipe);
    interruption.Check();
    try {
        file->Commit();
    } catch (const Error& e) {
        throw cannotWrite(e);
    }
}

// Sheet music of the voices. Returns the notes written.
std::int64_t MakeScore(const Options& o, VoiceScores& voices, const std::string& range, std::ostream& err,
                       bool errIsTerminal, const Interruption& interruption) {
    const auto format = ScoreFormatOf(o.output);
    if (!format) throw Error("cannot write " + QuotedPathText(o.output), "not a score's file name");
    if (*format == ScoreFormat::Pdf && !FindLilyPond())
        throw Error("making a PDF needs LilyPond", "install the package lilypond");
    // The tempo and meter the setup is notated in.
    const NotationTime time = NotationTimeOf(voices.Time());
    std::int64_t total = 0;
    for (std::size_t k = 0; k < voices.Count(); ++k)
        total += std::max<std::int64_t>(0, voices.ScoreOf(k).Last() - voices.ScoreOf(k).First() + 1);
    Progress progress(err, errIsTerminal, translate("CommandLine", "notating position %1 of %2"));
    const auto notated = Notate(voices, time, interruption.Cancel(),
                                [&](std::int64_t done) { progress.Show(std::min(done, total), total); });
    interruption.CheckCompleted(notated.has_value());
    if (!o.force && notated->notes > kScoreNoteWarning)
        throw Error("not writing " + QuotedPathText(o.output),
                    FormatCount(notated->notes) + " notes are more than a notation program opens (--force writes it anyway)");
    ScoreInfo info;
    const fs::path data = o.numbers ? *o.numbers : o.data ? *o.data : fs::path("pi.dat");
    info.title = o.title ? *o.title : PathText(data.stem());
    if (o.settings) info.setupName = PathText(o.settings->filename());
    info.range = range;
    try {
        interruption.CheckCompleted(WriteScore(o.output, *format, *notated, info, interruption.Cancel()));
    } catch (const Error& e) {
        throw Error(e.what() == std::string_view("making a PDF needs LilyPond") ? e.what()
                                                                               : "cannot write " + QuotedPathText(o.output),
                    e.reason());
    }
    if (!o.quiet) {
        const std::string rounding = RoundingText(*notated);
        if (!rounding.empty()) err << "sonorix: " << rounding << '\n';
    }
    return notated->notes;
}

// Without --force, a render or video that may not fit is refused.
std::function<bool(const SpaceShortage&)> RefusalOfShortage(const Options& o) {
    if (o.force) return {};
    return [&o](const SpaceShortage& shortage) -> bool {
        throw Error(Arg(translate("CommandLine", "not enough space for %1"), QuotedPathText(o.output)),
                    Arg(translate("CommandLine", "%1 (--force renders it anyway)"), SpaceShortageText(shortage)));
    };
}

// The SoundFont a render uses: --soundfont, else the settings file's, else
// the default.
fs::path SoundFontOf(const Options& o, const Setup& setup) {
    if (o.soundFont) return *o.soundFont;
    // The settings hold the name as UTF-8 bytes, hence the char8_t string.
    if (!setup.soundFont.empty()) return fs::path(std::u8string(setup.soundFont.begin(), setup.soundFont.end()));
    return DefaultSoundFontFile();
}

RenderResult Render(SynthEngine& engine, const Options& o, const Setup& setup, VoiceScores& voices,
                    std::optional<std::int64_t> clipMs, const FileTags& tags, std::ostream& err, bool errIsTerminal,
                    const Interruption& interruption) {
    // Known before any data is read, as a bad SoundFont is.
    CheckedAudioFormat(o.output);
    RenderOptions options;
    options.soundFont = SoundFontOf(o, setup);
    options.clipMs = clipMs;
    options.loudnessTarget = LoudnessTarget(o);
    options.tags = tags;
    options.threads = o.threads;
    Progress progress(err, errIsTerminal, translate("CommandLine", "rendering second %1 of %2"));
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

#ifdef SONORIX_MAKES_VIDEO
// A row of a series as a video's header says it: its label, then each
// voice's value by its column ("2024-03-05 \u00b7 temp 23.4 \u00b7 rain 5").
std::string SeriesRowText(VoiceScores& voices, const RowLabels* labels, std::int64_t position) {
    std::string text = labels ? std::string(labels->At(position)) : std::string();
    for (std::size_t k = 0; k < voices.Count(); ++k) {
        const std::string value = voices.ValueText(k, position);
        if (value.empty() && !voices.TextOf(k).values) continue;
        if (!text.empty()) text += " \u00b7 ";
        const std::string& name = voices.TextOf(k).name;
        text += (name.empty() ? "voice " + std::to_string(voices.IndexOf(k) + 1) : name) + " " + (value.empty() ? "\u2013" : value);
    }
    return text;
}

#endif

RenderResult MakeVideo(SynthEngine& engine, const Options& o, const Setup& setup, Score& score, VoiceScores& voices,
                       const RowLabels* labels, std::optional<std::int64_t> clipMs, const FileTags& tags,
                       std::ostream& err, bool errIsTerminal, const Interruption& interruption) {
#ifdef SONORIX_MAKES_VIDEO
    VideoOptions options;
    options.audio.soundFont = SoundFontOf(o, setup);
    options.audio.clipMs = clipMs;
    options.audio.loudnessTarget = LoudnessTarget(o);
    options.audio.tags = tags;
    options.audio.threads = o.threads;
    options.video.size = {o.videoWidth, o.videoHeight};
    options.video.fps = o.fps;
    const fs::path data = o.numbers ? *o.numbers : o.data ? *o.data : fs::path("pi.dat");
    options.caption.dataName = PathText(data.filename());
    if (o.settings) options.caption.settingsName = PathText(o.settings->filename());
    if (o.title) options.header.title = *o.title;
    if (o.numbers)
        options.header.rowText = [&voices, labels](std::int64_t position) { return SeriesRowText(voices, labels, position); };
    Progress progress(err, errIsTerminal, translate("CommandLine", "making second %1 of %2"));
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
    (void)engine, (void)setup, (void)score, (void)voices, (void)labels, (void)clipMs, (void)tags, (void)err, (void)errIsTerminal,
        (void)interruption;
    throw Error(Arg(translate("CommandLine", "cannot write %1"), QuotedPathText(o.output)),
                translate("CommandLine", "this build of sonorix makes no videos"));
#endif
}

// The listing's lines, built in a block of memory and written out a block
// at a time: a million rows must not pay a stream call or an allocation
// each. A piece longer than the block goes out on its own.
class LineBlock {
public:
    explicit LineBlock(std::ostream& out) : out_(out), block_(std::make_unique_for_overwrite<char[]>(kSize)) {}

    void Text(std::string_view text) {
        if (text.size() > kSize - used_) {
            Flush();
            if (text.size() > kSize) return Write(text.data(), text.size());
        }
        std::memcpy(block_.get() + used_, text.data(), text.size());
        used_ += text.size();
    }
    void Char(char c) {
        if (used_ == kSize) Flush();
        block_[used_++] = c;
    }
    void Number(std::int64_t n) {
        if (kSize - used_ < kNumberRoom) Flush();
        used_ = static_cast<std::size_t>(std::to_chars(block_.get() + used_, block_.get() + kSize, n).ptr - block_.get());
    }
    void Flush() {
        Write(block_.get(), used_);
        used_ = 0;
    }

private:
    static constexpr std::size_t kSize = std::size_t{1} << 18;
    static constexpr std::size_t kNumberRoom = 24;

    void Write(const char* bytes, std::size_t size) {
        out_.write(bytes, static_cast<std::streamsize>(size));
        if (!out_) throw Error(translate("CommandLine", "cannot write the events"), std::strerror(errno != 0 ? errno : EIO));
    }

    std::ostream& out_;
    std::unique_ptr<char[]> block_;
    std::size_t used_ = 0;
};

// The symbol cell of every byte, and of no byte (slot 256), made once.
const std::array<std::string, 257>& SymbolCells() {
    static const std::array<std::string, 257> cells = [] {
        std::array<std::string, 257> made;
        for (std::size_t b = 0; b < 256; ++b) made[b] = SymbolCell(std::string(1, static_cast<char>(b)));
        made[256] = SymbolCell({});
        return made;
    }();
    return cells;
}

// `numbers`: the rows' numbers, each voice's own, listed beside their
// symbols. With several voices in the setup, each row says its voice first.
// `labels`: each row's label, listed after its value.
void Events(VoiceScores& voices, bool numbers, const RowLabels* labels, std::ostream& out, std::ostream& err,
            bool errIsTerminal, const Interruption& interruption) {
    Progress progress(err, errIsTerminal, translate("CommandLine", "listing position %1 of %2"));
    LineBlock lines(out);
    const bool several = voices.Several();
    if (several) lines.Text("voice\t");
    lines.Text(!numbers ? "position\tsymbol\tnote\tinstrument\tduration_ms\tvolume\tstart_ms\n"
               : labels ? "position\tsymbol\tvalue\tlabel\tnote\tinstrument\tduration_ms\tvolume\tstart_ms\n"
                        : "position\tsymbol\tvalue\tnote\tinstrument\tduration_ms\tvolume\tstart_ms\n");
    std::int64_t total = 0;
    for (std::size_t k = 0; k < voices.Count(); ++k)
        total += std::max<std::int64_t>(voices.ScoreOf(k).Last() - voices.ScoreOf(k).First() + 1, 0);
    std::vector<std::size_t> taken(kMaxVoices, 0);  // k by the voice's index
    for (std::size_t k = 0; k < voices.Count(); ++k)
        if (voices.IndexOf(k) < taken.size()) taken[voices.IndexOf(k)] = k;
    const std::array<std::string, 257>& cells = SymbolCells();
    VoiceMerge merge(voices);
    VoiceEvent v;
    for (std::int64_t row = 1; merge.Next(v); ++row) {
        progress.Update(row, total);
        if ((row & 0x3FF) == 0) interruption.Check();
        const NoteEvent& e = v.event;
        if (several) {
            lines.Number(static_cast<std::int64_t>(v.voice) + 1);
            lines.Char('\t');
        }
        lines.Number(e.position);
        lines.Char('\t');
        if (e.symbol.size() <= 1)
            lines.Text(cells[e.symbol.empty() ? 256 : static_cast<unsigned char>(e.symbol[0])]);
        else
            lines.Text(SymbolCell(e.symbol));
        lines.Char('\t');
        if (numbers) {
            lines.Text(voices.ValueText(taken[v.voice], e.position));
            lines.Char('\t');
            if (labels) {
                lines.Text(labels->At(e.position));
                lines.Char('\t');
            }
        }
        lines.Text(e.noteText);
        lines.Char('\t');
        if (e.HasNote()) {
            lines.Number(e.instrument);
            lines.Char('\t');
            lines.Number(e.duration);
            lines.Char('\t');
            lines.Number(e.volume);
        } else {
            lines.Text("\t\t");
        }
        lines.Char('\t');
        lines.Number(v.startMs);
        lines.Char('\n');
    }
    lines.Flush();
    out.flush();
    if (!out) throw Error(translate("CommandLine", "cannot write the events"), std::strerror(errno != 0 ? errno : EIO));
}

void WriteLab(const std::string& text, std::ostream& out) {
    out << text;
    out.flush();
    if (!out) throw Error(translate("CommandLine", "cannot write the statistics"), std::strerror(errno != 0 ? errno : EIO));
}

// A signal ends the play with every note off, and the run as a signal does.
void Play(SynthEngine& engine, const Options& o, const Setup& setup, VoiceScores& voices, std::ostream& err,
          bool errIsTerminal, const Interruption& interruption) {
#ifndef SONORIX_HEADLESS_ONLY
    PlatformMidiOutSystem system(engine);
    const std::int32_t device = ChoosePort(system, o.port);
    std::function<void()> connect;
    if (o.connect) {
        const auto caps = system.DeviceCaps(device);
        const std::string name = caps ? ProductNameText(*caps) : std::string();
        const OwnPortKind kind = name == kOwnJackPortName ? OwnPortKind::Jack : OwnPortKind::Alsa;
        connect = [kind, &o] { ConnectOwnPort(kind, *o.connect); };
    }
    PlayLive(system, device, setup, voices, [&interruption] { return interruption.Signal() != 0; }, err, errIsTerminal,
             connect);
    interruption.Check();
#else
    (void)engine, (void)o, (void)setup, (void)voices, (void)err, (void)errIsTerminal, (void)interruption;
    throw Error(translate("CommandLine", "this build of sonorix plays nothing live"));
#endif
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
        std::optional<Setup> recipeSetup;
        if (o.recipe) recipeSetup = TakeRecipe(o);
        std::optional<NumbersData> numbers;
        std::optional<FileDigest> dataDigest;
        std::string data;
        fs::path dataFile;
        Setup setup;
        SharedData shared;
        if (o.numbers) {
            // The settings file's rules come first, the command line's over them.
            setup = LoadOptionsSetup(o, recipeSetup);
            numbers = LoadNumbersData(o, setup);
            data = std::move(numbers->loaded.text);
            shared.rows = true;
            shared.values = numbers->loaded.values;
            shared.numbers = numbers->file;
            shared.columns = numbers->columns;
            dataFile = *o.numbers;
        } else {
            data = LoadData(o, in ? *in : std::cin, dataFile, WritesRecipe(o) ? &dataDigest : nullptr);
            setup = LoadOptionsSetup(o, recipeSetup);
        }
        shared.text = data;
        if (o.settings) shared.folder = o.settings->parent_path();
        WarnSettingsLines(o, err);
        ApplyTimeOptions(o, data, setup);
        interruption.Check();
        // What made the file, as the run takes it (its speed too) before a clip narrows it.
        const Setup runSetup = setup;
        std::optional<std::int64_t> clipMs;
        std::optional<std::size_t> only;
        if (o.voice) only = static_cast<std::size_t>(*o.voice - 1);
        // Sources are read once; a clip's setup reads them again.
        if (o.mode == Mode::Abx) {
            const AbxRequest request{*o.abx, o.trials, *o.seconds, *o.control, SoundFontOf(o, setup), LoudnessTarget(o)};
            interruption.CheckCompleted(WriteAbxTrials(engine, shared, setup, only, request, interruption.Cancel()));
            if (!o.quiet)
                err << "sonorix: " << Arg(translate("CommandLine", "wrote %1 trials and key.tsv to "), std::to_string(o.trials))
                    << QuotedPathText(*o.abx) << '\n';
            return kExitOk;
        }
        std::optional<VoiceScores> wholeScores;
        wholeScores.emplace(shared, setup, only);
        {
            VoiceScores& whole = *wholeScores;
            if (whole.Count() == 0)
                throw Error(translate("CommandLine", "every voice of the setup is muted (or another is soloed); nothing written"));
            // One voice says its range; several, the first voice's as the window shows it.
            Score& first = whole.ScoreOf(0);
            bool anyPosition = false;
            for (std::size_t k = 0; k < whole.Count(); ++k)
                anyPosition = anyPosition || whole.ScoreOf(k).Last() >= std::max<std::int64_t>(whole.ScoreOf(k).First(), 1);
            // A clip runs past "Note to" as far as the data goes: only its
            // own emptiness counts.
            if (!o.seconds && !anyPosition)
                throw Error(Arg(translate("CommandLine",
                                          "the range %1 holds no position of the data (%2 symbols); nothing written"),
                                {RangeText(first.Range().noteFrom, first.Range().noteTo), FormatCount(whole.DataSize())}));
            if (o.seconds) {
                const auto ms = static_cast<std::int64_t>(std::llround(*o.seconds * 1000.0));
                bool anyStarts = false;
                for (std::size_t k = 0; k < whole.Count(); ++k)
                    anyStarts = anyStarts || whole.ScoreOf(k).First() <= whole.DataSize();
                if (!anyStarts)
                    throw Error(Arg(translate("CommandLine", "the clip from position %1 starts past the end of the data "
                                                             "(%2 symbols); nothing written"),
                                    {FormatCount(first.First()), FormatCount(whole.DataSize())}));
                const VoicesClip clip = *ClipVoices(whole, ms);
                if (clip.Empty())
                    throw Error(Arg(translate("CommandLine", "the clip of %1 from position %2 is empty: no position from "
                                                             "there to the end of the data has a note; nothing written"),
                                    {FormatClock(ms), FormatCount(first.First())}));
                setup = ClipSetup(setup, whole, clip);
                clipMs = clip.lengthMs;
            }
            if (!o.quiet) WarnRanges(o, whole, err);
        }
        std::optional<VoiceScores> clipScores;
        if (clipMs) clipScores.emplace(shared, setup, only);
        VoiceScores& voices = clipScores ? *clipScores : *wholeScores;
        Score& score = voices.ScoreOf(0);
        // A recipe that cannot be made (no room for its temporary) leaves
        // the file without one rather than unwritten.
        const auto recipe = [&]() -> std::optional<Recipe> {
            try {
                Recipe r = dataFile.empty() ? StdinRecipe(runSetup, data)
                             : dataDigest ? MakeRecipe(runSetup, dataFile, *dataDigest, o.numbers.has_value(), clipMs)
                                          : MakeRecipe(runSetup, dataFile, o.numbers.has_value(), clipMs);
                r.clipMs = clipMs;
                r.voice = o.voice;
                return r;
            } catch (const Error& e) {
                if (!o.quiet)
                    err << Arg(translate("CommandLine", "warning: the file carries no recipe: %1"),
                               e.reason().empty() ? std::string(e.what()) : std::string(e.what()) + ": " + e.reason())
                        << '\n';
                return std::nullopt;
            }
        };
        const std::string range = RangeText(score.First(), score.Last());
        bool silent = false;
        if (o.mode == Mode::Export && o.audio) {
            const RenderResult result = Render(engine, o, setup, voices, clipMs, TagsOf(recipe()), err, errIsTerminal, interruption);
            silent = result.notes == 0;
            if (spool) spool->CopyTo(out);
            if (!o.quiet && !silent) {
                const std::string name = spool ? std::string("standard output") : PathText(given.output.filename());
                err << "sonorix: " << ExportedText(result, name) << '\n';
            }
        } else if (o.mode == Mode::Export && o.video) {
            const RenderResult result = MakeVideo(engine, o, setup, score, voices,
                                                  numbers ? numbers->loaded.labels.get() : nullptr, clipMs,
                                                  TagsOf(recipe()), err, errIsTerminal, interruption);
            silent = result.notes == 0;
            if (!o.quiet && !silent) err << "sonorix: " << ExportedText(result, PathText(o.output.filename())) << '\n';
        } else if (o.mode == Mode::Export && o.score) {
            silent = MakeScore(o, voices, range, err, errIsTerminal, interruption) == 0;
        } else if (o.mode == Mode::Export) {
            silent = !AnyNote(voices);
            std::string comment;
            if (o.timing == Timing::Heard)
                if (const std::optional<Recipe> r = recipe()) comment = RecipeComment(*r);
            Export(o, voices, comment, err, errIsTerminal, interruption);
            if (spool) spool->CopyTo(out);
        } else if (o.mode == Mode::Play) {
            Play(engine, o, setup, voices, err, errIsTerminal, interruption);
        } else if (o.mode == Mode::Stats || o.mode == Mode::Describe) {
            const std::string dataName = dataFile.empty() ? std::string("-") : PathText(dataFile.filename());
            WriteLab(o.mode == Mode::Stats ? StatsLines(voices)
                                           : DescribeText(voices, dataName, numbers ? numbers->loaded.labels.get() : nullptr),
                     out);
        } else {
            Events(voices, numbers.has_value(), numbers ? numbers->loaded.labels.get() : nullptr, out, err,
                   errIsTerminal, interruption);
        }
        if (silent && !o.quiet) err << Arg(translate("CommandLine", "warning: no position of %1 has a note; the file is silent"), range) << '\n';
        return kExitOk;
    } catch (const Interrupted& i) {
        err << "sonorix: "
            << Arg(given.mode == Mode::Export ? translate("CommandLine", "stopped by %1; nothing written")
                                              : translate("CommandLine", "stopped by %1"),
                   SignalName(i.signal))
            << '\n';
        return ExitCodeForSignal(i.signal);
    } catch (const Error& e) {
        err << "sonorix: " << e.what() << (e.reason().empty() ? "" : ": ") << e.reason() << '\n';
        if (dynamic_cast<const UsageError*>(&e) != nullptr) return kExitUsage;
    } catch (const std::bad_alloc&) {
        err << "sonorix: " << translate("CommandLine", "out of memory") << '\n';
    } catch (const std::exception& e) {
        // Anything else (a thread that cannot start) still unwinds, taking
        // the temporary file with it, and is told in one line.
        err << "sonorix: " << e.what() << '\n';
    }
    return kExitFailure;
}

int RunFromMain(SynthEngine& engine, const Options& options) {
    switch (options.mode) {
        case Mode::Help: std::cout << UsageText(); return kExitOk;
        case Mode::Version: std::cout << VersionText(); return kExitOk;
        default: break;
    }
    std::ios::sync_with_stdio(false);
    const TerminationSignals termination;
    return RunHeadless(engine, options, std::cout, std::cerr, StderrIsTerminal(), nullptr,
                       [&termination] { return termination.Caught(); });
}

}  // namespace sonorix::cli
