// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file of numbers (CSV, TSV, or one number per line) as a data text:
// one row, one symbol, the band of the row's number in the chosen column.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/bands.h"
#include "numbers/csv.h"

namespace sonorix {

// A column read whole: NaN where a cell is empty or holds no number.
struct NumberColumn {
    std::vector<double> values;
    std::size_t empty = 0;
    std::size_t notNumber = 0;
};

// A column of text by row, kept in one piece: a million dates cost their
// bytes and an offset each.
class RowLabels {
public:
    // The label of row `position` (1-based); empty outside the rows.
    std::string_view At(std::int64_t position) const;
    std::size_t Rows() const { return ends_.size(); }
    void Append(std::string_view label);

private:
    std::string text_;
    std::vector<std::uint32_t> ends_;
};

// A file read into memory and its layout, from which columns are read.
class NumbersFile {
public:
    explicit NumbersFile(std::string bytes);

    const CsvLayout& Layout() const { return layout_; }
    // The column `choice` names: a header name (exact, else regardless of
    // ASCII case) or a 1-based number; empty: the first column of numbers.
    // Nothing when there is no such column (or no column of numbers).
    std::optional<std::size_t> FindColumn(std::string_view choice) const;
    // Why FindColumn(choice) found nothing, for a message.
    std::string NoColumnText(std::string_view choice) const;
    NumberColumn ReadColumn(std::size_t column) const;
    // Several columns in one pass over the file, and with `labels` the
    // cells of column `labelColumn` as they are written.
    std::vector<NumberColumn> ReadColumns(const std::vector<std::size_t>& columns, RowLabels* labels = nullptr,
                                          std::size_t labelColumn = 0) const;
    // The column that labels the rows: `choice` as FindColumn reads it, or
    // when empty the first column without numbers; nothing when there is
    // no such column.
    std::optional<std::size_t> LabelColumn(std::string_view choice) const;

private:
    std::string bytes_;
    CsvLayout layout_;
};

// The rows as the program plays them.
struct LoadedNumbers {
    std::string text;  // one symbol per row: positions 1..rows
    // The numbers by row, NaN for none; shared with views that outlive a reload.
    std::shared_ptr<const std::vector<double>> values;
    std::string columnName;
    std::size_t empty = 0;
    std::size_t notNumber = 0;
    NumberRules rules;  // as applied, the column by its name
    // Each row's label (a date, a name), shared like the values; null
    // when no column labels the rows.
    std::shared_ptr<const RowLabels> labels;

    // The number of `position` (1-based) as text; empty where there is none.
    std::string ValueText(std::int64_t position) const;
};

// The number of row `position` (1-based) as text; empty where there is none.
std::string RowNumberText(const std::vector<double>& values, std::int64_t position);

// A symbol cell with the number it came from: "7 (23.4)"; the cell alone
// when `value` is empty.
std::string WithValue(std::string cell, std::string_view value);

// The loads below throw sonorix::Error whose what() says what is wrong with
// the file ("column temp: the column holds no numbers", or the system's
// reason it could not be read); the caller names the file, as in "Cannot
// load numbers from <file>: <what>".

// Bands a column already read.
LoadedNumbers BandColumn(const NumbersFile& file, std::size_t column, NumberColumn numbers, const NumberRules& rules);

// Reads and bands `column`, and in the same pass the rows' labels from
// `labelColumn` when there is one other than `column`.
LoadedNumbers BandLabelledColumn(const NumbersFile& file, std::size_t column, const NumberRules& rules,
                                 std::optional<std::size_t> labelColumn);

// Reads, finds the column and bands it, each row labelled by the first
// column without numbers: the whole of a load.
LoadedNumbers LoadNumbers(const std::filesystem::path& file, const NumberRules& rules);

// The largest file read: rows become symbols, and a data text holds at most
// 2^31 - 1 of them.
inline constexpr std::uintmax_t kMaxNumbersFileSize = std::uintmax_t{1} << 32;

}  // namespace sonorix
