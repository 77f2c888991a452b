// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Note tables made from a musical scale: each symbol gets the next note of
// the scale up, from a lowest note on.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mapping/note_names.h"

namespace sonorix {

struct Scale {
    std::string_view name;  // as the user picks it: "major", "blues", ...
    std::span<const int> steps;  // semitones above the key, ascending, below 12
};

// Major, natural minor, harmonic minor, major and minor pentatonic, blues,
// dorian, mixolydian, whole tone, chromatic.
std::span<const Scale> Scales();

// "C", "C#", ... "B": the keys, 0 to 11.
std::span<const std::string_view> KeyNames();

struct ScaleFill {
    int key = 0;      // 0 = C .. 11 = B
    int scale = 0;    // index into Scales()
    std::int32_t lowest = 72;  // a note as the tables number it (C4 = 72)
    std::string symbols = "0123456789";  // data bytes, in the order they ascend
    NoteNaming naming = NoteNaming::Stored;  // how the lines name their notes
};

struct ScaleLines {
    std::vector<std::string> lines;  // "symbol=note", one per symbol that fits
    // Symbols left out: repeated ones (a symbol maps once), line breaks,
    // and those whose note would lie above the highest MIDI note.
    std::string left;
};

// The first symbol gets the scale's first note at or above `lowest`, each
// next one the next note of the scale up. Names are written as the note
// table reads them ("F#4"). An unknown key or scale gives no lines.
ScaleLines FillFromScale(const ScaleFill& fill);

// General MIDI's percussion channel (channel 10), as a voice's channel.
inline constexpr std::int32_t kDrumChannel = 10;

// The symbols, in order, to the sounds of a General MIDI drum kit: bass
// drum, snare, closed hi-hat, open hi-hat, low, mid and high tom, crash,
// ride, hand clap, then the rest of the kit (notes 35 to 81). Names as the
// note table reads them ("C1" is MIDI note 36, the bass drum). Symbols
// beyond the kit's 47 sounds, repeated ones and line breaks are left out.
// They sound as drums on a voice of channel kDrumChannel.
ScaleLines FillDrums(std::string_view symbols = "0123456789", NoteNaming naming = NoteNaming::Stored);

// The General MIDI drum of a MIDI note ("Acoustic Snare" for 38); empty
// for a note outside 35..81, which the kit leaves silent.
std::string_view GmDrumName(std::int32_t midiNote);

}  // namespace sonorix
