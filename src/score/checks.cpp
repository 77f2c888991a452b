// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/checks.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "common/cp1252.h"
#include "mapping/int_read.h"
#include "mapping/note_names.h"
#include "mapping/note_value.h"
#include "score/musical_time.h"
#include "score/navigation.h"
#include "settings/settings_file.h"

namespace sonorix {

namespace {

// Whether the whole text forms a number the lenient read takes as it stands.
bool ReadsCleanly(std::string_view text) {
    constexpr std::int32_t kA = 1, kB = 2;  // two fallbacks: a clean text gives neither both times
    const std::int32_t a = ReadIntStrict(text, kA), b = ReadIntStrict(text, kB);
    // "12" reads as 12 both times and passes; "x" comes back as 1 and then 2, each the fallback it
    // was given, and fails. "1" equals the first fallback but still passes, because the second
    // read gives 1 as well.
    return a == b || (a != kA && b != kB);
}

// True when the text decodes to a single code point that Windows-1252 can hold, line breaks
// excepted. The position must have reached the end of the text, so "é" passes with its two bytes
// and "ab" fails with one byte left over.
bool OneSymbol(std::string_view name) {
    std::size_t pos = 0;
    const auto cp = DecodeUtf8(name, pos);
    return cp && pos == name.size() && CodePointToCp1252(*cp) && *cp != '\r' && *cp != '\n';
}

}  // namespace

// The value is filled in by the lenient read even when the check fails, so a caller gets both the
// problem and the number that was read. Nothing is clamped: an out-of-range number stays as it is.
FieldCheck CheckNumberField(std::string_view text, std::int32_t min, std::int32_t max) {
    FieldCheck c;
    c.value = ReadIntLenient(text);
    // Empty text is refused by a test of its own, whatever the strict read makes of it.
    const bool clean = ReadsCleanly(text) && !text.empty();
    const bool inRange = c.value >= min && c.value <= max;
    if (clean && inRange) return c;
    c.ok = false;
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    if (!clean) {
        // A text that is no clean number can also miss the range, and one message then tells both:
        // with 0 to 255 and a lenient value of 300 it ends "read as 300, outside 0 to 255."
        c.problem = "Not a whole number: read as " + std::to_string(c.value) +
                    (inRange ? "." : ", outside " + range + ".");
    } else {
        c.problem = std::to_string(c.value) + " is outside " + range + ".";
    }
    return c;
}

// An empty result stands for a passed check here and in the tempo and meter checks below. On
// failure the value is 0 and the message says what the field will count as.
FieldCheck CheckNoteValueField(std::string_view text) {
    if (ReadNoteValue(text)) return {};
    return {false, 0, "\"" + std::string(text) + "\" is no note value such as 1/4, 1/8, 3/8 or 1/12; notes take no time"};
}

// Text of nothing but spaces and tabs passes, as leaving the field blank means there is no tempo.
FieldCheck CheckTempoField(std::string_view text) {
    if (text.find_first_not_of(" \t") == std::string_view::npos || ReadTempo(text)) return {};
    return {false, 0, "\"" + std::string(text) + "\" is no tempo from 20 to 400 quarter notes a minute; there is none"};
}

// Blank text passes here too, like a blank tempo; only text that says something and can't be read
// as a meter is a problem.
FieldCheck CheckMeterField(std::string_view text) {
    if (text.find_first_not_of(" \t") == std::string_view::npos || ReadMeter(text)) return {};
    return {false, 0, "\"" + std::string(text) + "\" is no meter such as 4/4, 3/4 or 6/8; bars count 4/4"};
}

// Gives at most one problem for each line, the first one found: a missing "=", then the name, then
// the value. Line numbers start at 1 and count empty lines too, so they match the caller's list
// even where lines are skipped.
std::vector<LineProblem> CheckTableLines(const std::vector<std::string>& lines, TMapKind kind, bool noteValues) {
    std::vector<LineProblem> problems;
    int number = 0;
    for (const std::string& line : lines) {
        ++number;
        if (line.empty()) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            problems.push_back({number, "no \"=\""});
            continue;
        }
        // The first "=" divides the line, so any later one belongs to the value.
        const std::string_view name = std::string_view(line).substr(0, eq);
        const std::string_view value = std::string_view(line).substr(eq + 1);
        if (!OneSymbol(name)) {
            problems.push_back({number, "\"" + std::string(name) + "\" is not one symbol"});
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
                // The unit decides what a good duration is: a note value such as 1/8, or a whole
                // number of milliseconds from 0 up.
                if (noteValues) {
                    if (!ReadNoteValue(value))
                        problems.push_back({number, "\"" + std::string(value) + "\" is no note value"});
                } else if (!ReadsCleanly(value) || ReadIntLenient(value) < 0)
                    problems.push_back({number, "\"" + std::string(value) + "\" is no duration in ms"});
                break;
            case mkInstrument:
                // The strict test has to come with the range test, because the lenient read gives
                // a number for malformed text as well, and that number could lie in the range.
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

namespace {

// Lower-cases A to Z only. Other bytes stay untouched, so UTF-8 sequences survive and the result
// doesn't depend on the locale.
std::string Folded(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Blanks trimmed as the INI reader trims them, and a value's matching quotes.
std::string_view Trimmed(std::string_view text, bool unquote = true) {
    constexpr std::string_view kBlanks = " \t\v\f";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    // Only one pair of quotes goes, and blanks inside it stay: "a " in quotes keeps its trailing
    // space. The size test keeps a lone quote from being taken as both ends of a pair.
    if (unquote && text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return text;
}

// What a section of a settings file holds, for the lines in it.
struct SectionKind {
    std::optional<TMapKind> table;
    int voice = 0;  // the voice whose keys the section holds (1: "pi"), 0 for none
    bool unread = false;  // a voice section the loader passes over
};

// Sorts a section by its name, which must already be folded as HeaderName does, since the
// comparisons are in lower case. A name that fits nothing gives the default kind, whose lines are
// then passed over without a problem.
SectionKind KindOf(const std::string& name) {
    const auto tableKind = [](std::string_view table) {
        return table == "notes"         ? std::optional(mkNote)
               : table == "durations"   ? std::optional(mkDuration)
               : table == "instruments" ? std::optional(mkInstrument)
               : table == "volumes"     ? std::optional(mkVolume)
                                        : std::nullopt;
    };
    if (name == "pi") return {std::nullopt, 1, false};
    // The length test comes before name[5] is looked at. A name that lacks a digit there, such as
    // "voices", is tried as a plain table name instead.
    if (name.rfind("voice", 0) != 0 || name.size() < 6 || name[5] < '0' || name[5] > '9') return {tableKind(name), 0, false};
    std::size_t end = 5;
    // The loop stops once the number reaches 1000, so it can't exceed 9999 and a long run of
    // digits can't overflow the int.
    int number = 0;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9' && number < 1000) number = number * 10 + (name[end++] - '0');
    const std::string_view rest = std::string_view(name).substr(end);
    // Number 1 is not known here because the first voice's keys live in "pi"; a section "voice1"
    // therefore counts as unread.
    const bool known = number >= 2 && number <= kMaxVoices;
    if (rest.empty()) return {std::nullopt, known ? number : 0, !known};
    // A suffix that names no table, as in "voice3.other", gives the default kind: neither a table
    // nor a voice, and not reported as unread.
    if (rest.front() != '.' || !tableKind(rest.substr(1))) return {};
    return {known ? tableKind(rest.substr(1)) : std::nullopt, 0, !known};
}

// What the loader makes of key=value in the keys of voice `voice`, when it
// reads otherwise than it says; empty when it reads as it stands.
std::string VoiceKeyProblem(int voice, std::string_view key, std::string_view value) {
    // The rule is looked up by the folded key, so the case of a key in the file makes no
    // difference.
    const std::string folded = Folded(key);
    const std::optional<VoiceKeyRule> rule = VoiceKeyRuleOf(voice, folded);
    // Keys of other meanings in "pi" (loop, soundfont) have no rule.
    if (!rule) return {};
    const std::string who = "voice " + std::to_string(voice) + "'s " + folded;
    constexpr std::int32_t kA = 1, kB = 2;
    const std::int32_t a = ReadIntStrict(value, kA), b = ReadIntStrict(value, kB);
    // Two reads with different fallbacks that disagree mean the text was no number and each
    // fallback came through. Past this test, `a` is the value itself and can be held against the
    // rule's bounds.
    if (a != b && (a == kA || b == kB))
        return "'" + std::string(value) + "' is not a whole number; " + who + " is " + std::to_string(rule->fallback);
    if (a < rule->min || a > rule->max) {
        // A maximum of INT32_MAX is no real upper bound, so the message then names the minimum
        // alone instead of a range.
        const std::string bound = rule->max == INT32_MAX
                                      ? " is below " + std::to_string(rule->min)
                                      : " is outside " + std::to_string(rule->min) + " to " + std::to_string(rule->max);
        return std::to_string(a) + bound + "; " + who + " is " + std::to_string(rule->fallback);
    }
    return {};
}

// What the loader makes of a musical-time key of "pi" (speed, tempo, meter)
// or of a voice's duration_unit, when it cannot use the value; empty
// otherwise and for other keys.
std::string TimeKeyProblem(int voice, std::string_view key, std::string_view value) {
    const std::string folded = Folded(key);
    const std::string quoted = "'" + std::string(value) + "'";
    if (folded == "duration_unit") {
        const std::string unit = Folded(value);
        if (unit == "notes" || unit == "ms" || unit.empty()) return {};
        return quoted + " is no duration unit (ms or notes); voice " + std::to_string(voice) + "'s durations are ms";
    }
    // Speed, tempo and meter are looked at only for voice 1, the one "pi" belongs to, and an empty
    // value counts as not set. The duration unit is handled above this because each voice can have
    // its own.
    if (voice != 1 || value.empty()) return {};
    if (folded == "speed" && !ReadSpeed(value)) return quoted + " is no speed from 25 to 400 %; it is read as 100";
    if (folded == "tempo" && !ReadTempo(value)) return quoted + " is no tempo from 20 to 400; there is no tempo";
    if (folded == "meter" && !ReadMeter(value)) return quoted + " is no meter such as 4/4, 3/4 or 6/8; there is no meter";
    return {};
}

// The voice whose duration table a section is ("durations": 1,
// "voice3.durations": 3); 0 for any other section.
int DurationTableVoice(const std::string& name) {
    if (name == "durations") return 1;
    if (name.rfind("voice", 0) != 0) return 0;
    const auto dot = name.find('.');
    if (dot == std::string::npos || name.substr(dot + 1) != "durations") return 0;
    // The digits start at index 5, right after "voice", and atoi stops at the dot:
    // "voice3.durations" gives 3.
    return std::atoi(name.c_str() + 5);
}

// The number voice `number`'s sections hold in the file, as the loader
// reads them: the voices present, in order, voice 1 always first. 0 for a
// number no voice has.
std::array<int, kMaxVoices + 1> ReadNumbers(const std::vector<int>& present) {
    // Maps the number written in the file to the one the voice gets once gaps are closed: with
    // only "voice3" present, readAs[3] is 2. Repeated entries and the order in `present` don't
    // matter, since each number is merely searched for.
    std::array<int, kMaxVoices + 1> readAs{};
    readAs[1] = 1;
    int next = 2;
    for (int number = 2; number <= kMaxVoices; ++number)
        if (std::find(present.begin(), present.end(), number) != present.end()) readAs[std::size_t(number)] = next++;
    return readAs;
}

// The voice number of a section of a voice after the first ("voice3",
// "voice3.notes"), 0 for any other.
int VoiceSectionNumber(const std::string& name) {
    const SectionKind kind = KindOf(name);
    if (kind.unread || name.rfind("voice", 0) != 0) return 0;
    // A table is enough to make a voice present: "voice3.notes" gives 3 even when there is no
    // "voice3" section.
    if (kind.voice != 0 || kind.table) return std::atoi(name.c_str() + 5);
    return 0;
}

// Lines of the text, each with its number, up to their line breaks.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
    int number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        each(++number, text.substr(at, end - at));
        // A CR LF pair is stepped over as one break, a lone CR or LF as one too, so the numbers
        // agree with an editor's. At the end of the text this moves past the size and ends the
        // loop; a final break adds no empty line.
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

// A section header's name as the loader folds it; nullopt for a line that
// is no header.
std::optional<std::string> HeaderName(std::string_view raw) {
    std::string_view line = raw;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() != '[') return std::nullopt;
    // The name runs to the last "]" and whatever follows it is dropped; without one it runs to the
    // end of the line. "[ Voice3 ]" becomes "voice3". Quotes are kept, as they have no special
    // meaning in a header.
    const auto close = line.rfind(']');
    return Folded(Trimmed(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1), false));
}

}  // namespace

// Goes over the text three times: to find which voices are present, to find which of them count
// note values, and to gather the problems. The first two must be finished before the third,
// because a duration table can stand above the section that sets its unit, and a voice's number
// depends on all the sections.
std::vector<LineProblem> CheckSettingsTables(std::string_view text) {
    // A UTF-8 byte order mark would otherwise sit before the "[" of a header on the first line and
    // hide it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<int> present;
    ForEachLine(text, [&](int, std::string_view raw) {
        if (const std::optional<std::string> name = HeaderName(raw))
            if (const int number = VoiceSectionNumber(*name)) present.push_back(number);
    });
    const std::array<int, kMaxVoices + 1> readAs = ReadNumbers(present);
    // The voices, by the number of their sections, that count note values.
    std::array<bool, kMaxVoices + 1> notes{};
    {
        // Stays 0 until a voice's section begins and returns to 0 at other headers, so a unit
        // written in a table or before the first header is not taken.
        int voice = 0;
        ForEachLine(text, [&](int, std::string_view raw) {
            if (const std::optional<std::string> name = HeaderName(raw)) {
                voice = KindOf(*name).voice;
                return;
            }
            const auto eq = raw.find('=');
            if (voice == 0 || eq == std::string_view::npos) return;
            if (Folded(Trimmed(raw.substr(0, eq))) == "duration_unit" && Folded(Trimmed(raw.substr(eq + 1))) == "notes")
                notes[std::size_t(voice)] = true;
        });
    }
    std::vector<LineProblem> problems;
    SectionKind section;
    int durationVoice = 0;
    ForEachLine(text, [&](int number, std::string_view raw) {
        std::string_view line = raw;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty() || line.front() == ';') return;
        if (const std::optional<std::string> name = HeaderName(raw)) {
            section = KindOf(*name);
            // An unread section gets 0, so its number is never used to look into `notes`.
            durationVoice = section.unread ? 0 : DurationTableVoice(*name);
            if (section.unread)
                problems.push_back({number, "there are voices 2 to " + std::to_string(kMaxVoices) + " only; [" + *name +
                                                "] is not read"});
            return;
        }
        // Lines without "=" are no keys: the loader passes over them.
        const auto eq = raw.find('=');
        if (eq == std::string_view::npos) return;
        // Two numberings meet here: `notes` is indexed by the number written in the file, while
        // messages use the closed-up one. If "voice3" is the only extra voice, its problems speak
        // of voice 2.
        if (section.voice != 0) {
            // Named as the voice it is read as.
            const int voice = readAs[std::size_t(section.voice)];
            const std::string_view key = Trimmed(raw.substr(0, eq)), value = Trimmed(raw.substr(eq + 1));
            std::string problem;
            if (notes[std::size_t(section.voice)] && Folded(key) == "duration_value") {
                // Counted in note values, the constant is one.
                if (!ReadNoteValue(value))
                    problem = "'" + std::string(value) + "' is no note value; voice " + std::to_string(voice) +
                              "'s constant duration plays nothing";
            } else {
                problem = VoiceKeyProblem(voice, key, value);
                if (problem.empty()) problem = TimeKeyProblem(voice, key, value);
            }
            if (!problem.empty()) problems.push_back({number, std::move(problem)});
            return;
        }
        // This has to stay ahead of the look into `notes` below: a section has a table only when
        // its voice number is within range, which keeps that index inside the array.
        if (!section.table) return;
        const TMapKind kind = *section.table;
        if (durationVoice != 0 && notes[std::size_t(durationVoice)]) {
            // Name and value are taken untrimmed, unlike the keys above, because a space can
            // itself be the symbol that a line maps.
            const std::string name(raw.substr(0, eq)), value(raw.substr(eq + 1));
            if (!OneSymbol(name))
                problems.push_back({number, "'" + name + "' is not one symbol; that line maps nothing"});
            else if (!ReadNoteValue(value))
                problems.push_back({number, "'" + value + "' is no note value; that symbol plays nothing"});
            return;
        }
        // The line is checked alone, so the number in the result would be 1 whatever its place in
        // the file. Only whether there is a problem is used; the messages below are worded anew to
        // say what the line will do, with the file's own line number.
        if (CheckTableLines({std::string(raw)}, kind).empty()) return;
        const std::string name(raw.substr(0, eq)), value(raw.substr(eq + 1));
        std::string problem;
        if (!OneSymbol(name)) {
            problem = "'" + name + "' is not one symbol; that line maps nothing";
        } else if (kind == mkNote) {
            problem = "'" + value + "' is no note name; that symbol plays nothing";
        } else if (kind == mkDuration && ReadIntLenient(value) < 0) {
            // A run takes no time over it and releases the note as it strikes it.
            problem = "'" + value + "' is a negative duration; it counts as 0 ms, so that symbol's note ends as it starts";
        } else {
            // Notes and negative durations are dealt with above, so what is left is a number that
            // is malformed or out of range. The message shows the lenient reading: a program of
            // 200 is reported as "read as 200".
            const char* what = kind == mkDuration ? "a duration in ms" : kind == mkInstrument ? "a program 0 to 127" : "a volume 0 to 255";
            problem = "'" + value + "' is not " + what + "; it is read as " + std::to_string(ReadIntLenient(value));
        }
        problems.push_back({number, std::move(problem)});
    });
    return problems;
}

// Counts every byte value once over the data, then asks the table once for each value that occurs.
// With data "aab" and a note for "a" alone: 3 symbols, 2 distinct, 1 distinct with a note, 2
// positions with a note.
DataSummary SummarizeData(std::string_view data, const MapTable& notes) {
    std::array<std::int64_t, 256> counts{};
    // Where char is signed, bytes from 0x80 up are negative; the cast keeps them within 0 to 255
    // as indexes.
    for (const char c : data) ++counts[static_cast<unsigned char>(c)];
    DataSummary s;
    s.symbols = static_cast<std::int64_t>(data.size());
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

// For the "aab" example this gives "Data: 3 symbols, 2 distinct; 1 has a note". The count of
// positions with a note is not part of the text.
std::string DataSummaryText(const DataSummary& s) {
    return "Data: " + FormatCount(s.symbols) + (s.symbols == 1 ? " symbol, " : " symbols, ") +
           std::to_string(s.distinct) + " distinct; " +
           std::to_string(s.distinctWithNote) + (s.distinctWithNote == 1 ? " has" : " have") + " a note";
}

}  // namespace sonorix
