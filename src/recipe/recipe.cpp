// SPDX-License-Identifier: GPL-3.0-or-later
#include "recipe/recipe.h"

#include <charconv>
#include <cstdio>
#include <fstream>

#include "common/atomic_file.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "common/path_text.h"
#include "recipe/sha256.h"
#include "score/musical_time.h"
#include "settings/ini_file.h"
#include "settings/settings_file.h"

#ifndef SONORIX_VERSION
#define SONORIX_VERSION "0"
#endif

namespace sonorix {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBegin = "[Sonorix recipe]";
constexpr std::string_view kEnd = "[end of Sonorix recipe]";
// The last field before the settings. Its value counts the lines that follow, so the reader takes
// them by number and a setting that looks like a field or the end line is not mistaken for one.
constexpr std::string_view kSettingsLines = "settings-lines";

bool ValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow; 4 stands for a byte that cannot
        // lead. C0 and C1 would only spell ASCII in two bytes, and F5 upwards lies past the last
        // code point.
        const std::size_t more = b < 0x80 ? 0 : b >= 0xC2 && b < 0xE0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : b >= 0xF0 && b < 0xF5 ? 3 : 4;
        // A sequence cut off by the end fails here, before its bytes are read: a lone C3 gives 0 +
        // 1 >= 1.
        if (more == 4 || i + more >= s.size()) return false;
        for (std::size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += more + 1;
    }
    return true;
}

// Lines of the recipe are ASCII, "%" and every byte outside printable
// ASCII written as %XX: a value stays on its line, and a tag that changes
// the text's encoding on the way (ID3 takes Latin-1) cannot change it.
std::string Escape(std::string_view value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : value) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '%' || b < 0x20 || b >= 0x7F) {
            out += '%';
            // The high half first: byte E9 gives digits 14 and 9, so "%E9".
            out += kDigits[b >> 4];
            out += kDigits[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// -1 for any other character, which keeps it apart from the digit 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Unescape(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A "%" without two hex digits after it stays as it is. "%41" becomes 4 * 16 + 1 = 65,
        // "A"; a decoded "%" is not looked at again, so "%2541" gives "%41".
        if (value[i] == '%' && i + 2 < value.size() && HexDigit(value[i + 1]) >= 0 && HexDigit(value[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(value[i + 1]) * 16 + HexDigit(value[i + 2]));
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

// `keepCr`: a CR before a line's LF stays in the line, for text whose
// lines end in LF alone (the settings a recipe holds).
std::vector<std::string_view> Lines(std::string_view text, bool keepCr = false) {
    std::vector<std::string_view> lines;
    // The views point into the caller's text, which must outlive them. A final LF adds no empty
    // line: "a\n\nb\n" gives "a", "" and "b".
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!keepCr && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

template <typename T>
bool ReadNumber(std::string_view text, T& value) {
    // from_chars stops at the first character it cannot use, so the end is checked too: "12a"
    // fails, as do an empty text and a number too large for T.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string Recipe::ProgramVersion() { return SONORIX_VERSION; }

std::string RecipeText(const Recipe& r) {
    std::string text(kBegin);
    text += '\n';
    const auto field = [&text](std::string_view key, std::string_view value) {
        text += key;
        text += '=';
        text += Escape(value);
        text += '\n';
    };
    field("version", r.version);
    field("data", r.dataName);
    field("data-folder", r.dataFolder);
    field("data-size", std::to_string(r.dataSize));
    field("data-sha256", r.dataSha256);
    if (r.numbers) field("numbers", "1");
    field("from", std::to_string(r.from));
    field("to", std::to_string(r.to));
    if (r.clipMs) {
        // For other readers of the text: FindRecipe has no case for this field and takes the start
        // from "from".
        field("clip-from", std::to_string(r.from));
        field("clip-ms", std::to_string(*r.clipMs));
    }
    if (r.voice) field("voice", std::to_string(*r.voice));
    if (r.speed) field("speed", *r.speed);
    // A kept CR is written as "%0D", so it survives FindRecipe, which drops a bare CR at a line's
    // end.
    const std::vector<std::string_view> lines = Lines(r.settings, true);
    field(kSettingsLines, std::to_string(lines.size()));
    for (const std::string_view line : lines) {
        text += Escape(line);
        text += '\n';
    }
    text += kEnd;
    text += '\n';
    return text;
}

std::string RangeInWords(const Recipe& r) {
    // Escaped: a name with a line break must not start a line of its own.
    std::string words = "Positions " + std::to_string(r.from) + " to " + std::to_string(r.to) + " of " +
                        (r.dataName.empty() ? std::string("the data") : Escape(r.dataName));
    if (r.clipMs) {
        // Rounded to the nearest second: 89500 ms gives 90 and reads "1:30", 89499 ms gives 89 and
        // reads "1:29".
        const std::int64_t s = (*r.clipMs + 500) / 1000;
        char clock[32];
        std::snprintf(clock, sizeof clock, "%lld:%02lld", static_cast<long long>(s / 60),
                      static_cast<long long>(s % 60));
        words += std::string(", a clip of ") + clock + " from position " + std::to_string(r.from);
    }
    return words;
}

// The sentence may stand before the recipe because FindRecipe skips every line up to the opening
// one.
std::string RecipeComment(const Recipe& r) { return RangeInWords(r) + "\n\n" + RecipeText(r); }

std::string RecipeTitle(const Recipe& r) {
    return "Sonorix: " + (r.dataName.empty() ? std::string("data") : Escape(r.dataName)) + " " + std::to_string(r.from) +
           " to " + std::to_string(r.to);
}

// Nullopt means the text holds no recipe; one that begins but cannot be read throws an Error
// instead. Only the first opening line counts.
std::optional<Recipe> FindRecipe(std::string_view text) {
    // CRs are dropped here, so a text whose line ends became CRLF on its way still matches the
    // opening and end lines.
    const std::vector<std::string_view> lines = Lines(text);
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != kBegin) ++i;
    if (i == lines.size()) return std::nullopt;
    const auto damaged = [](const std::string& why) { return Error("the recipe is damaged", why); };
    Recipe r;
    // A recipe without a version field then reads as having none, not as having the value a new
    // Recipe starts with.
    r.version.clear();
    // Zero is a readable value for these numbers, so whether the field was there is kept apart
    // from what it said.
    bool hasSize = false, hasFrom = false, hasTo = false;
    for (++i;; ++i) {
        // The loop ends only at the settings or by a throw, so this check also keeps lines[i]
        // within the text.
        if (i == lines.size()) throw damaged("it has no settings");
        const std::string_view line = lines[i];
        // Only the first "=" divides: "data=a=b.dat" names the file "a=b.dat", as Escape leaves
        // "=" alone.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) throw damaged("line \"" + std::string(line) + "\" is no field");
        const std::string_view key = line.substr(0, eq);
        const std::string value = Unescape(line.substr(eq + 1));
        const auto number = [&](auto& into) {
            if (!ReadNumber(std::string_view(value), into))
                throw damaged(std::string(key) + " \"" + value + "\" is no number");
        };
        if (key == kSettingsLines) {
            std::size_t n = 0;
            number(n);
            // Compared with what is left, not as i + n, which a huge count could overflow. With 15
            // lines and i = 10, four remain: n = 5 throws here, while n = 4 passes and then fails
            // for want of an end line.
            if (n > lines.size() - i - 1) throw damaged("its settings end early");
            for (std::size_t k = 1; k <= n; ++k) {
                r.settings += Unescape(lines[i + k]);
                r.settings += '\n';
            }
            i += n + 1;
            break;
        }
        // A field given twice keeps its last value.
        if (key == "version") r.version = value;
        else if (key == "data") r.dataName = value;
        else if (key == "data-folder") r.dataFolder = value;
        else if (key == "data-size") number(r.dataSize), hasSize = true;
        else if (key == "data-sha256") r.dataSha256 = value;
        else if (key == "numbers") r.numbers = value == "1";
        else if (key == "from") number(r.from), hasFrom = true;
        else if (key == "to") number(r.to), hasTo = true;
        else if (key == "clip-ms") {
            std::int64_t ms = 0;
            number(ms);
            if (ms <= 0) throw damaged("its clip is not longer than 0 ms");
            r.clipMs = ms;
        } else if (key == "voice") {
            int voice = 0;
            number(voice);
            if (voice < 1 || voice > kMaxVoices) throw damaged("it names voice " + value);
            r.voice = voice;
        } else if (key == "speed") r.speed = value;
        // Other fields are from a later version: what this one knows still makes the file.
    }
    if (i >= lines.size() || lines[i] != kEnd) throw damaged("its end is missing");
    // Only the digest's length is checked here; FindRecipeData compares its text with the file's.
    if (r.dataName.empty() || r.dataSha256.size() != 64 || !hasSize) throw damaged("it does not name its data");
    // A file name alone: a recipe from elsewhere must not send the search
    // up or across folders.
    if (r.dataName == "." || r.dataName == ".." || r.dataName.find_first_of("/\\") != std::string::npos ||
        r.dataName.find('\0') != std::string::npos)
        throw damaged("its data \"" + r.dataName + "\" is no file name");
    if (!hasFrom || !hasTo) throw damaged("it has no range");
    return r;
}

std::string SettingsTextOf(const Setup& setup) {
    std::string bytes = SettingsFileBytes(SettingsFromSetup(setup));
    // Loading takes a file that is not UTF-8 as Windows-1252; the same
    // text in UTF-8 loads as the same values.
    if (!ValidUtf8(bytes)) bytes = Cp1252ToUtf8(bytes);
    std::string text;
    // Every line comes out ending in LF alone, the form FindRecipe rebuilds, so the settings read
    // back from a recipe equal these byte for byte.
    for (const std::string_view line : Lines(bytes)) {
        text += line;
        text += '\n';
    }
    return text;
}

Setup SetupOfSettingsText(const std::string& settings) {
    // Read as a file of these bytes would be, with no file.
    IniFile ini = IniFile::OfBytes(settings);
    // LoadSettings tells of trouble through this text; if there is any, its values are dropped and
    // the recipe is refused as a whole.
    std::string problem;
    const SettingsValues values = LoadSettings(ini, &problem);
    if (!problem.empty()) throw Error("Cannot load the recipe's settings", problem);
    return SetupFromSettings(values);
}

Recipe MakeRecipe(const Setup& setup, const fs::path& dataFile, bool numbers, std::optional<std::int64_t> clipMs) {
    // A caller that already has the file's digest uses the other overload and spares this work.
    return MakeRecipe(setup, dataFile, DigestOfFile(dataFile), numbers, clipMs);
}

Recipe MakeRecipe(const Setup& setup, const fs::path& dataFile, const FileDigest& digest, bool numbers,
                  std::optional<std::int64_t> clipMs) {
    Recipe r;
    r.settings = SettingsTextOf(setup);
    r.dataName = PathText(dataFile.filename());
    std::error_code ec;
    // Made absolute so that the folder still holds from another working directory; if that fails,
    // the path is kept as given.
    const fs::path absolute = fs::absolute(dataFile, ec);
    r.dataFolder = PathText((ec ? dataFile : absolute).parent_path());
    r.dataSize = digest.size;
    r.dataSha256 = digest.sha256;
    r.numbers = numbers;
    // The range is the first voice's; without voices it stays as a new Recipe has it.
    if (!setup.voices.empty()) {
        r.from = setup.voices.front().range.noteFrom;
        r.to = setup.voices.front().range.noteTo;
    }
    r.clipMs = clipMs;
    // A normal speed is left unset, and RecipeText then writes no speed field.
    if (setup.time.speed != kNormalSpeed) r.speed = FormatDecimal(setup.time.speed);
    return r;
}

fs::path FindRecipeData(const Recipe& r, const fs::path& openedFile, const std::vector<fs::path>& programData) {
    // Through u8string, so the name's bytes are taken as UTF-8 whatever the platform's narrow
    // encoding is.
    const fs::path name(std::u8string(r.dataName.begin(), r.dataName.end()));
    std::vector<fs::path> folders;
    // For this name the program's own folders are searched first, then the opened file's folder,
    // then the one the recipe recorded. The first match wins.
    if (r.dataName == "pi.dat") folders = programData;
    // A bare file name has an empty parent, which stands for the current folder.
    folders.push_back(openedFile.parent_path().empty() ? fs::path(".") : openedFile.parent_path());
    if (!r.dataFolder.empty()) folders.emplace_back(std::u8string(r.dataFolder.begin(), r.dataFolder.end()));
    // The first file of the right name with the wrong content. The search goes on past it, since a
    // later folder may hold the right one; it only decides which error is thrown.
    std::optional<fs::path> changed;
    std::string looked;
    for (const fs::path& folder : folders) {
        const fs::path candidate = folder / name;
        looked += (looked.empty() ? "" : ", ") + QuotedPathText(folder);
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) continue;
        // The size is compared first, so a file of another length is never hashed. ec is read
        // after file_size has set it.
        if (fs::file_size(candidate, ec) != r.dataSize || ec) {
            if (!changed) changed = candidate;
            continue;
        }
        // A file that cannot be digested counts as changed, and does not end the search.
        try {
            if (DigestOfFile(candidate).sha256 == r.dataSha256) return candidate;
        } catch (const Error&) {
        }
        if (!changed) changed = candidate;
    }
    if (changed)
        throw Error("data file " + QuotedPathText(*changed) + " has changed since the recipe was made",
                    "its size or SHA-256 differs from the recipe's " + r.dataSha256);
    throw Error("data file \"" + r.dataName + "\" of the recipe is not found", "looked in " + looked);
}

}  // namespace sonorix
