// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <array>
#include <string_view>
#include <utility>

#include "numbers/csv.h"
#include "settings/ini_file.h"

namespace sonorix {

namespace {

constexpr std::string_view kPi = "pi";
constexpr std::string_view kSoundFont = "soundfont";
constexpr std::string_view kNumbers = "numbers";

struct TableSection {
    std::string_view name;
    std::vector<std::string> SettingsValues::*lines;
};

// In the order the sections are read, erased and written.
constexpr std::array<TableSection, 4> kTables = {{
    {"notes", &SettingsValues::notes},
    {"durations", &SettingsValues::durations},
    {"instruments", &SettingsValues::instruments},
    {"volumes", &SettingsValues::volumes},
}};

// A table line's key and value: split at the first "="; a line without one
// has an empty name and the value from its second character on.
std::pair<std::string_view, std::string_view> SplitTableLine(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return {{}, line.substr(line.empty() ? 0 : 1)};
    return {line.substr(0, eq), line.substr(eq + 1)};
}

std::optional<NumberRules> LoadNumberRules(IniFile& ini) {
    if (ini.ReadSectionValues(kNumbers).empty()) return std::nullopt;
    NumberRules rules;
    rules.column = ini.ReadString(kNumbers, "column", "");
    rules.bands = ini.ReadInteger(kNumbers, "bands", kDefaultBands);
    const std::string scale = ini.ReadString(kNumbers, "scale", "linear");
    rules.scale = scale == "log" || scale == "logarithmic" ? BandScale::Log : BandScale::Linear;
    rules.min = ParseNumber(ini.ReadString(kNumbers, "min", ""), false);
    rules.max = ParseNumber(ini.ReadString(kNumbers, "max", ""), false);
    return rules;
}

void SaveNumberRules(IniFile& ini, const NumberRules& rules) {
    ini.EraseSection(kNumbers);
    // A name that cannot be a value of its own (a line break in a quoted
    // header) is left out: the first column of numbers is taken instead.
    if (IniFile::IsStorable("column", rules.column)) ini.WriteString(kNumbers, "column", rules.column);
    ini.WriteInteger(kNumbers, "bands", rules.bands);
    ini.WriteString(kNumbers, "scale", rules.scale == BandScale::Log ? "log" : "linear");
    if (rules.min) ini.WriteString(kNumbers, "min", FormatNumber(*rules.min));
    if (rules.max) ini.WriteString(kNumbers, "max", FormatNumber(*rules.max));
}

}  // namespace

SettingsValues LoadSettings(const std::filesystem::path& file, std::string* problem) {
    IniFile ini(file);
    if (problem) *problem = ini.ReadProblem();
    SettingsValues v;
    v.duration = ini.ReadBool(kPi, "duration", false);
    v.instrument = ini.ReadBool(kPi, "instrument", false);
    v.volume = ini.ReadBool(kPi, "volume", false);
    v.loop = ini.ReadBool(kPi, "loop", false);
    v.durationValue = ini.ReadInteger(kPi, "duration_value", 250);
    v.volumeValue = ini.ReadInteger(kPi, "volume_value", 127);
    v.instrumentValue = ini.ReadInteger(kPi, "instrument_value", 0);
    for (const auto& table : kTables) v.*table.lines = ini.ReadSectionValues(table.name);
    v.noteFrom = ini.ReadInteger(kPi, "note_from", 1);
    v.noteTo = ini.ReadInteger(kPi, "note_to", 500);
    v.durationFrom = ini.ReadInteger(kPi, "duration_from", 1);
    v.instrumentFrom = ini.ReadInteger(kPi, "instrument_from", 1);
    v.volumeFrom = ini.ReadInteger(kPi, "volume_from", 1);
    v.soundFont = ini.ReadString(kPi, kSoundFont, "");
    v.numbers = LoadNumberRules(ini);
    return v;
}

void SaveSettings(const std::filesystem::path& file, const SettingsValues& v) {
    IniFile ini(file);
    ini.WriteBool(kPi, "duration", v.duration);
    ini.WriteBool(kPi, "instrument", v.instrument);
    ini.WriteBool(kPi, "volume", v.volume);
    ini.WriteBool(kPi, "loop", v.loop);
    ini.WriteInteger(kPi, "duration_value", v.durationValue);
    ini.WriteInteger(kPi, "volume_value", v.volumeValue);
    ini.WriteInteger(kPi, "instrument_value", v.instrumentValue);
    for (const auto& table : kTables) ini.EraseSection(table.name);
    for (const auto& table : kTables) {
        for (const auto& line : v.*table.lines) {
            const auto [name, value] = SplitTableLine(line);
            if (IniFile::IsStorable(name, value)) ini.WriteString(table.name, name, value);
        }
    }
    if (v.numbers) SaveNumberRules(ini, *v.numbers);
    ini.WriteInteger(kPi, "note_from", v.noteFrom);
    ini.WriteInteger(kPi, "note_to", v.noteTo);
    ini.WriteInteger(kPi, "duration_from", v.durationFrom);
    ini.WriteInteger(kPi, "instrument_from", v.instrumentFrom);
    ini.WriteInteger(kPi, "volume_from", v.volumeFrom);
    // An empty value clears a choice stored before; without one, no key.
    if (!v.soundFont.empty() || !ini.ReadString(kPi, kSoundFont, "").empty())
        ini.WriteString(kPi, kSoundFont, v.soundFont);
    ini.Close();
}

}  // namespace sonorix
