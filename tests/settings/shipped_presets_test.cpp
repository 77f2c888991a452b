// SPDX-License-Identifier: GPL-3.0-or-later
// The presets that come with the program: each loads as a settings file,
// names and describes itself, and gives every digit of pi a note that its
// instrument can play, a velocity that sounds and a sensible duration.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mapping/map_symbol.h"
#include "mapping/note_value.h"
#include "mapping/scales.h"
#include "settings/presets.h"
#include "settings/settings_file.h"
#include "preset_param_name.h"

namespace sonorix {

void PrintTo(const Preset& p, std::ostream* os) { *os << p.file.filename().string(); }

namespace {

const std::filesystem::path kPresets = std::filesystem::path(SONORIX_BUILD_DIR) / "bin" / "presets";

// MIDI notes where each General MIDI program used by a preset sounds well.
const std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> kComfortableRange = {
    {0, {21, 108}},  // piano
    {10, {60, 100}},  // music box
    {11, {53, 89}},   // vibraphone
    {12, {45, 96}},   // marimba
    {26, {40, 86}},   // jazz guitar
    {40, {55, 100}},  // violin
    {41, {48, 88}},   // viola
    {42, {36, 76}},   // cello
    {48, {28, 96}},   // string ensemble
    {52, {48, 79}},   // choir aahs
    {56, {54, 82}},   // trumpet
    {58, {28, 58}},   // tuba
    {60, {41, 77}},   // french horn
    {65, {49, 81}},   // alto sax
    {68, {58, 91}},   // oboe
    {70, {34, 72}},   // bassoon
    {71, {50, 91}},   // clarinet
    {73, {60, 96}},   // flute
    {88, {36, 96}},   // pad: new age
    {89, {36, 96}},   // pad: warm
    {94, {36, 96}},   // pad: halo
};

// The values of one kind for digit d: the digit's own line when the value
// comes from the same position as the note, every line when it comes from
// another, the constant when the table is off.
std::set<std::int32_t> Candidates(const MapTable& table, bool useTable, std::int32_t from, std::int32_t constant,
                                  char digit) {
    if (!useTable) return {constant};
    if (from == 1) return {table.Find(static_cast<std::uint8_t>(digit)).number};
    std::set<std::int32_t> all;
    for (char d = '0'; d <= '9'; ++d) all.insert(table.Find(static_cast<std::uint8_t>(d)).number);
    return all;
}

// The durations for digit d in ms: as Candidates gives them, or for a voice
// of note values each value's length at the file's tempo (120 without one).
std::set<std::int32_t> DurationCandidatesMs(const VoiceValues& v, const MapTable& durations, const std::string& tempo,
                                            char digit) {
    if (!v.noteValues) return Candidates(durations, v.duration, v.durationFrom, v.durationValue, digit);
    const double bpm = tempo.empty() ? 120.0 : std::stod(tempo);
    const auto ms = [bpm](const std::string& text) {
        const std::optional<double> wholes = ReadNoteValue(text);
        EXPECT_TRUE(wholes) << "'" << text << "' is no note value";
        return static_cast<std::int32_t>(wholes.value_or(0) * 240000.0 / bpm);
    };
    if (!v.duration) return {ms(v.durationNote)};
    std::set<std::int32_t> all;
    for (char d = '0'; d <= '9'; ++d)
        if (v.durationFrom != 1 || d == digit) all.insert(ms(durations.Find(static_cast<std::uint8_t>(d)).text));
    return all;
}

class ShippedPreset : public ::testing::TestWithParam<Preset> {};

TEST_P(ShippedPreset, EveryDigitSoundsWell) {
    const Preset& p = GetParam();
    EXPECT_FALSE(p.description.empty());
    EXPECT_EQ(p.description.find('\n'), std::string::npos);
    EXPECT_NE(p.name, p.file.stem().string()) << "the preset names itself";

    const SettingsValues loaded = LoadSettings(p.file);
    const std::vector<VoiceValues>& voices = loaded.voices;
    for (std::size_t k = 0; k < voices.size(); ++k) {
        SCOPED_TRACE("voice " + std::to_string(k + 1));
        const VoiceValues& v = voices[k];
        const MapTable notes(v.notes), durations(v.durations), instruments(v.instruments), volumes(v.volumes);
        EXPECT_GE(v.noteFrom, 1);
        EXPECT_GE(v.noteTo, v.noteFrom + 99);
        for (char d = '0'; d <= '9'; ++d) {
            SCOPED_TRACE(std::string("digit ") + d);
            const std::int32_t note = notes.Find(static_cast<std::uint8_t>(d)).note;
            ASSERT_GE(note, 0);
            if (v.channel == kDrumChannel) {
                EXPECT_FALSE(GmDrumName(note).empty()) << "note " << note << " is no drum";
            } else {
                for (const std::int32_t program :
                     Candidates(instruments, v.instrument, v.instrumentFrom, v.instrumentValue, d)) {
                    const auto range = kComfortableRange.find(program);
                    ASSERT_NE(range, kComfortableRange.end()) << "no range known for program " << program;
                    EXPECT_GE(note, range->second.first) << "program " << program;
                    EXPECT_LE(note, range->second.second) << "program " << program;
                }
            }
            for (const std::int32_t velocity : Candidates(volumes, v.volume, v.volumeFrom, v.volumeValue, d)) {
                EXPECT_GE(velocity, 40);
                EXPECT_LE(velocity, 127);
            }
            for (const std::int32_t ms : DurationCandidatesMs(v, durations, loaded.tempo, d)) {
                EXPECT_GE(ms, 100);
                EXPECT_LE(ms, 4000);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Presets, ShippedPreset, ::testing::ValuesIn(ListPresets(kPresets)),
                         test::PresetParamName());

TEST(ShippedPresets, AboutEightIdeas) { EXPECT_GE(ListPresets(kPresets).size(), 8u); }

// The presets of several voices are what they say they are.
TEST(ShippedPresets, VoicesPlayTheirParts) {
    const SettingsValues bass = LoadSettings(kPresets / "melody-bass.314");
    ASSERT_EQ(bass.voices.size(), 2u);
    EXPECT_EQ(bass.voices[1].delay, 0);
    EXPECT_GT(bass.voices[1].durationValue, 2 * bass.voices[0].durationValue);
    EXPECT_FALSE(bass.voices[1].duration);

    // The canon's second voice is the first's line, an octave down, two seconds later.
    const SettingsValues canon = LoadSettings(kPresets / "canon.314");
    ASSERT_EQ(canon.voices.size(), 2u);
    const VoiceValues& answer = canon.voices[1];
    EXPECT_EQ(answer.delay, 2000);
    EXPECT_EQ(answer.durations, canon.voices[0].durations);
    EXPECT_EQ(answer.duration, canon.voices[0].duration);
    EXPECT_EQ(answer.noteFrom, canon.voices[0].noteFrom);
    EXPECT_EQ(answer.noteTo, canon.voices[0].noteTo);
    EXPECT_EQ(answer.durationFrom, canon.voices[0].durationFrom);
    const MapTable line(canon.voices[0].notes), lower(answer.notes);
    for (char d = '0'; d <= '9'; ++d)
        EXPECT_EQ(lower.Find(static_cast<std::uint8_t>(d)).note, line.Find(static_cast<std::uint8_t>(d)).note - 12) << d;

    // The presets made for the grid count note values at a tempo in their meter.
    const SettingsValues waltz = LoadSettings(kPresets / "waltz.314");
    ASSERT_EQ(waltz.voices.size(), 2u);
    EXPECT_EQ(waltz.meter, "3/4");
    EXPECT_FALSE(waltz.tempo.empty());
    EXPECT_TRUE(waltz.voices[0].noteValues && waltz.voices[1].noteValues);
    EXPECT_EQ(waltz.voices[1].durationNote, "3/4");  // one dotted half a bar
    const SettingsValues groove = LoadSettings(kPresets / "groove.314");
    ASSERT_EQ(groove.voices.size(), 2u);
    EXPECT_EQ(groove.voices[1].channel, kDrumChannel);
    EXPECT_EQ(groove.voices[1].durationNote, "1/16");
    EXPECT_TRUE(groove.voices[0].noteValues);

    const SettingsValues drums = LoadSettings(kPresets / "pi-drums.314");
    ASSERT_EQ(drums.voices.size(), 2u);
    EXPECT_EQ(drums.voices[1].channel, kDrumChannel);
    EXPECT_NE(drums.voices[0].channel, kDrumChannel);
}

}  // namespace
}  // namespace sonorix
