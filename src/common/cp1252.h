// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Data texts are 8-bit; what the user types is Unicode. Symbols and table
// names meet in Windows-1252 (Latin-1 with the printable 0x80..0x9F block),
// the code page data files are read in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sonorix {

// The Unicode code point of a Windows-1252 byte. The five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// control of the same value, as Windows does.
char32_t Cp1252ToCodePoint(std::uint8_t byte);

// The byte for a code point, or nullopt when the code page has none.
std::optional<std::uint8_t> CodePointToCp1252(char32_t cp);

// Case folding for the code page's letters (ASCII, Latin-1 and the
// S/Z/OE/Y with diacritics of 0x8A..0x9F): the lower-case form, or the
// byte itself when it is no upper-case letter.
std::uint8_t Cp1252ToLower(std::uint8_t byte);

std::string Cp1252ToUtf8(std::string_view bytes);

// Decodes UTF-8; returns nullopt when `utf8` is not valid UTF-8 or holds a
// character the code page lacks.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// Decodes one UTF-8 code point at `pos`, advancing it. Returns nullopt on
// malformed input (pos is then left unchanged).
std::optional<char32_t> DecodeUtf8(std::string_view utf8, std::size_t& pos);

void AppendUtf8(std::string& out, char32_t cp);

bool IsValidUtf8(std::string_view bytes);

}  // namespace sonorix
