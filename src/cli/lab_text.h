// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --stats and --describe: what a range holds, as lines for a program and as
// a paragraph for a listener.
#include <iosfwd>
#include <string>

namespace sonorix {
class RowLabels;
class VoiceScores;
}  // namespace sonorix

namespace sonorix::cli {

// For each voice taken, over its range: `count`, `chi2`, `longest_run`,
// `pair` and `triple` lines, tab-separated, symbols as --events writes
// them; with several voices in the setup, a first `voice` column.
std::string StatsLines(VoiceScores& voices);

// A short paragraph of the range for a screen reader or a caption: the
// data `dataName`, the range, how long its music lasts, its symbols, the
// most and least common, the longest run and where, the notes' range, and
// for rows of numbers their minimum and maximum with their `labels`.
std::string DescribeText(VoiceScores& voices, const std::string& dataName, const RowLabels* labels);

// "six" for 6, up to twelve; digits beyond.
std::string CountWord(std::int64_t n);

}  // namespace sonorix::cli
