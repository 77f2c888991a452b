// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The loaded input as the rest of the program sees it: every line of the
// file followed by CR LF. Lines end at CR LF, a lone CR or a lone LF; a zero
// byte ends the text. The same rule cuts generated random data into lines.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace sonorix {

// The lines of `bytes` under the line rule, without their line breaks.
std::vector<std::string> SplitLines(std::string_view bytes);

// Every line followed by CR LF; empty for no lines.
std::string JoinLines(const std::vector<std::string>& lines);

// JoinLines(SplitLines(bytes)) in one pass, without building the lines.
std::string ToDataText(std::string_view bytes);

// ToDataText(bytes) made in `bytes` itself, from its end backwards: memory
// beyond its capacity is taken only when the breaks that grow (a lone CR or
// LF becomes CR LF) need it.
void ToDataTextInPlace(std::string& bytes);

// The largest data text whose length a 32-bit signed size can hold.
inline constexpr std::size_t kMaxDataSize = 2147483647u;

// Reads a data file into its data text. Returns false when the file cannot
// be opened or read, memory runs out, or the text would be longer than
// kMaxDataSize; `text` is then empty. The file is read once, into room for
// the longest text its size can give (each byte a lone break): room that
// is never written is address space only, so a load takes little more
// memory than the text it gives.
bool LoadDataText(const std::filesystem::path& file, std::string& text);

// Every byte of the file in order, the whole file (past a zero byte too),
// so that a digest of it needs no second read.
using DataBytesSeen = std::function<void(std::string_view bytes)>;

// LoadDataText of a file already opened (binary) and read from its start.
bool LoadDataText(std::istream& file, std::string& text, const DataBytesSeen& seen = {});

// The file name without its folder: the part after the last '\\', '/' or ':'.
std::string FileNameWithoutFolder(std::string_view fileName);

}  // namespace sonorix
