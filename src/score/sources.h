// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a voice's symbols come from: the shared data text (the default), a
// column of the loaded numbers file, a data file of its own, or a control
// made from the shared text (its symbols shuffled, or drawn at random with
// their frequencies). Resolved once, where a voice's positions are read, so
// every output hears the same voice.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/numbers_file.h"
#include "score/setup.h"

namespace sonorix {

struct VoiceSource {
    enum class Kind { Shared, Column, File, Shuffle, Random };
    Kind kind = Kind::Shared;
    std::string argument;    // the column's name or number, or the file's path (UTF-8)
    std::uint64_t seed = 0;  // shuffle and random

    bool operator==(const VoiceSource&) const = default;
};

// "column:temp", "column:2", "file:e.txt", "shuffle:7", "random:7"; an empty
// text is the shared text. Nullopt for a text that names no source (an
// unknown kind, an empty argument, a seed that is not a whole number
// 0..2^64-1).
std::optional<VoiceSource> ParseSource(std::string_view text);

// What the voices read besides their own sources.
struct SharedData {
    std::string_view text{};  // the shared data text
    // The shared text is rows of numbers, one symbol a row.
    bool rows = false;
    // The rows' numbers by row (NaN for none), when the text is rows.
    std::shared_ptr<const std::vector<double>> values{};
    // The numbers file loaded, for column sources.
    std::shared_ptr<const NumbersFile> numbers{};
    // Where a relative file: path is found: the settings file's folder.
    std::filesystem::path folder{};
    // Columns of `numbers` already read, by index, so that voices reading
    // them take no pass over the file of their own.
    std::shared_ptr<const std::map<std::size_t, NumberColumn>> columns{};
};

// The symbols a voice reads.
struct VoiceText {
    std::shared_ptr<const std::string> owned;  // null when the voice reads the shared text
    std::string_view text;
    // Rows of numbers: a row without a note rests for its duration.
    bool rows = false;
    std::shared_ptr<const std::vector<double>> values;  // by row, when the text is rows
    std::string name;  // the column a voice of numbers reads, for a legend; else empty
    // Why the source could not be read ("voice 2: file:e.txt: No such file
    // or directory"); the voice then reads an empty text and stays silent.
    std::string problem;
};

// The text of voice `index` of `setup`. Never throws for a source that
// cannot be read: `problem` says why. A shuffle or random control with the
// same seed over the same range gives the same symbols on every machine.
// `column`, when given, is the voice's column already read (ReadColumns
// reads the columns of several voices in one pass); it is taken from.
VoiceText ResolveSource(const SharedData& shared, const Setup& setup, std::size_t index,
                        NumberColumn* column = nullptr);
// The column of the numbers file a column source of voice `index` reads;
// nothing for other sources or a column the file lacks.
std::optional<std::size_t> SourceColumn(const SharedData& shared, const Setup& setup, std::size_t index);

// The positions of `text` that voice `range` plays, `from` and `to`
// (1-based, to < from when none): the stretch a control is made from.
std::pair<std::int64_t, std::int64_t> SourceStretch(std::string_view text, const RunParameters& range);

// The controls, for a test or a bench: `text` with the symbols of
// positions from..to shuffled, or drawn at random with their frequencies.
std::string ShuffledText(std::string_view text, std::int64_t from, std::int64_t to, std::uint64_t seed);
std::string RandomText(std::string_view text, std::int64_t from, std::int64_t to, std::uint64_t seed);

}  // namespace sonorix
