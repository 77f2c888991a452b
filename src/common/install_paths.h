// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program finds the files installed with it (pi.dat, presets):
// beside its own executable first, so a build folder and an unpacked
// install work as they are, then in the system's data folder.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace sonorix {

// The folder of the running executable; empty when the system cannot tell.
std::filesystem::path ProgramDirectory();

// The folders searched, in order: the program's folder, then
// <prefix>/share/sonorix relative to it (an unpacked or relocated install),
// then the data folder chosen when the program was built.
std::vector<std::filesystem::path> DataDirectories();

// The first existing `name` (a file or folder) in DataDirectories().
std::optional<std::filesystem::path> FindDataFile(std::string_view name);

}  // namespace sonorix
