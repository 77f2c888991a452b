// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Note tables made from a musical scale: each symbol gets the next note of
// the scale up, from a lowest note on.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace sonorix
