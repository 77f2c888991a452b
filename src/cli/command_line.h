// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of the sonorix executable: what it asks for, parsed
// without any window library so a headless run needs no display.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "numbers/bands.h"

namespace sonorix::cli {

enum class Mode { Window, Export, Events, Help, Version };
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
    std::optional<std::int32_t> from;
    std::optional<std::int32_t> to;
    std::filesystem::path output;  // --export; "-": standard output, in `format`
    bool audio = false;            // --export names an audio file, not MIDI
    bool video = false;            // --export names a video (.mp4, .webm)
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
    std::optional<int> voice;  // --voice: that voice (1-based) alone
    // --numbers and the rules that override the settings file's.
    std::optional<std::filesystem::path> numbers;
    std::optional<std::string> column;
    std::optional<std::int32_t> bands;
    bool log = false;
    std::optional<double> min;
    std::optional<double> max;
};

// `args` without the program name, as UTF-8. A plain FILE stands for
// --settings when it ends in ".314" and for --data otherwise. Throws
// sonorix::Error saying why when the arguments are not a valid command
// line.
Options ParseArguments(const std::vector<std::string>& args);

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

std::string UsageText();
std::string VersionText();

}  // namespace sonorix::cli
