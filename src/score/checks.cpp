// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/checks.h"

#include <array>

#include "common/cp1252.h"
#include "mapping/int_read.h"
#include "mapping/note_names.h"
#include "score/navigation.h"

namespace sonorix {

namespace {

// Whether the whole text forms a number the lenient read takes as it stands.
bool ReadsCleanly(std::string_view text) {
    constexpr std::int32_t kA = 1, kB = 2;  // two fallbacks: a clean text gives neither both times
    const std::int32_t a = ReadIntStrict(text, kA), b = ReadIntStrict(text, kB);
    // "1" reads as 1 both times, so a number that happens to equal a fallback still passes;
    // unreadable text gives 1 and 2 and fails both tests.
    return a == b || (a != kA && b != kB);
}

// Decodes a single code point and requires it to end the name, so a two-byte "é" passes while "ab"
// stops at 1 of 2 and fails. CR and LF are refused even though they are single characters.
bool OneSymbol(std::string_view name) {
    std::size_t pos = 0;
    const auto cp = DecodeUtf8(name, pos);
    return cp && pos == name.size() && CodePointToCp1252(*cp) && *cp != '\r' && *cp != '\n';
}

}  // namespace

FieldCheck CheckNumberField(std::string_view text, std::int32_t min, std::int32_t max) {
    FieldCheck c;
    c.value = ReadIntLenient(text);
    // The empty test stands on its own, so a blank field is reported as not a whole number
    // whatever value it reads as.
    const bool clean = ReadsCleanly(text) && !text.empty();
    const bool inRange = c.value >= min && c.value <= max;
    if (clean && inRange) return c;
    c.ok = false;
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    // Unclean text is reported first, with the range added if the value read also misses it. With
    // 0 to 127, a clean "300" gives "300 is outside 0 to 127."
    if (!clean) {
        c.problem = "Not a whole number: read as " + std::to_string(c.value) +
                    (inRange ? "." : ", outside " + range + ".");
    } else {
        c.problem = std::to_string(c.value) + " is outside " + range + ".";
    }
    return c;
}

std::vector<LineProblem> CheckTableLines(const std::vector<std::string>& lines, TMapKind kind) {
    std::vector<LineProblem> problems;
    int number = 0;
    for (const std::string& line : lines) {
        // Counted before blank lines are skipped, so the number stays the line's place in the
        // table.
        ++number;
        if (line.empty()) continue;
        // The first "=" ends the name: "a=b=c" gives the name "a" and the value "b=c".
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            problems.push_back({number, "no \"=\""});
            continue;
        }
        const std::string_view name = std::string_view(line).substr(0, eq);
        const std::string_view value = std::string_view(line).substr(eq + 1);
        if (!OneSymbol(name)) {
            problems.push_back({number, "\"" + std::string(name) + "\" is not one symbol"});
            // Leaving here keeps it to one problem a line; the value goes unjudged.
            continue;
        }
        if (value.empty()) continue;  // an empty value is allowed: no note, or the constant
        switch (kind) {
            case mkNote: {
                const std::int32_t note = NoteNameToNumber(value);
                if (note < 0 || note > 127)
                    problems.push_back({number, "\"" + std::string(value) + "\" names no MIDI note"});
                break;
            }
            case mkDuration:
                if (!ReadsCleanly(value) || ReadIntLenient(value) < 0)
                    problems.push_back({number, "\"" + std::string(value) + "\" is no duration in ms"});
                break;
            case mkInstrument:
                if (!ReadsCleanly(value) || ReadIntLenient(value) < 0 || ReadIntLenient(value) > 127)
                    problems.push_back({number, "\"" + std::string(value) + "\" is no program 0 to 127"});
                break;
            case mkVolume:
                if (!ReadsCleanly(value) || ReadIntLenient(value) < 0 || ReadIntLenient(value) > 255)
                    problems.push_back({number, "\"" + std::string(value) + "\" is no volume 0 to 255"});
                break;
        }
    }
    return problems;
}

DataSummary SummarizeData(std::string_view data, const MapTable& notes) {
    std::array<std::int64_t, 256> counts{};
    // Where char is signed, byte 0xE9 would be index -23 without the cast.
    for (const char c : data) ++counts[static_cast<unsigned char>(c)];
    DataSummary s;
    s.symbols = static_cast<std::int64_t>(data.size());
    // One lookup per distinct byte, at most 256 however long the data. For "aab" with a note on
    // "a" alone: 3 symbols, 2 distinct, 1 with a note, 2 positions.
    for (std::size_t b = 0; b < counts.size(); ++b) {
        if (counts[b] == 0) continue;
        ++s.distinct;
        if (!notes.Lookup(static_cast<std::uint8_t>(b)).empty()) {
            ++s.distinctWithNote;
            s.positionsWithNote += counts[b];
        }
    }
    return s;
}

std::string DataSummaryText(const DataSummary& s) {
    // The verb follows the count of distinct symbols with a note; positionsWithNote is left out of
    // the text.
    return "Data: " + FormatCount(s.symbols) + (s.symbols == 1 ? " symbol, " : " symbols, ") +
           std::to_string(s.distinct) + " distinct; " +
           std::to_string(s.distinctWithNote) + (s.distinctWithNote == 1 ? " has" : " have") + " a note";
}

}  // namespace sonorix
