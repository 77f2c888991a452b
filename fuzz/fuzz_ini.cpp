// SPDX-License-Identifier: GPL-3.0-or-later
// An INI file from the fuzzer is read, one key is written, the file is saved
// and read again: every key read before keeps its value (unless it is the
// one written, or the file was no text, which a write starts afresh), the
// written key has its new value, and every section reads as it stood in
// memory. Loading the file as settings must not fail either.
//
// Input: byte 0 picks the section and key to write (low and high nibble, an
// index past the end meaning a new one), byte 1 is the length of the value
// that follows; the rest is the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/atomic_file.h"
#include "common/cp1252.h"
#include "fuzz_check.h"
#include "scratch_file.h"
#include "settings/ini_file.h"
#include "settings/settings_file.h"

using sonorix::fuzz::Check;
namespace fs = std::filesystem;

namespace {

std::string_view Trim(std::string_view s) {
    constexpr std::string_view kBlanks = " \t\v\f";
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

std::string AsUtf8(std::string_view bytes) {
    return sonorix::IsValidUtf8(bytes) ? std::string(bytes) : sonorix::Cp1252ToUtf8(bytes);
}

// The names of the "[name]" lines: IniFile has no list of sections. A name
// it does not see as a section merely reads as empty.
std::vector<std::string> SectionNames(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    const std::string text = AsUtf8(bytes);
    std::vector<std::string> names;
    for (std::size_t start = 0; start <= text.size();) {
        const auto end = text.find_first_of("\r\n", start);
        const std::string_view line = Trim(std::string_view(text).substr(start, end - start));
        if (line.starts_with('[')) {
            if (const auto close = line.rfind(']'); close != std::string_view::npos)
                names.emplace_back(Trim(line.substr(1, close - 1)));
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return names;
}

// IniFile's rule: a control character other than blanks, line ends and the
// end-of-file mark makes a file no text.
bool IsText(std::string_view bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A;
    });
}

struct Key {
    std::string section;
    std::string key;
    std::string value;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static const sonorix::fuzz::ScratchFile scratch("ini", "fuzz.ini");
    const fs::path path = scratch.Path();
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::uint8_t pick = data[0];
    const std::size_t valueLength = std::min<std::size_t>(data[1], size - 2);
    const std::string value = AsUtf8(std::string_view(bytes + 2, valueLength));
    const std::string_view fileBytes(bytes + 2 + valueLength, size - 2 - valueLength);
    sonorix::WriteFileAtomically(path, fileBytes);  // a failure ends the run: a fault of the machine, not the input

    (void)sonorix::LoadSettings(path);

    std::vector<std::string> sections = SectionNames(fileBytes);
    std::vector<Key> read;
    sonorix::IniFile ini(path);
    for (const std::string& section : sections) {
        for (const std::string& line : ini.ReadSectionValues(section)) {
            const auto eq = line.find('=');
            Check(eq != std::string::npos, "section values are key=value");
            Key k{section, line.substr(0, eq), line.substr(eq + 1)};
            Check(ini.ReadString(k.section, k.key, "") == k.value, "ReadString agrees with ReadSectionValues");
            read.push_back(std::move(k));
        }
    }

    const std::size_t sectionIndex = pick & 0x0Fu;
    const std::string section = sectionIndex < sections.size() ? sections[sectionIndex] : "Fuzz";
    std::vector<std::string> keys;
    for (const Key& k : read)
        if (k.section == section) keys.push_back(k.key);
    const std::size_t keyIndex = pick >> 4;
    const std::string key = keyIndex < keys.size() ? keys[keyIndex] : "FuzzKey";

    bool written = true;
    try {
        ini.WriteString(section, key, value);
    } catch (const std::invalid_argument&) {
        written = false;
    }
    Check(written == sonorix::IniFile::IsStorable(key, value), "WriteString refuses exactly what cannot be stored");
    if (written) Check(ini.ReadString(section, key, "") == value, "the written value reads back at once");

    sections.push_back(section);
    std::vector<std::vector<std::string>> inMemory;
    for (const std::string& s : sections) inMemory.push_back(ini.ReadSectionValues(s));
    ini.Close();

    sonorix::IniFile again(path);
    const bool startedAfresh = written && !IsText(fileBytes);
    if (!startedAfresh) {
        for (const Key& k : read) {
            const std::string now = again.ReadString(k.section, k.key, "");
            Check(now == k.value || (written && now == value), "a key read before keeps its value after saving");
        }
    }
    if (written) Check(again.ReadString(section, key, "") == value, "the written value reads back after saving");
    for (std::size_t i = 0; i < sections.size(); ++i)
        Check(again.ReadSectionValues(sections[i]) == inMemory[i], "a saved section reads as it stood in memory");
    return 0;
}
