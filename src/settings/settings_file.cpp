// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <utility>

#include "numbers/csv.h"
#include "settings/ini_file.h"

namespace sonorix {

namespace {

constexpr std::string_view kPi = "pi";
// How a voice's note table names notes; absent for the stored files' way.
constexpr std::string_view kNoteNames = "note_names";
constexpr std::string_view kScientific = "scientific";
constexpr std::string_view kStoredNames = "stored";
constexpr std::string_view kSoundFont = "soundfont";
constexpr std::string_view kNumbers = "numbers";

struct TableSection {
    std::string_view name;
    std::vector<std::string> VoiceValues::*lines;
};

// In the order the sections are read, erased and written.
constexpr std::array<TableSection, 4> kTables = {{
    {"notes", &VoiceValues::notes},
    {"durations", &VoiceValues::durations},
    {"instruments", &VoiceValues::instruments},
    {"volumes", &VoiceValues::volumes},
}};

// A table line's key and value: split at the first "="; a line without one
// has an empty name and the value from its second character on.
std::pair<std::string_view, std::string_view> SplitTableLine(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return {{}, line.substr(line.empty() ? 0 : 1)};
    return {line.substr(0, eq), line.substr(eq + 1)};
}

// Where voice `number` (1-based) keeps its keys and its tables.
std::string VoiceSection(int number) { return number == 1 ? std::string(kPi) : "voice" + std::to_string(number); }
std::string TableSectionOf(int number, std::string_view table) {
    return number == 1 ? std::string(table) : VoiceSection(number) + "." + std::string(table);
}

bool HasVoice(IniFile& ini, int number) {
    if (ini.HasSection(VoiceSection(number))) return true;
    for (const auto& table : kTables)
        if (ini.HasSection(TableSectionOf(number, table.name))) return true;
    return false;
}

// The keys of "pi" a voice has, and where they go, in the order they are written.
struct IntKey {
    std::string_view key;
    std::int32_t VoiceValues::*value;
};
constexpr std::array<IntKey, 3> kConstants = {{
    {"duration_value", &VoiceValues::durationValue},
    {"volume_value", &VoiceValues::volumeValue},
    {"instrument_value", &VoiceValues::instrumentValue},
}};
constexpr std::array<IntKey, 5> kRanges = {{
    {"note_from", &VoiceValues::noteFrom},
    {"note_to", &VoiceValues::noteTo},
    {"duration_from", &VoiceValues::durationFrom},
    {"instrument_from", &VoiceValues::instrumentFrom},
    {"volume_from", &VoiceValues::volumeFrom},
}};

}  // namespace

std::optional<VoiceKeyRule> VoiceKeyRuleOf(int number, std::string_view key) {
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    const VoiceValues d;
    const struct {
        std::string_view key;
        VoiceKeyRule rule;
    } rules[] = {
        {"duration", {kLeast, kMost, d.duration, false}},
        {"instrument", {kLeast, kMost, d.instrument, false}},
        {"volume", {kLeast, kMost, d.volume, false}},
        {"duration_value", {kLeast, kMost, d.durationValue, false}},
        {"volume_value", {kLeast, kMost, d.volumeValue, false}},
        {"instrument_value", {kLeast, kMost, d.instrumentValue, false}},
        {"note_from", {kLeast, kMost, d.noteFrom, false}},
        {"note_to", {kLeast, kMost, d.noteTo, false}},
        {"duration_from", {kLeast, kMost, d.durationFrom, false}},
        {"instrument_from", {kLeast, kMost, d.instrumentFrom, false}},
        {"volume_from", {kLeast, kMost, d.volumeFrom, false}},
        {"channel", {1, 16, DefaultVoiceChannel(number), true}},
        {"pan", {0, 127, d.pan, true}},
        {"delay", {0, kMost, d.delay, true}},
        {"mute", {kLeast, kMost, d.mute, true}},
        {"solo", {kLeast, kMost, d.solo, true}},
    };
    for (const auto& r : rules)
        if (r.key == key) return r.rule;
    return std::nullopt;
}

namespace {

// Musical time: speed, tempo and meter in "pi", the duration unit of each
// voice in its own section. Each is written only when it says something,
// and one stored before is updated either way.
constexpr std::string_view kSpeed = "speed";
constexpr std::string_view kTempo = "tempo";
constexpr std::string_view kMeter = "meter";
constexpr std::string_view kDurationUnit = "duration_unit";
constexpr std::string_view kNotes = "notes";

bool IsNotes(std::string_view unit) {
    if (unit.size() != kNotes.size()) return false;
    for (std::size_t i = 0; i < unit.size(); ++i)
        if ((unit[i] | 0x20) != kNotes[i]) return false;
    return true;
}

void LoadTimeKeys(IniFile& ini, SettingsValues& v) {
    v.speed = ini.ReadString(kPi, kSpeed, "");
    v.tempo = ini.ReadString(kPi, kTempo, "");
    v.meter = ini.ReadString(kPi, kMeter, "");
}

void LoadVoiceUnit(IniFile& ini, const std::string& section, VoiceValues& v) {
    v.noteValues = IsNotes(ini.ReadString(section, kDurationUnit, ""));
    if (!v.noteValues) return;
    // The key holds the note value; the ms constant is then the default.
    v.durationNote = ini.ReadString(section, "duration_value", "");
    v.durationValue = VoiceValues{}.durationValue;
}

void PutIfSaid(IniFile& ini, std::string_view section, std::string_view key, std::string_view value,
               std::string_view none) {
    if (!value.empty() || !ini.ReadString(section, key, "").empty())
        ini.WriteString(section, key, value.empty() ? none : value);
}

void SaveTimeKeys(IniFile& ini, const SettingsValues& v) {
    PutIfSaid(ini, kPi, kSpeed, v.speed, "100");
    PutIfSaid(ini, kPi, kTempo, v.tempo, "");
    PutIfSaid(ini, kPi, kMeter, v.meter, "");
}

// In "pi" (voice 1) beside a stored key; a voice section is written anew.
void SaveVoiceUnit(IniFile& ini, const std::string& section, const VoiceValues& v) {
    PutIfSaid(ini, section, kDurationUnit, v.noteValues ? kNotes : std::string_view(), "ms");
    if (v.noteValues) ini.WriteString(section, "duration_value", v.durationNote);
}

// A key of voice `number` read by its rule.
std::int32_t ReadVoiceKey(IniFile& ini, const std::string& section, int number, std::string_view key) {
    const VoiceKeyRule rule = *VoiceKeyRuleOf(number, key);
    const std::int32_t value = ini.ReadInteger(section, key, rule.fallback);
    return value >= rule.min && value <= rule.max ? value : rule.fallback;
}

// A voice's source, kept apart from its numbered keys. Voice 1 keeps an
// empty value where one was stored before, so that clearing it is saved.
std::string LoadVoiceSource(IniFile& ini, const std::string& section) {
    return std::string(TrimBlanks(ini.ReadString(section, "source", "")));
}

void SaveVoiceSource(IniFile& ini, int number, const VoiceValues& v) {
    const std::string section = VoiceSection(number);
    if (!v.source.empty() || (number == 1 && !ini.ReadString(section, "source", "").empty()))
        ini.WriteString(section, "source", v.source);
}

// The voice whose keys and tables are numbered `number` in the file, read
// as voice `readAs`: one that moved up takes its new number's defaults.
VoiceValues LoadVoice(IniFile& ini, int number, int readAs) {
    const std::string section = VoiceSection(number);
    const VoiceValues defaults;
    VoiceValues v;
    v.duration = ini.ReadBool(section, "duration", false);
    v.instrument = ini.ReadBool(section, "instrument", false);
    v.volume = ini.ReadBool(section, "volume", false);
    for (const IntKey& k : kConstants) v.*k.value = ini.ReadInteger(section, k.key, defaults.*k.value);
    for (const auto& table : kTables) v.*table.lines = ini.ReadSectionValues(TableSectionOf(number, table.name));
    for (const IntKey& k : kRanges) v.*k.value = ini.ReadInteger(section, k.key, defaults.*k.value);
    v.channel = ReadVoiceKey(ini, section, readAs, "channel");
    v.pan = ReadVoiceKey(ini, section, readAs, "pan");
    v.delay = ReadVoiceKey(ini, section, readAs, "delay");
    v.mute = ini.ReadBool(section, "mute", false);
    v.solo = ini.ReadBool(section, "solo", false);
    v.scientificNoteNames = ini.ReadString(section, kNoteNames, "") == kScientific;
    LoadVoiceUnit(ini, section, v);
    v.source = LoadVoiceSource(ini, section);
    return v;
}

// Voice 1's own keys, in "pi" only where they say something: a file of one
// voice stays as it was. A key stored before is updated either way.
void SaveFirstVoicePlace(IniFile& ini, const VoiceValues& v) {
    const VoiceValues defaults;
    const auto put = [&ini](std::string_view key, std::int32_t value, std::int32_t fallback) {
        if (value != fallback || !ini.ReadString(kPi, key, "").empty()) ini.WriteInteger(kPi, key, value);
    };
    put("channel", v.channel, DefaultVoiceChannel(1));
    put("pan", v.pan, defaults.pan);
    put("delay", v.delay, defaults.delay);
    put("mute", v.mute ? 1 : 0, 0);
    put("solo", v.solo ? 1 : 0, 0);
    if (v.scientificNoteNames || !ini.ReadString(kPi, kNoteNames, "").empty())
        ini.WriteString(kPi, kNoteNames, v.scientificNoteNames ? kScientific : kStoredNames);
}

void SaveVoice(IniFile& ini, int number, const VoiceValues& v) {
    const std::string section = VoiceSection(number);
    ini.WriteBool(section, "duration", v.duration);
    ini.WriteBool(section, "instrument", v.instrument);
    ini.WriteBool(section, "volume", v.volume);
    for (const IntKey& k : kConstants) ini.WriteInteger(section, k.key, v.*k.value);
    for (const IntKey& k : kRanges) ini.WriteInteger(section, k.key, v.*k.value);
    ini.WriteInteger(section, "channel", v.channel);
    ini.WriteInteger(section, "pan", v.pan);
    ini.WriteInteger(section, "delay", v.delay);
    ini.WriteBool(section, "mute", v.mute);
    ini.WriteBool(section, "solo", v.solo);
    if (v.scientificNoteNames) ini.WriteString(section, kNoteNames, kScientific);
    SaveVoiceUnit(ini, section, v);
}

void WriteTables(IniFile& ini, int number, const VoiceValues& v) {
    for (const auto& table : kTables) {
        const std::string section = TableSectionOf(number, table.name);
        for (const auto& line : v.*table.lines) {
            const auto [name, value] = SplitTableLine(line);
            if (IniFile::IsStorable(name, value)) ini.WriteString(section, name, value);
        }
    }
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
    return LoadSettings(ini, problem);
}

SettingsValues LoadSettings(IniFile& ini, std::string* problem) {
    if (problem) *problem = ini.ReadProblem();
    SettingsValues v;
    v.voices.clear();
    for (int number = 1; number <= kMaxVoices; ++number) {
        // Voice 1 is always there: "pi" and its tables may be missing.
        if (number > 1 && !HasVoice(ini, number)) continue;
        v.voices.push_back(LoadVoice(ini, number, static_cast<int>(v.voices.size()) + 1));
    }
    v.loop = ini.ReadBool(kPi, "loop", false);
    v.soundFont = ini.ReadString(kPi, kSoundFont, "");
    v.numbers = LoadNumberRules(ini);
    LoadTimeKeys(ini, v);
    return v;
}

std::optional<RenumberedVoice> FirstRenumberedVoice(const std::filesystem::path& file) {
    IniFile ini(file);
    int readAs = 1;
    for (int number = 2; number <= kMaxVoices; ++number) {
        if (!HasVoice(ini, number)) continue;
        if (++readAs != number) return RenumberedVoice{number, readAs};
    }
    return std::nullopt;
}

std::string RenumberedVoiceText(std::string_view fileName, const RenumberedVoice& voice) {
    const std::string as = std::to_string(voice.readAs);
    return std::string(fileName) + ": [voice" + std::to_string(voice.section) + "] is read as voice " + as +
           "; there is no [voice" + as + "]";
}

void SaveSettings(const std::filesystem::path& file, const SettingsValues& v) {
    IniFile ini(file);
    SaveSettings(ini, v);
    ini.Close();
}

std::string SettingsFileBytes(const SettingsValues& v) {
    IniFile ini = IniFile::OfBytes({});
    SaveSettings(ini, v);
    return ini.Bytes();
}

void SaveSettings(IniFile& ini, const SettingsValues& v) {
    const VoiceValues none;
    // Voice 1's keys and tables share "pi" and the plain table sections
    // with what all voices share, in the order older versions wrote them.
    const VoiceValues& first = v.voices.empty() ? none : v.voices.front();
    ini.WriteBool(kPi, "duration", first.duration);
    ini.WriteBool(kPi, "instrument", first.instrument);
    ini.WriteBool(kPi, "volume", first.volume);
    ini.WriteBool(kPi, "loop", v.loop);
    for (const IntKey& k : kConstants) ini.WriteInteger(kPi, k.key, first.*k.value);
    for (const auto& table : kTables) ini.EraseSection(table.name);
    WriteTables(ini, 1, first);
    if (v.numbers) SaveNumberRules(ini, *v.numbers);
    for (int number = 2; number <= kMaxVoices; ++number) {
        ini.EraseSection(VoiceSection(number));
        for (const auto& table : kTables) ini.EraseSection(TableSectionOf(number, table.name));
    }
    const std::size_t count = std::min<std::size_t>(v.voices.size(), kMaxVoices);
    for (std::size_t k = 1; k < count; ++k) {
        SaveVoice(ini, static_cast<int>(k) + 1, v.voices[k]);
        SaveVoiceSource(ini, static_cast<int>(k) + 1, v.voices[k]);
        WriteTables(ini, static_cast<int>(k) + 1, v.voices[k]);
    }
    for (const IntKey& k : kRanges) ini.WriteInteger(kPi, k.key, first.*k.value);
    // An empty value clears a choice stored before; without one, no key.
    if (!v.soundFont.empty() || !ini.ReadString(kPi, kSoundFont, "").empty())
        ini.WriteString(kPi, kSoundFont, v.soundFont);
    SaveFirstVoicePlace(ini, first);
    SaveTimeKeys(ini, v);
    SaveVoiceUnit(ini, std::string(kPi), first);
    SaveVoiceSource(ini, 1, first);
}

}  // namespace sonorix
