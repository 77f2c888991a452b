// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The *.314 settings file: the switches, constants and ranges in section
// "pi", the four mapping tables in "notes", "durations", "instruments"
// and "volumes", how a column of numbers becomes symbols in "numbers", and
// the voices after the first in "voice2" to "voice16" with their tables.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/bands.h"
#include "settings/ini_file.h"

namespace sonorix {

// What a settings file holds for one voice. The defaults are what loading
// gives for a file without any of the keys.
struct VoiceValues {
    bool duration = false;    // cbDuration
    bool instrument = false;  // cbInstrument
    bool volume = false;      // cbVolume
    std::int32_t durationValue = 250;  // EditDuration
    std::int32_t volumeValue = 127;    // EditVol
    std::int32_t instrumentValue = 0;  // ComboBoxIns index, -1 when none is selected
    std::int32_t noteFrom = 1;
    std::int32_t noteTo = 500;
    std::int32_t durationFrom = 1;
    std::int32_t instrumentFrom = 1;
    std::int32_t volumeFrom = 1;
    // Table lines (UTF-8), "name=value" each.
    std::vector<std::string> notes;        // MemoDef
    std::vector<std::string> durations;    // MemoDur
    std::vector<std::string> instruments;  // MemoInst
    std::vector<std::string> volumes;      // MemoVolume
    // Where the voice sounds. Voice 1 stores these in "pi" only when they
    // differ from these defaults, so files of one voice stay as they were.
    std::int32_t channel = 1;  // 1..16
    std::int32_t pan = 64;     // 0..127
    std::int32_t delay = 0;    // ms before the voice's first position
    bool mute = false;
    bool solo = false;
    // note_names=scientific: the note table reads C4 as MIDI 60, not 72.
    // Written only when set.
    bool scientificNoteNames = false;
    // duration_unit=notes: durations are note values, and duration_value
    // holds the constant one as text.
    bool noteValues = false;
    std::string durationNote;
    // Where the voice's symbols come from ("column:temp", "file:e.txt",
    // "shuffle:7", "random:7"); empty: the shared data text. Stored as
    // "source" only when set.
    std::string source;

    bool operator==(const VoiceValues&) const = default;
};

// The most voices a file holds: voice 1 in "pi" and the four mapping
// sections, voice N (2..kMaxVoices) in "voiceN" with the keys of "pi" and
// the voice's own, and its tables in "voiceN.notes", "voiceN.durations",
// "voiceN.instruments" and "voiceN.volumes".
inline constexpr int kMaxVoices = 16;

// The channel voice `number` (1-based) takes when none is given: its number,
// one channel a voice.
constexpr std::int32_t DefaultVoiceChannel(int number) { return number; }

// How loading reads a key of a voice's section: a whole number from `min`
// to `max`, else `fallback`. `place`: where the voice sounds (channel, pan,
// delay, mute, solo), which voice 1 keeps in "pi" beside keys of its own.
struct VoiceKeyRule {
    std::int32_t min, max, fallback;
    bool place;
};
// The rule of `key` (lower case) for voice `number`; nullopt for a key no
// voice has.
std::optional<VoiceKeyRule> VoiceKeyRuleOf(int number, std::string_view key);

// What a settings file holds: its voices and what they share. The
// defaults are what loading gives for a file without any of the keys.
struct SettingsValues {
    // Voice 1 first; never empty, at most kMaxVoices.
    std::vector<VoiceValues> voices{VoiceValues{}};
    bool loop = false;        // cbLoop
    // The SoundFont file (UTF-8) of the built-in synth and of renders;
    // empty for the default one. Stored only once one was chosen, so files
    // saved without one stay as older versions wrote them.
    std::string soundFont;
    // The rules a data set of numbers was loaded by; none when the file has
    // no "numbers" section. Saving without them leaves such a section as
    // it is, so a file made for a data set keeps them.
    std::optional<NumberRules> numbers;
    // Musical time as the file spells it ("137.5", "90", "3/4"); empty when
    // the file has none. Stored only when not empty, so older files stay.
    std::string speed;
    std::string tempo;
    std::string meter;

    bool operator==(const SettingsValues&) const = default;
};

// Never throws for a bad file: a file that cannot be read counts as one
// without keys. A key that is missing or not a valid integer gives its
// default; a missing mapping section gives an empty table. The instrument
// index is returned as read, whether or not such an instrument exists.
// `problem`, when given, receives why an existing file could not be read
// (see IniFile: a folder, a device or pipe, a file larger than
// IniFile::kMaxFileSize), and stays empty otherwise.
// A voice N is there when any of its sections is; voices whose sections
// are missing are left out and the ones after them move up. A voice key
// that is missing or unreadable takes its default (the channel its
// number's); so does a channel outside 1..16 or a pan outside 0..127, and
// a negative delay counts as none. CheckSettingsTables names them.
SettingsValues LoadSettings(const std::filesystem::path& file, std::string* problem = nullptr);
SettingsValues LoadSettings(IniFile& ini, std::string* problem = nullptr);

// The first voice section a file holds under another number than its own,
// since a number before it has none: {3, 2} for a [voice3] read as voice 2
// when there is no [voice2]. Nullopt when every voice keeps its number.
struct RenumberedVoice {
    int section = 0;
    int readAs = 0;
};
std::optional<RenumberedVoice> FirstRenumberedVoice(const std::filesystem::path& file);
// "v.314: [voice3] is read as voice 2; there is no [voice2]", `fileName`
// as given.
std::string RenumberedVoiceText(std::string_view fileName, const RenumberedVoice& voice);

// Updates the file in place (or creates it): the keys of "pi" take their
// new values where they stand, other sections and keys stay, and the four
// mapping sections are written anew at the end of the file, each only when
// its table has a line. A table line becomes the key before its first "="
// with the value after it (a line without "=": empty key, value from its
// second character on). Lines with equal names (regardless of case) make
// one key, at the place of the first with the value of the last. A line
// whose name cannot be an INI key of its own (see IniFile::IsStorable:
// a name beginning with ";", with blanks at either end, or one that would
// read as a section header) is not written.
// Voice sections are written anew after the mapping sections, and those of
// voices the values do not hold are erased.
// The file is written once, at the end; on failure it stays as it was and
// Error("Unable to write to <file>") is thrown.
void SaveSettings(const std::filesystem::path& file, const SettingsValues& values);
// The same keys into `ini`, which is not closed.
void SaveSettings(IniFile& ini, const SettingsValues& values);
// The bytes a new settings file of `values` holds.
std::string SettingsFileBytes(const SettingsValues& values);

}  // namespace sonorix
