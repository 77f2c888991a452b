// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sonorix {

// C0 reads as 24 (C4 = 72); -1 for an empty text or one that does not begin
// with a pitch letter A..G (either case).
std::int32_t NoteNameToNumber(std::string_view name);

// Floored octave: 0 -> "C0", -1 -> "B-1". Callers that show a note number
// pass number - 12, so 60 shows as C4.
std::string NoteNumberToName(std::int32_t number);

// A note table's name with the MIDI note it sends, for readers who know
// notes by number: "E5 (MIDI 88)"; the name alone when it names none 0..127.
std::string NoteWithNumber(std::string_view name, std::int32_t number);

}  // namespace sonorix
