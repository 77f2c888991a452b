// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files Sonorix takes from the system instead of shipping them, in one
// place: where Debian's packages put them first, then a search of the other
// usual places, and a message that says what to install when none is there.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sonorix {

struct SystemFile {
    std::string_view description;    // what it is, for the message
    std::string_view debianPath;     // where Debian's package installs it
    std::string_view debianPackage;
    // Searched below each system data folder, in order; their file names
    // are also looked for in the program's own folders.
    std::vector<std::string_view> fallbacks;
};

// The General MIDI SoundFont of the built-in synthesizer.
const SystemFile& GmSoundFont();
// The metric-compatible Tahoma the form is laid out for, regular and bold.
const SystemFile& TahomaFont();
const SystemFile& TahomaBoldFont();

// $XDG_DATA_DIRS, or /usr/local/share and /usr/share when it is unset.
std::vector<std::filesystem::path> SystemDataDirectories();

// Every place looked at, in order: the Debian path, each fallback below
// each of `dataDirs`, each fallback's file name in the program's folders.
std::vector<std::filesystem::path> SystemFileCandidates(
    const SystemFile& file, const std::vector<std::filesystem::path>& dataDirs = SystemDataDirectories());

// The first candidate that is a regular file (or a link to one).
std::optional<std::filesystem::path> FindSystemFile(
    const SystemFile& file, const std::vector<std::filesystem::path>& dataDirs = SystemDataDirectories());

// One line for the log: what is missing, where it was looked for and which
// Debian package installs it.
std::string MissingSystemFileMessage(const SystemFile& file);

}  // namespace sonorix
