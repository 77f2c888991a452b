// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of the sonorix executable: what it asks for, parsed
// without any window library so a headless run needs no display.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "numbers/bands.h"

namespace sonorix::cli {

enum class Mode { Window, Export, Events, Play, Help, Version, Stats, Describe, Abx };
enum class Timing { Fixed, Heard };

// What --loudness asks: the default (off for a whole range, the target for
// a clip), off, or a target in LUFS.
struct LoudnessChoice {
    bool given = false;
    std::optional<double> target;  // when given: nullopt for off
};

struct Options {
    Mode mode = Mode::Window;
    bool pi = false;
    std::optional<std::filesystem::path> data;  // "-": standard input
    std::optional<std::filesystem::path> settings;
    // A file Sonorix made, whose recipe stands for the --settings, --data
    // (or --numbers), --from, --seconds and --voice of the run that made it;
    // --from, --to, --seconds and --voice given beside it count instead.
    std::optional<std::filesystem::path> recipe;
    std::optional<std::int32_t> from;
    std::optional<std::int32_t> to;
    std::filesystem::path output;  // --export; "-": standard output, in `format`
    bool audio = false;            // --export names an audio file, not MIDI
    bool video = false;            // --export names a video (.mp4, .webm)
    bool score = false;            // --export names a score (.musicxml, .mxl, .ly, .pdf)
    int videoWidth = 1280;         // --video-size
    int videoHeight = 720;
    int fps = 30;                  // --fps
    std::string format;            // --format: the extension standard output gets (".flac", ".mid")
    Timing timing = Timing::Fixed;
    std::optional<std::filesystem::path> soundFont;
    bool force = false;  // render even when the file may not fit
    std::optional<double> seconds;  // a clip of this long from the range's first position
    LoudnessChoice loudness;
    int threads = 0;  // --threads: synth threads of a long render, 0 for one a core
    bool quiet = false;  // no warnings
    // --play: to this output (a number or a part of its name), the
    // built-in synth when none is given.
    std::optional<std::string> port;
    // --connect: Sonorix's own port (--port jack or alsa) to another
    // program's input, found by a part of its name, before the first note.
    std::optional<std::string> connect;
    std::optional<int> voice;  // --voice: that voice (1-based) alone
    std::optional<std::string> language;  // --lang: de, fr, es or en; else the system's
    std::optional<std::string> theme;     // --theme: system, light or dark
    // --numbers and the rules that override the settings file's.
    std::optional<std::filesystem::path> numbers;
    std::optional<std::string> column;
    // Each further --column: a voice of its own, reading that column.
    std::vector<std::string> moreColumns;
    std::optional<std::string> label;  // --label: the column that labels the rows
    std::optional<std::string> title;  // --title: the video's header, or the score's title in place of the data's name
    std::optional<std::int32_t> bands;
    bool log = false;
    std::optional<double> min;
    std::optional<double> max;
    // Musical time over the settings file's: --speed, --length (in ms),
    // --tempo and --meter ("3/4").
    std::optional<double> speed;
    std::optional<std::int64_t> lengthMs;
    std::optional<double> tempo;
    std::optional<std::string> meter;
    // --abx DIR: the trials of a blind test, --trials of them, each a clip
    // of --seconds (default 8), against the --control voice.
    std::optional<std::filesystem::path> abx;
    std::int32_t trials = 12;
    std::optional<std::string> control;
};

// `args` without the program name, as UTF-8. A plain FILE stands for
// --settings when it ends in ".314", for --recipe when it is of a kind
// Sonorix writes its recipe into (RecipeFileKind), and for --data otherwise. Throws
// sonorix::Error saying why when the arguments are not a valid command
// line.
Options ParseArguments(const std::vector<std::string>& args);
// The same, nullopt for bad usage, which is told on `err` with the usage.
std::optional<Options> ParseOrTell(const std::vector<std::string>& args, std::ostream& err);

// Whether the arguments ask for a run that opens no window: an export,
// --events, --play, the lab's outputs, --help or --version.
bool WantsNoWindow(int argc, char** argv);
bool StderrIsTerminal();

// Whether Sonorix writes a recipe into files of `file`'s kind: MIDI, the
// audio formats and the videos.
bool IsRecipeFileKind(const std::filesystem::path& file);

// The rules a --numbers load uses: the settings file's (or the defaults),
// with what the command line gives in their place.
NumberRules NumberRulesOf(const Options& options, const std::optional<NumberRules>& fromSettings);

// Whether data comes from standard input, and the export goes to standard output.
bool DataFromStdin(const Options& options);
bool ExportToStdout(const Options& options);

// The loudness an audio export is normalised to, nullopt for none.
std::optional<double> LoudnessTarget(const Options& options);

// The longest clip --seconds takes: a week, far more than any data's music.
inline constexpr double kMaxClipSeconds = 7 * 24 * 3600.0;

// The bounds of --abx.
inline constexpr std::int32_t kMaxAbxTrials = 1000;
inline constexpr double kDefaultAbxSeconds = 8.0;

std::string UsageText();
std::string VersionText();

}  // namespace sonorix::cli
