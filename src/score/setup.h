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

#include <memory>

#include "mapping/map_symbol.h"
#include "score/musical_time.h"
#include "numbers/numbers_file.h"
#include "settings/settings_file.h"

namespace sonorix {

// One voice: its four tables, switches, constants and ranges, and where
// it sounds. Voices are numbered from 1 where a user sees them and counted
// from 0 (`index`) in code: voice 1 is index 0.
struct VoiceSetup {
    // Table lines ("symbol=value", UTF-8) by TMapKind.
    std::array<std::vector<std::string>, 4> tables;
    bool useDurationTable = false;
    bool useInstrumentTable = false;
    bool useVolumeTable = false;
    std::int32_t durationConstant = 250;
    std::int32_t volumeConstant = 127;
    std::int32_t instrumentConstant = 0;  // program 0..127, -1 when none is selected
    RunParameters range;
    std::int32_t channel = 1;  // MIDI channel 1..16; 10 is General MIDI's percussion
    std::int32_t pan = 64;     // controller 10, 0..127
    std::int32_t delayMs = 0;  // before the voice's first position, >= 0
    bool mute = false;
    bool solo = false;
    NoteNaming noteNames = NoteNaming::Stored;  // how the note table's names read
    // Durations as note values ("1/8") instead of ms; the constant is then
    // durationNote.
    bool noteValues = false;
    std::string durationNote = "1/4";
    // Where the voice's symbols come from (see sources.h); empty: the shared text.
    std::string source;
    // The range a shuffle or random control is made from when it is not
    // the voice's own: a clip of the voice keeps the control it clips.
    // Never stored.
    std::optional<RunParameters> controlRange;

    bool operator==(const VoiceSetup&) const = default;
};

// A setup: its voices, all of one shape, and what they share. Voice 1 is
// voices[0]; there is always at least one and at most kMaxVoices.
struct Setup {
    std::vector<VoiceSetup> voices{VoiceSetup{}};
    bool loop = false;
    std::string soundFont;  // UTF-8; empty for the default SoundFont
    std::optional<NumberRules> numbers;  // how a column of numbers becomes symbols, when a file said
    MusicalTime time;
    // What the shared text is, for the voices' sources; never stored. The
    // shared text is rows of numbers (a row without a note rests); the
    // numbers file loaded, for column sources; where file sources are.
    bool sharedRows = false;
    std::shared_ptr<const NumbersFile> numbersFile;
    std::filesystem::path sourceFolder;

    // Equal setups hold the same values; what the shared text is, is the
    // data's, not the setup's.
    bool operator==(const Setup& other) const {
        return voices == other.voices && loop == other.loop && soundFont == other.soundFont && numbers == other.numbers &&
               time == other.time;
    }
};

// Whether voice `index` is heard: not muted, and soloed when any voice is.
bool VoiceSounds(const Setup& setup, std::size_t index);
// The indexes of the voices heard, ascending.
std::vector<std::size_t> SoundingVoices(const Setup& setup);
// How voice `voice` of `setup` is timed, and its delay as heard.
VoiceTime VoiceTimeOf(const MusicalTime& time, const VoiceSetup& voice);
std::int64_t HeardDelayMs(const MusicalTime& time, const VoiceSetup& voice);

// The voice Add voice makes as voice `index`: the start-up tables and
// values on its own channel (DefaultVoiceChannel).
VoiceSetup AddedVoice(std::size_t index);
// The start-up tables and values of a voice.
VoiceSetup StartupVoice();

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
