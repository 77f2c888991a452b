// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapping/note_names.h"

#include <array>
#include <charconv>

#include "mapping/int_read.h"

namespace sonorix {

namespace {

// The value of a letter in octave 0, and whether "#" raises it; -1 for no
// pitch letter.
struct Letter {
    int value;
    bool sharpens;
};

// Takes a capital only; the caller folds a to z first. The values are semitones above C on top of
// the offset, so A is 24 + 9 = 33.
Letter LetterOf(char upper) {
    constexpr std::int32_t c0 = kTableNameOffset;
    switch (upper) {
        case 'C': return {c0, true};
        case 'D': return {c0 + 2, true};
        case 'E': return {c0 + 4, false};
        case 'F': return {c0 + 5, true};
        case 'G': return {c0 + 7, true};
        case 'A': return {c0 + 9, true};
        case 'B': return {c0 + 11, false};
        default: return {-1, false};
    }
}

// Indexed by semitones above C, which NoteNumberToName gets as the remainder.
constexpr std::array<std::string_view, 12> kPitchClasses = {
    "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

}  // namespace

// The number is 12 * octave plus the letter's value: "F#3" gives 36 + 29 + 1 = 66. In "E#4" the
// sharp is skipped but adds nothing, giving 76.
std::int32_t NoteNameToNumber(std::string_view name) {
    if (name.empty()) return -1;
    const char first = name[0];
    const Letter letter = LetterOf(first >= 'a' && first <= 'z' ? static_cast<char>(first - 32) : first);
    if (letter.value < 0) return -1;
    const bool sharp = name.find('#') == 1;
    // A missing octave reads as 0, so "C" gives 24, and text after the digits is ignored.
    const std::int64_t octave = ReadIntLenient(name.substr(sharp ? 2 : 1));
    // Computed in 64 bits and wrapped to 32-bit two's complement, so octaves
    // beyond about +-178 million give a defined (wrapped) number.
    const std::int64_t number = 12 * octave + letter.value + (sharp && letter.sharpens ? 1 : 0);
    return static_cast<std::int32_t>(number);
}

std::string NoteNumberToName(std::int32_t number) {
    const std::int64_t n = number;
    // Division truncates toward zero, so negatives are floored by hand: -1 gives octave -(12 / 12)
    // = -1 and pitch class -1 + 12 = 11, a B.
    const std::int64_t octave = n >= 0 ? n / 12 : -((11 - n) / 12);
    const auto pitchClass = static_cast<std::size_t>(n - 12 * octave);
    std::string name(kPitchClasses[pitchClass]);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, octave).ptr;
    name.append(digits, end);
    return name;
}

namespace {

std::string NameBelow(std::int32_t number, std::int32_t offset) {
    // Subtracted in 64 bits and cut to 32, so a number near the lowest wraps with no signed
    // overflow. With offset 12, 60 becomes 48, named "C4".
    return NoteNumberToName(static_cast<std::int32_t>(static_cast<std::uint32_t>(std::int64_t{number} - offset)));
}

}  // namespace

std::string ShownNoteName(std::int32_t number) { return NameBelow(number, kShownNameOffset); }

std::string TableNoteName(std::int32_t number) { return NameBelow(number, kTableNameOffset); }

std::int32_t TableNoteNumber(std::string_view name, NoteNaming naming) {
    const std::int32_t stored = NoteNameToNumber(name);
    // The -1 for no name must pass unshifted, or callers would see -13. Scientific "C4" goes from
    // 72 to 60.
    if (naming == NoteNaming::Stored || stored == -1) return stored;
    // An octave lower, as the shown names count; wraps as the reading does.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(stored) - std::uint32_t(kTableNameOffset - kShownNameOffset));
}

std::string TableNoteName(std::int32_t number, NoteNaming naming) {
    return naming == NoteNaming::Stored ? TableNoteName(number) : ShownNoteName(number);
}

std::string NoteWithNumber(std::string_view name, std::int32_t number) {
    std::string text(name);
    if (number >= 0 && number <= 127) text += " (MIDI " + std::to_string(number) + ")";
    return text;
}

}  // namespace sonorix
