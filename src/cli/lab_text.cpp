// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/lab_text.h"

#include <algorithm>
#include <initializer_list>
#include <cstdio>
#include <limits>
#include <string_view>

#include "cli/cli_text.h"
#include "numbers/extremes.h"
#include "numbers/numbers_file.h"
#include "score/navigation.h"
#include "score/note_event.h"
#include "score/voices.h"
#include "stats/range_stats.h"

#ifndef QT_TRANSLATE_NOOP
// Turns each voice's range into text, as tab-separated lines for programs or as sentences for a
// listener. StatsLines and DescribeText share one path: RangeOf cuts the voice's symbols to its
// range, ComputeStats measures them, and the small helpers format the results. DescribeText also
// resolves each position through the voice's score to find the lowest and highest note, and looks
// for extremes where the text comes from rows of numbers. Positions count from 1 throughout, so
// the start of the range travels along with the symbols.
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace sonorix::cli {

namespace {

// The symbols of voice k's range, and the position of the first.
std::string_view RangeOf(VoiceScores& voices, std::size_t k, std::int64_t& first) {
    // The score's range is clamped to the text: with First() 0, Last() 10 and five symbols,
    // `first` becomes 1, the last position 5, and the view starts at offset 0 with length 5.
    // `first` is set even when the result is empty. The view points into the voice's own text and
    // must not outlive it.
    Score& score = voices.ScoreOf(k);
    const std::string_view text = voices.TextOf(k).text;
    first = std::max<std::int64_t>(score.First(), 1);
    const std::int64_t last = std::min<std::int64_t>(score.Last(), static_cast<std::int64_t>(text.size()));
    if (last < first) return {};
    return text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

std::string Cell(char symbol) { return SymbolCell(std::string_view(&symbol, 1)); }

std::string Fixed(double x, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    return buffer;
}

// A p-value small enough to be shown in full, not as 0.000.
std::string PText(double p) {
    char buffer[64];
    // An exact zero is kept out of the short form and reads 0.000, while 0.0004 stays 0.0004 and
    // 0.25 becomes 0.250.
    if (p != 0.0 && p < 0.001) std::snprintf(buffer, sizeof buffer, "%.3g", p);
    else std::snprintf(buffer, sizeof buffer, "%.3f", p);
    return buffer;
}

// `text` with %1, %2, ... replaced by `values` in one pass, so that a value
// holding "%2" stays as it is.
std::string Args(std::string_view text, std::initializer_list<std::string> values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // One digit is read, so %10 means %1 followed by a 0. A placeholder with no value to
        // match, such as %3 with two values, is copied unchanged.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
            static_cast<std::size_t>(text[i + 1] - '1') < values.size()) {
            out += *(values.begin() + (text[i + 1] - '1'));
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string TimesText(std::int64_t n) {
    return n == 1 ? translate("CommandLine", "once") : Arg(translate("CommandLine", "%1 times"), FormatCount(n));
}

}  // namespace

std::string CountWord(std::int64_t n) {
    // Marked so the translation tools find them; translated where they are used.
    static const char* const words[] = {
        QT_TRANSLATE_NOOP("CommandLine", "no"),
        QT_TRANSLATE_NOOP("CommandLine", "one"),
        QT_TRANSLATE_NOOP("CommandLine", "two"),
        QT_TRANSLATE_NOOP("CommandLine", "three"),
        QT_TRANSLATE_NOOP("CommandLine", "four"),
        QT_TRANSLATE_NOOP("CommandLine", "five"),
        QT_TRANSLATE_NOOP("CommandLine", "six"),
        QT_TRANSLATE_NOOP("CommandLine", "seven"),
        QT_TRANSLATE_NOOP("CommandLine", "eight"),
        QT_TRANSLATE_NOOP("CommandLine", "nine"),
        QT_TRANSLATE_NOOP("CommandLine", "ten"),
        QT_TRANSLATE_NOOP("CommandLine", "eleven"),
        QT_TRANSLATE_NOOP("CommandLine", "twelve"),
    };
    // The bound must match the table, whose thirteen entries run from 0 to 12; a negative number
    // or 13 goes to FormatCount instead of indexing outside it.
    if (n >= 0 && n <= 12) return translate("CommandLine", words[n]);
    return FormatCount(n);
}

std::string StatsLines(VoiceScores& voices) {
    std::string out;
    const bool several = voices.Several();
    for (std::size_t k = 0; k < voices.Count(); ++k) {
        // The column holds the voice's number in the setup, counted from 1, not its place among
        // the voices taken, so it comes from IndexOf and not from k.
        const std::string lead = several ? std::to_string(voices.IndexOf(k) + 1) + "\t" : std::string();
        std::int64_t first = 1;
        const std::string_view range = RangeOf(voices, k, first);
        const RangeStats s = ComputeStats(range, first);
        // The cast to unsigned char matters wherever char is signed: a byte of 128 or more would
        // otherwise index `counts` with a negative number.
        for (const char symbol : s.Symbols())
            out += lead + "count\t" + Cell(symbol) + "\t" + std::to_string(s.counts[static_cast<unsigned char>(symbol)]) + "\n";
        out += lead + "chi2\t" + Fixed(s.chi.chi2, 3) + "\tdf\t" + std::to_string(s.chi.df) + "\tp\t" + PText(s.chi.p) +
               "\tover\t" + (s.chi.overDigits ? "digits" : "symbols") + "\n";
        // An empty range has no run, so this line is left out, while the chi2 line above is
        // written for every voice.
        if (s.longestRun.length > 0) {
            out += lead + "longest_run\t" + Cell(s.longestRun.symbol) + "\t" + std::to_string(s.longestRun.length) + "\t" +
                   std::to_string(s.longestRun.position) + "\n";
        }
        for (const Gram& g : s.pairs)
            out += lead + "pair\t" + Cell(g.symbols[0]) + Cell(g.symbols[1]) + "\t" + std::to_string(g.count) + "\t" +
                   std::to_string(g.first) + "\n";
        for (const Gram& g : s.triples)
            out += lead + "triple\t" + Cell(g.symbols[0]) + Cell(g.symbols[1]) + Cell(g.symbols[2]) + "\t" +
                   std::to_string(g.count) + "\t" + std::to_string(g.first) + "\n";
    }
    return out;
}

std::string DescribeText(VoiceScores& voices, const std::string& dataName, const RowLabels* labels) {
    std::string out;
    const std::optional<std::vector<Timeline>> timelines = VoiceTimelines(voices);
    const std::int64_t endMs = timelines ? VoicesEndMs(voices, *timelines) : 0;
    for (std::size_t k = 0; k < voices.Count(); ++k) {
        std::int64_t first = 1;
        const std::string_view range = RangeOf(voices, k, first);
        const RangeStats s = ComputeStats(range, first, 0);
        std::string part;
        if (voices.Several()) part += Arg(translate("CommandLine", "Voice %1: "), std::to_string(voices.IndexOf(k) + 1));
        // A voice without a text of its own doesn't repeat the data's name; the first voice gives
        // it in any case, falling back to `dataName` when its text has none.
        if (k == 0 || voices.TextOf(k).owned) {
            const std::string name = voices.TextOf(k).name.empty() ? dataName : voices.TextOf(k).name;
            part += name + ", ";
        }
        // Leaving here is required: below, symbols.front() needs at least one symbol, and the last
        // position, first + size - 1, would come before the first.
        if (s.size == 0) {
            part += translate("CommandLine", "an empty range.");
            out += (out.empty() ? "" : " ") + part;
            continue;
        }
        part += Args(translate("CommandLine", "positions %1 to %2 (%3 symbols)"),
                     {FormatCount(first), FormatCount(first + s.size - 1), FormatCount(s.size)});
        // The length is worked out once over all the voices together, so it is said with the first
        // alone.
        if (k == 0) part += Arg(translate("CommandLine", ", lasts %1"), FormatClock(endMs));
        part += ". ";
        const std::vector<char> symbols = s.Symbols();
        std::string list;
        for (const char c : symbols) list += (list.empty() ? "" : " ") + Cell(c);
        part += Args(translate("CommandLine", "%1 distinct symbols: %2."),
                     {FormatCount(static_cast<std::int64_t>(symbols.size())), list});
        // Both start at the first symbol and change only on a strict difference, so a tie goes to
        // the one listed earlier: with counts a 3, b 5, c 3, the most common is b and the least
        // common a.
        char most = symbols.front(), least = symbols.front();
        for (const char c : symbols) {
            const auto b = static_cast<unsigned char>(c);
            if (s.counts[b] > s.counts[static_cast<unsigned char>(most)]) most = c;
            if (s.counts[b] < s.counts[static_cast<unsigned char>(least)]) least = c;
        }
        if (symbols.size() > 1)
            part += Args(translate("CommandLine", " Most common %1 (%2), least common %3 (%4)."),
                         {Cell(most), TimesText(s.counts[static_cast<unsigned char>(most)]), Cell(least),
                          TimesText(s.counts[static_cast<unsigned char>(least)])});
        // A longest run of 1 means that no neighbours are equal. From 2 upwards the plural fits,
        // as in "six 9s at position 762".
        if (s.longestRun.length > 1)
            part += Args(translate("CommandLine", " Longest run: %1 %2s at position %3."),
                         {CountWord(s.longestRun.length), Cell(s.longestRun.symbol), FormatCount(s.longestRun.position)});
        else
            part += translate("CommandLine", " No symbol comes twice in a row.");
        // Named as the note table names them, as --events lists them.
        std::int32_t low = std::numeric_limits<std::int32_t>::max(), high = -1;
        std::string lowText, highText;
        Score& score = voices.ScoreOf(k);
        for (std::int64_t p = first; p < first + s.size; ++p) {
            const NoteEvent e = score.Resolve(p);
            if (e.note < 0) continue;
            // The name is kept together with its number. When several positions have the same
            // note, the text of the first one stands.
            if (e.note < low) low = e.note, lowText = e.noteText;
            if (e.note > high) high = e.note, highText = e.noteText;
        }
        if (high < 0) part += translate("CommandLine", " No position has a note.");
        else if (low == high) part += Arg(translate("CommandLine", " Every note is %1."), lowText);
        else part += Args(translate("CommandLine", " Notes from %1 to %2."), {lowText, highText});
        const VoiceText& text = voices.TextOf(k);
        if (text.values && !text.values->empty()) {
            const std::vector<double>& values = *text.values;
            const Extremes extremes = FindExtremes(values, first, first + s.size - 1);
            // Gives the value with its label in brackets, or its row number when `labels` is null
            // or has an empty label there.
            const auto at = [&](std::int64_t p) {
                std::string t = RowNumberText(values, p);
                const std::string_view label = labels ? labels->At(p) : std::string_view();
                if (!label.empty()) t += " (" + std::string(label) + ")";
                else t += " (" + Arg(translate("CommandLine", "row %1"), FormatCount(p)) + ")";
                return t;
            };
            // Positions start at 1, so a `lowestAt` of 0 or less leaves the sentence out.
            if (extremes.lowestAt > 0)
                part += Args(translate("CommandLine", " Lowest %1, highest %2."),
                             {at(extremes.lowestAt), at(extremes.highestAt)});
        }
        out += (out.empty() ? "" : " ") + part;
    }
    return out + "\n";
}

}  // namespace sonorix::cli
