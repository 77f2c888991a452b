// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sonorix {

// C0 reads as 24 (C4 = 72); -1 for an empty text or one that does not begin
// with a pitch letter A..G (either case).
std::int32_t NoteNameToNumber(std::string_view name);

// Floored octave: 0 -> "C0", -1 -> "B-1". Not what a reader is shown: see
// ShownNoteName and TableNoteName.
std::string NoteNumberToName(std::int32_t number);

// The two middle Cs. The tables read a name with C0 at 24 (C4 = 72, an
// octave above MIDI's usual naming); everywhere a note number is shown as a
// name it is named with C4 = 60. The one place either offset is kept.
inline constexpr std::int32_t kTableNameOffset = 24;
inline constexpr std::int32_t kShownNameOffset = 12;

// A note number as the readouts and pages show it: 60 -> "C4", 72 -> "C5".
// The subtraction wraps as 32-bit arithmetic does.
std::string ShownNoteName(std::int32_t number);

// The name a note table would hold for `number`, the inverse of
// NoteNameToNumber: 72 -> "C4".
std::string TableNoteName(std::int32_t number);

// How a voice's note table names notes: as stored files do, C4 = MIDI 72
// (the reading above), or as music programs do, C4 = MIDI 60, which a
// settings file chooses with note_names=scientific.
enum class NoteNaming { Stored, Scientific };

// A table's name read in `naming`: -1 for a text that is no note name, as
// NoteNameToNumber gives.
std::int32_t TableNoteNumber(std::string_view name, NoteNaming naming);
// The name a table of `naming` holds for `number`: 60 -> "C4" when
// scientific, "C3" as stored files name it.
std::string TableNoteName(std::int32_t number, NoteNaming naming);

// A note table's name with the MIDI note it sends, for readers who know
// notes by number: "E5 (MIDI 88)"; the name alone when it names none 0..127.
std::string NoteWithNumber(std::string_view name, std::int32_t number);

}  // namespace sonorix
