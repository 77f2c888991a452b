// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An INI file read and written key by key, with the reading rules of the
// Windows profile functions, so that files written there load here:
// - lines end at CR LF, LF or a lone CR; a UTF-8 byte-order mark is skipped;
// - "[name]" opens a section (the name runs to the last "]" and is trimmed);
//   lines before the first section belong to none;
// - "key=value" splits at the first "="; blanks (space, tab, VT, FF) around
//   both are trimmed, and a value in matching quotes ("..." or '...') loses
//   them; lines beginning with ";" are comments, lines without "=" are not keys;
// - section and key names compare without regard to case (ASCII and the
//   letters of Windows-1252); where one occurs twice the first one counts.
// No length limits apply to names, values or key lists; the file itself is
// read only when it is a regular file of at most kMaxFileSize bytes. Any
// other (a folder, a device, a pipe, a larger file) counts as unreadable
// and is not opened beyond a look at its kind and size.
//
// Everything else of the file (comments, blank lines, unknown sections and
// keys, their order) is kept as it is. Changes stay in memory until Close(),
// which writes the whole file at once (CR LF line ends) or not at all. A file
// that is no text (NUL bytes or other control characters) reads as always,
// but is not merged into: the first change starts a fresh file.
//
// Texts are UTF-8. The file is taken as UTF-8 when it starts with a
// byte-order mark or is valid UTF-8, else as Windows-1252; it is written in
// Windows-1252 when that holds every character (so Windows programs read the
// same values), else in UTF-8 without a byte-order mark.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sonorix {

class IniFile {
public:
    // 2 MiB: a hundred times the largest settings that mean anything (a
    // table line names one byte, so four full tables are some 20 kB), room
    // for tables of 100,000 lines and 100,000 sections, and a bound on what
    // any file costs: the worst, a file of nothing but empty sections,
    // loads in about a tenth of a second in some 70 MB
    // (sonorix_settings_bench).
    static constexpr std::uintmax_t kMaxFileSize = 2u << 20;

    // Touches no file yet; the file need not exist.
    explicit IniFile(std::filesystem::path file);
    // Held in memory alone, read from `bytes` as from a file of them (and
    // bounded alike); Close() writes nothing, Bytes() gives what it would.
    static IniFile OfBytes(std::string_view bytes);
    // What Close() writes: the text, encoded as the file would be.
    std::string Bytes() const;

    // The key's value; `fallback` when the key, its section or the file is
    // missing. A file that cannot be read counts as missing.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback);
    // The value read strictly as a whole number (decimal or $/x/0x hex);
    // `fallback` when missing, empty or not such a number.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback);
    // ReadInteger(..., fallback ? 1 : 0) != 0.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback);
    // "key=value" for every key of the section in file order, each key once;
    // empty when the section is missing.
    std::vector<std::string> ReadSectionValues(std::string_view section);
    // Whether the file has the section, with or without keys.
    bool HasSection(std::string_view section);

    // True when "key=value" written by WriteString reads back as exactly
    // this key and value: no line break in either, no "=" in the key, no
    // blank at either end of the key, no ";" first, and no "[" first unless
    // neither key nor value holds "]" (the line would open a section). The
    // empty key is storable.
    static bool IsStorable(std::string_view key, std::string_view value);

    // A present key keeps its place (and its spelling) and takes the value;
    // a new key goes to the end of its section (before trailing blank
    // lines), a new section to the end of the file. Values that would lose
    // blanks or quotes on reading are written in double quotes.
    // Throws std::invalid_argument when !IsStorable(key, value).
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    // Removes every section of that name with its keys; a missing section is
    // no error.
    void EraseSection(std::string_view section);

    // Why an existing file could not be read ("Is a directory", "it is
    // 1024 MB, more than the 2 MB it may be"); empty when it was read or
    // does not exist.
    const std::string& ReadProblem();

    // Writes pending changes; without changes the file is not touched.
    // Throws Error("Unable to write to <file>") when the file cannot be
    // written, or exists but could not be read (writing would lose its other
    // contents); the file is then as it was.
    void Close();

private:
    struct Section {
        std::string header;                // the "[name]" line; empty before the first section
        std::vector<std::string> lines;    // up to the last non-blank line
        std::vector<std::string> tail;     // blank lines that end the section
        std::unordered_map<std::string, std::size_t> keys;  // folded key -> first line
        bool erased = false;
    };

    void Load();
    void LoadBytes(std::string bytes);
    void StartWriting();
    Section* Find(std::string_view section);
    const std::string* FindLine(std::string_view section, std::string_view key);
    std::string Serialize() const;

    std::filesystem::path file_;
    // [0]: lines before any section. A deque: a file of many sections
    // grows it without moving the ones read.
    std::deque<Section> sections_;
    std::unordered_map<std::string, std::size_t> byName_;  // folded name -> first section
    bool loaded_ = false;
    bool unreadable_ = false;
    std::string readProblem_;
    bool notText_ = false;
    bool dirty_ = false;
    bool inMemory_ = false;
};

}  // namespace sonorix
