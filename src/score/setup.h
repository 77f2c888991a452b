// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole setup as a value: what the window's controls hold and what a
// *.314 file stores. Conversions to and from the settings document live
// here so the window and the command line read a file the same way.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mapping/map_symbol.h"
#include "settings/settings_file.h"

namespace sonorix {

struct Setup {
    // Table lines ("symbol=value", UTF-8) by TMapKind.
    std::array<std::vector<std::string>, 4> tables;
    bool useDurationTable = false;
    bool useInstrumentTable = false;
    bool useVolumeTable = false;
    bool loop = false;
    std::int32_t durationConstant = 250;
    std::int32_t volumeConstant = 127;
    std::int32_t instrumentConstant = 0;  // program 0..127, -1 when none is selected
    RunParameters range;
    std::string soundFont;  // UTF-8; empty for the default SoundFont
    std::optional<NumberRules> numbers;  // how a column of numbers becomes symbols, when a file said

    bool operator==(const Setup&) const = default;
};

// The setup the window starts with.
Setup StartupSetup();

// What loading the settings gives the window: an instrument outside 0..127
// selects none, and table lines are as a memo holds them (a final empty
// line does not count).
Setup SetupFromSettings(const SettingsValues& values);
SettingsValues SettingsFromSetup(const Setup& setup);

// LoadSettings / SaveSettings through the conversions above; the same
// error contract, except that an existing file LoadSettings cannot read
// throws Error("Cannot load the settings file <file>", why) and gives
// nothing. A missing file gives the settings' defaults.
Setup LoadSetup(const std::filesystem::path& file);
void SaveSetup(const std::filesystem::path& file, const Setup& setup);

}  // namespace sonorix
