// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Presets: settings files shipped with the program. Each may name and
// describe itself in a section "preset" ("name", "description"), which
// loading a settings file ignores.
#include <filesystem>
#include <string>
#include <vector>

namespace sonorix {

struct Preset {
    std::filesystem::path file;
    std::string name;         // the "name" key; the file name without ".314" when missing
    std::string description;  // one line; empty when missing
};

// The *.314 files directly in `folder`, sorted by name without regard to
// case. Empty when the folder is missing or cannot be read.
std::vector<Preset> ListPresets(const std::filesystem::path& folder);

}  // namespace sonorix
