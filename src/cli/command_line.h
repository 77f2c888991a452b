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

struct Options {
    Mode mode = Mode::Window;
    bool pi = false;
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> settings;
    std::optional<std::int32_t> from;
    std::optional<std::int32_t> to;
    std::filesystem::path output;  // --export
    bool audio = false;            // --export names an audio file, not MIDI
    bool video = false;            // --export names a video (.mp4, .webm)
    int videoWidth = 1280;         // --video-size
    int videoHeight = 720;
    int fps = 30;                  // --fps
    Timing timing = Timing::Fixed;
    std::optional<std::filesystem::path> soundFont;
    bool force = false;  // render even when the file may not fit
    // --numbers and the rules that override the settings file's.
    std::optional<std::filesystem::path> numbers;
    std::optional<std::string> column;
    std::optional<std::int32_t> bands;
    bool log = false;
    std::optional<double> min;
    std::optional<double> max;
};

// Either options or the reason the arguments are not a valid command line.
struct ParseResult {
    std::optional<Options> options;
    std::string error;
};

// `args` without the program name, as UTF-8. A plain FILE stands for
// --settings when it ends in ".314" and for --data otherwise.
ParseResult ParseArguments(const std::vector<std::string>& args);

// The rules a --numbers load uses: the settings file's (or the defaults),
// with what the command line gives in their place.
NumberRules NumberRulesOf(const Options& options, const std::optional<NumberRules>& fromSettings);

std::string UsageText();
std::string VersionText();

}  // namespace sonorix::cli
