// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapping/scales.h"

#include <algorithm>
#include <array>

#include "mapping/note_names.h"

namespace sonorix {

namespace {

constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kNaturalMinor[] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kHarmonicMinor[] = {0, 2, 3, 5, 7, 8, 11};
constexpr int kMajorPentatonic[] = {0, 2, 4, 7, 9};
constexpr int kMinorPentatonic[] = {0, 3, 5, 7, 10};
constexpr int kBlues[] = {0, 3, 5, 6, 7, 10};
constexpr int kDorian[] = {0, 2, 3, 5, 7, 9, 10};
constexpr int kMixolydian[] = {0, 2, 4, 5, 7, 9, 10};
constexpr int kWholeTone[] = {0, 2, 4, 6, 8, 10};
constexpr int kChromatic[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

constexpr std::array<Scale, 10> kScales = {{
    {"major", kMajor},
    {"natural minor", kNaturalMinor},
    {"harmonic minor", kHarmonicMinor},
    {"major pentatonic", kMajorPentatonic},
    {"minor pentatonic", kMinorPentatonic},
    {"blues", kBlues},
    {"dorian", kDorian},
    {"mixolydian", kMixolydian},
    {"whole tone", kWholeTone},
    {"chromatic", kChromatic},
}};

constexpr std::array<std::string_view, 12> kKeys = {"C", "C#", "D", "D#", "E", "F",
                                                     "F#", "G", "G#", "A", "A#", "B"};

constexpr std::int32_t kHighestNote = 127;

bool InScale(const Scale& scale, int key, std::int32_t note) {
    const int degree = ((note - key) % 12 + 12) % 12;
    return std::find(scale.steps.begin(), scale.steps.end(), degree) != scale.steps.end();
}

// General MIDI Level 1's percussion key map, from note 35.
constexpr std::int32_t kFirstDrum = 35;
constexpr std::array<std::string_view, 47> kDrums = {
    "Acoustic Bass Drum", "Bass Drum 1",    "Side Stick",    "Acoustic Snare", "Hand Clap",     "Electric Snare",
    "Low Floor Tom",      "Closed Hi-Hat",  "High Floor Tom", "Pedal Hi-Hat",  "Low Tom",       "Open Hi-Hat",
    "Low-Mid Tom",        "Hi-Mid Tom",     "Crash Cymbal 1", "High Tom",      "Ride Cymbal 1", "Chinese Cymbal",
    "Ride Bell",          "Tambourine",     "Splash Cymbal", "Cowbell",        "Crash Cymbal 2", "Vibraslap",
    "Ride Cymbal 2",      "Hi Bongo",       "Low Bongo",     "Mute Hi Conga",  "Open Hi Conga", "Low Conga",
    "High Timbale",       "Low Timbale",    "High Agogo",    "Low Agogo",      "Cabasa",        "Maracas",
    "Short Whistle",      "Long Whistle",   "Short Guiro",   "Long Guiro",     "Claves",        "Hi Wood Block",
    "Low Wood Block",     "Mute Cuica",     "Open Cuica",    "Mute Triangle",  "Open Triangle",
};

// The kit's core first, in the order a beat uses it; then the rest by note.
constexpr std::array<std::int32_t, 10> kKitFirst = {36, 38, 42, 46, 45, 47, 50, 49, 51, 39};

}  // namespace

std::span<const Scale> Scales() { return kScales; }

std::span<const std::string_view> KeyNames() { return kKeys; }

ScaleLines FillFromScale(const ScaleFill& fill) {
    ScaleLines out;
    if (fill.key < 0 || fill.key >= 12 || fill.scale < 0 || fill.scale >= int(kScales.size())) return out;
    const Scale& scale = kScales[std::size_t(fill.scale)];
    std::int32_t note = std::max<std::int32_t>(fill.lowest, 0);
    std::string seen;
    for (const char symbol : fill.symbols) {
        // A later line for the same symbol would only hide this one, and a
        // line break cannot stand in a table line.
        if (seen.find(symbol) != std::string::npos || symbol == '\r' || symbol == '\n') {
            out.left += symbol;
            continue;
        }
        seen += symbol;
        while (note <= kHighestNote && !InScale(scale, fill.key, note)) ++note;
        if (note > kHighestNote) {
            out.left += symbol;
            continue;
        }
        out.lines.push_back(std::string(1, symbol) + '=' + TableNoteName(note, fill.naming));
        ++note;
    }
    return out;
}

ScaleLines FillDrums(std::string_view symbols, NoteNaming naming) {
    std::vector<std::int32_t> order(kKitFirst.begin(), kKitFirst.end());
    for (std::int32_t note = kFirstDrum; note < kFirstDrum + std::int32_t(kDrums.size()); ++note)
        if (std::find(order.begin(), order.end(), note) == order.end()) order.push_back(note);
    ScaleLines out;
    std::string seen;
    std::size_t next = 0;
    for (const char symbol : symbols) {
        if (seen.find(symbol) != std::string::npos || symbol == '\r' || symbol == '\n' || next == order.size()) {
            out.left += symbol;
            continue;
        }
        seen += symbol;
        out.lines.push_back(std::string(1, symbol) + '=' + TableNoteName(order[next++], naming));
    }
    return out;
}

std::string_view GmDrumName(std::int32_t midiNote) {
    if (midiNote < kFirstDrum || midiNote >= kFirstDrum + std::int32_t(kDrums.size())) return {};
    return kDrums[std::size_t(midiNote - kFirstDrum)];
}

}  // namespace sonorix
