// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/setup.h"

#include <algorithm>

#include "common/error.h"
#include "common/path_text.h"
#include "mapping/instrument_names.h"

namespace sonorix {

namespace {

// A memo splits its text at line feeds and a final line break starts no
// line; lines read from a file pass through the same.
std::vector<std::string> AsMemoLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::size_t start = 0;
        for (std::size_t lf; (lf = line.find('\n', start)) != std::string::npos; start = lf + 1)
            out.push_back(line.substr(start, lf - start));
        out.push_back(line.substr(start));
    }
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

}  // namespace

VoiceSetup StartupVoice() {
    VoiceSetup s;
    s.tables[mkNote] = {"0=C4", "1=D4", "2=E4", "3=F4", "4=G4", "5=A4", "6=B4", "7=C5", "8=D5", "9=E5"};
    s.tables[mkDuration] = {"0=100", "1=150", "2=200", "3=250", "4=300",
                            "5=350", "6=400", "7=450", "8=500", "9=550"};
    s.tables[mkInstrument] = {"0=127", "1=0", "2=14", "3=27", "4=42", "5=52", "6=56", "7=73", "8=115", "9=124"};
    s.tables[mkVolume] = {"0=63", "1=127", "2=255", "3=255", "4=255", "5=255", "6=255", "7=255", "8=255", "9=255"};
    return s;
}

Setup StartupSetup() {
    Setup s;
    s.voices = {StartupVoice()};
    return s;
}

bool VoiceSounds(const Setup& setup, std::size_t index) {
    const VoiceSetup& voice = setup.voices.at(index);
    if (voice.mute) return false;
    const bool anySolo = std::any_of(setup.voices.begin(), setup.voices.end(), [](const VoiceSetup& v) { return v.solo; });
    return !anySolo || voice.solo;
}

std::vector<std::size_t> SoundingVoices(const Setup& setup) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < setup.voices.size(); ++i)
        if (VoiceSounds(setup, i)) out.push_back(i);
    return out;
}

VoiceTime VoiceTimeOf(const MusicalTime& time, const VoiceSetup& voice) {
    return {time.speed, time.tempo.value_or(0.0), voice.noteValues};
}

std::int64_t HeardDelayMs(const MusicalTime& time, const VoiceSetup& voice) {
    return HeardMs(std::max<std::int32_t>(voice.delayMs, 0), time.speed);
}

VoiceSetup AddedVoice(std::size_t index) {
    VoiceSetup v = StartupVoice();
    v.channel = DefaultVoiceChannel(static_cast<int>(index) + 1);
    return v;
}

namespace {

void VoiceFromSettings(const VoiceValues& v, VoiceSetup& s) {
    s.tables[mkNote] = AsMemoLines(v.notes);
    s.tables[mkDuration] = AsMemoLines(v.durations);
    s.tables[mkInstrument] = AsMemoLines(v.instruments);
    s.tables[mkVolume] = AsMemoLines(v.volumes);
    s.useDurationTable = v.duration;
    s.useInstrumentTable = v.instrument;
    s.useVolumeTable = v.volume;
    s.durationConstant = v.durationValue;
    s.volumeConstant = v.volumeValue;
    s.instrumentConstant =
        v.instrumentValue >= 0 && v.instrumentValue < std::int32_t(InstrumentNames.size()) ? v.instrumentValue : -1;
    s.range = {v.noteFrom, v.noteTo, v.durationFrom, v.instrumentFrom, v.volumeFrom};
    s.channel = v.channel;
    s.pan = v.pan;
    s.delayMs = v.delay;
    s.mute = v.mute;
    s.solo = v.solo;
    s.noteNames = v.scientificNoteNames ? NoteNaming::Scientific : NoteNaming::Stored;
    s.noteValues = v.noteValues;
    if (!v.durationNote.empty()) s.durationNote = v.durationNote;
    s.source = v.source;
}

void SettingsFromVoice(const VoiceSetup& s, VoiceValues& v) {
    v.duration = s.useDurationTable;
    v.instrument = s.useInstrumentTable;
    v.volume = s.useVolumeTable;
    v.durationValue = s.durationConstant;
    v.volumeValue = s.volumeConstant;
    v.instrumentValue = s.instrumentConstant;
    v.notes = s.tables[mkNote];
    v.durations = s.tables[mkDuration];
    v.instruments = s.tables[mkInstrument];
    v.volumes = s.tables[mkVolume];
    v.noteFrom = s.range.noteFrom;
    v.noteTo = s.range.noteTo;
    v.durationFrom = s.range.durationFrom;
    v.instrumentFrom = s.range.instrumentFrom;
    v.volumeFrom = s.range.volumeFrom;
    v.channel = s.channel;
    v.pan = s.pan;
    v.delay = s.delayMs;
    v.mute = s.mute;
    v.solo = s.solo;
    v.scientificNoteNames = s.noteNames == NoteNaming::Scientific;
    v.noteValues = s.noteValues;
    if (s.noteValues) v.durationNote = s.durationNote;
    v.source = s.source;
}

// A value the file cannot use reads as none (the speed as 100);
// CheckSettingsTables names it.
MusicalTime TimeFromSettings(const SettingsValues& v) {
    MusicalTime t;
    if (!v.speed.empty()) t.speed = ReadSpeed(v.speed).value_or(kNormalSpeed);
    if (!v.tempo.empty()) t.tempo = ReadTempo(v.tempo);
    if (!v.meter.empty()) t.meter = ReadMeter(v.meter);
    return t;
}

void SettingsFromTime(const MusicalTime& t, SettingsValues& v) {
    v.speed = t.speed == kNormalSpeed ? std::string() : FormatDecimal(t.speed);
    v.tempo = t.tempo ? FormatDecimal(*t.tempo) : std::string();
    v.meter = t.meter ? FormatMeter(*t.meter) : std::string();
}

}  // namespace

Setup SetupFromSettings(const SettingsValues& v) {
    Setup s;
    s.voices.resize(std::clamp<std::size_t>(v.voices.size(), 1, kMaxVoices));
    for (std::size_t i = 0; i < s.voices.size() && i < v.voices.size(); ++i) VoiceFromSettings(v.voices[i], s.voices[i]);
    s.loop = v.loop;
    s.soundFont = v.soundFont;
    s.numbers = v.numbers;
    s.time = TimeFromSettings(v);
    return s;
}

SettingsValues SettingsFromSetup(const Setup& s) {
    SettingsValues v;
    v.voices.resize(s.voices.size());
    for (std::size_t i = 0; i < s.voices.size(); ++i) SettingsFromVoice(s.voices[i], v.voices[i]);
    v.loop = s.loop;
    v.soundFont = s.soundFont;
    v.numbers = s.numbers;
    SettingsFromTime(s.time, v);
    return v;
}

Setup LoadSetup(const std::filesystem::path& file) {
    std::string problem;
    const SettingsValues values = LoadSettings(file, &problem);
    if (!problem.empty()) throw Error("Cannot load the settings file " + QuotedPathText(file), problem);
    return SetupFromSettings(values);
}

void SaveSetup(const std::filesystem::path& file, const Setup& setup) { SaveSettings(file, SettingsFromSetup(setup)); }

}  // namespace sonorix
