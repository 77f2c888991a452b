// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/numbers_file.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "common/atomic_file.h"
#include "common/error.h"

namespace sonorix {

namespace {

// Turns the bytes of a table into numbers by row and bands them into a data text. LoadNumbers runs
// the whole path: a bounded read, layout detection in the NumbersFile constructor, the choice of
// columns, then one pass of CsvReader that fills values and labels together. Each record adds one
// entry to every column read and to the labels, so the same 1-based position addresses them all.
// Problems with the file or the column are thrown as Error, with wording meant for a message.
char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters are folded; the bytes of an accented letter in UTF-8 must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Folded(a[i]) != Folded(b[i])) return false;
    return true;
}

// At most nine digits keep n below 10^9, so the sum cannot overflow even a 32-bit size_t. A sign
// or a point gives nothing; "007" gives 7, and 0 passes here but is turned down by FindColumn.
std::optional<std::size_t> ColumnNumber(std::string_view choice) {
    if (choice.empty() || choice.size() > 9) return std::nullopt;
    std::size_t n = 0;
    for (const char c : choice) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

// Keeps a message short for wide files: 25 columns give the first 20 names and then ", ...".
std::string NameList(const CsvLayout& layout) {
    std::string list;
    for (std::size_t c = 0; c < layout.columns && c < 20; ++c)
        list += (c == 0 ? "" : ", ") + layout.ColumnName(c);
    if (layout.columns > 20) list += ", ...";
    return list;
}

}  // namespace

// layout_ is computed from bytes_, not from the moved-from parameter, and relies on bytes_ being
// declared first in the class: members are initialised in that order.
NumbersFile::NumbersFile(std::string bytes) : bytes_(std::move(bytes)), layout_(DetectLayout(bytes_)) {}

// Names go before numbers: where a header reads "2", the choice "2" finds that column, wherever it
// stands. The exact pass runs in full before the one that ignores case, so "Temp" and "temp" can
// both be reached in one file.
std::optional<std::size_t> NumbersFile::FindColumn(std::string_view choice) const {
    choice = TrimBlanks(choice);
    if (choice.empty()) return layout_.FirstNumeric();
    for (std::size_t c = 0; c < layout_.names.size(); ++c)
        if (layout_.names[c] == choice) return c;
    for (std::size_t c = 0; c < layout_.names.size(); ++c)
        if (EqualNoCase(layout_.names[c], choice)) return c;
    // Choice "3" becomes index 2. The lower bound matters: 0 would wrap round in the subtraction.
    if (const auto n = ColumnNumber(choice); n && *n >= 1 && *n <= layout_.columns) return *n - 1;
    return std::nullopt;
}

// Call it only after FindColumn(choice) gave nothing: it does not search again, and words the
// failure from the layout alone.
std::string NumbersFile::NoColumnText(std::string_view choice) const {
    choice = TrimBlanks(choice);
    if (layout_.columns == 0) return "the file holds no rows";
    if (choice.empty()) {
        if (layout_.columns == 1) return "its rows hold no numbers";
        if (layout_.header) return "none of its columns holds numbers (" + NameList(layout_) + ")";
        return "none of its " + std::to_string(layout_.columns) + " columns holds numbers";
    }
    if (layout_.header) return "it has no column \"" + std::string(choice) + "\"; its columns are " + NameList(layout_);
    return "it has no column \"" + std::string(choice) + "\"; its " + std::to_string(layout_.columns) +
           (layout_.columns == 1 ? " column is" : " columns are") + " numbered from 1, with no names";
}

NumberColumn NumbersFile::ReadColumn(std::size_t column) const { return std::move(ReadColumns({column}).front()); }

// out[k] belongs to columns[k], in the order asked for. A record too short for a column still adds
// an entry, so all the vectors and the labels stay equally long.
std::vector<NumberColumn> NumbersFile::ReadColumns(const std::vector<std::size_t>& columns, RowLabels* labels,
                                                   std::size_t labelColumn) const {
    std::vector<NumberColumn> out(columns.size());
    // Every record ends at a line break or the end: a bound that saves
    // growing the vectors through a million rows.
    std::size_t breaks = 1;
    // A break as the last byte leaves p at the end; memchr then searches zero bytes and returns
    // null, which ends the loop. "a\nb" counts 2.
    for (const char* p = bytes_.data(), *end = p + bytes_.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr; ++p)
        ++breaks;
    for (NumberColumn& c : out) c.values.reserve(breaks);
    CsvReader reader(bytes_, layout_.separator);
    std::vector<std::string_view> fields;
    // The header is read and dropped, so that position 1 is the first row of data.
    if (layout_.header) reader.Next(fields);
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    while (reader.Next(fields)) {
        for (std::size_t k = 0; k < columns.size(); ++k) {
            NumberColumn& c = out[k];
            const std::size_t column = columns[k];
            const std::string_view cell = column < fields.size() ? TrimBlanks(fields[column]) : std::string_view();
            // Blank cells and text that is no number both become NaN but are counted apart. A
            // field the record lacks counts as empty; a written "NA" goes to notNumber.
            if (cell.empty()) {
                ++c.empty;
                c.values.push_back(kNone);
            } else if (const auto v = ParseNumber(cell, layout_.decimalComma)) {
                c.values.push_back(*v);
            } else {
                ++c.notNumber;
                c.values.push_back(kNone);
            }
        }
        // The views in fields last only until the next Next(), so the label has to be taken within
        // this turn of the loop.
        if (labels) labels->Append(labelColumn < fields.size() ? TrimBlanks(fields[labelColumn]) : std::string_view());
    }
    // The count of breaks also takes in the header, blank lines and breaks inside quotes; the
    // surplus is given back here.
    for (NumberColumn& c : out) c.values.shrink_to_fit();
    return out;
}

// An empty choice must not reach FindColumn, which would answer with the first column of numbers.
std::optional<std::size_t> NumbersFile::LabelColumn(std::string_view choice) const {
    if (!TrimBlanks(choice).empty()) return FindColumn(choice);
    for (std::size_t c = 0; c < layout_.numeric.size(); ++c)
        if (!layout_.numeric[c]) return c;
    return std::nullopt;
}

// A label runs from the end of the one before to its own end: "ab", "", "c" give ends 2, 2, 3, so
// position 2 is the empty stretch at 2. The view points into text_, and a later Append may
// invalidate it.
std::string_view RowLabels::At(std::int64_t position) const {
    if (position < 1 || position > static_cast<std::int64_t>(ends_.size())) return {};
    const auto row = static_cast<std::size_t>(position - 1);
    const std::uint32_t start = row == 0 ? 0 : ends_[row - 1];
    return std::string_view(text_).substr(start, ends_[row] - start);
}

void RowLabels::Append(std::string_view label) {
    // Labels past 4 GiB of text are left empty rather than wrapped.
    if (text_.size() + label.size() > std::numeric_limits<std::uint32_t>::max()) label = {};
    const std::size_t start = text_.size();
    text_ += label;
    // A quoted cell may hold line breaks and tabs; a label is one line.
    for (std::size_t i = start; i < text_.size(); ++i)
        if (text_[i] == '\t' || text_[i] == '\r' || text_[i] == '\n') text_[i] = ' ';
    // An end is stored for an empty or dropped label too, or the labels of later rows would move
    // up. The test above keeps the size within 32 bits.
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
}

std::string RowNumberText(const std::vector<double>& values, std::int64_t position) {
    if (position < 1 || position > static_cast<std::int64_t>(values.size())) return {};
    const double v = values[static_cast<std::size_t>(position - 1)];
    return std::isnan(v) ? std::string() : FormatNumber(v);
}

std::string LoadedNumbers::ValueText(std::int64_t position) const {
    return values ? RowNumberText(*values, position) : std::string();
}

std::string WithValue(std::string cell, std::string_view value) {
    if (value.empty()) return cell;
    cell += " (";
    cell += value;
    cell += ')';
    return cell;
}

LoadedNumbers BandColumn(const NumbersFile& file, std::size_t column, NumberColumn numbers, const NumberRules& rules) {
    if (numbers.values.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw Error("it has more rows than a data text can hold");
    // The column's name is put before the reason, whose first letter is lowered to read on: "No
    // numbers" for column temp becomes "column temp: no numbers".
    const Bands bands = [&] {
        try {
            return MakeBands(numbers.values, rules);
        } catch (const Error& e) {
            std::string why = e.what();
            if (!why.empty()) why[0] = Folded(why[0]);
            throw Error("column " + file.Layout().ColumnName(column) + ": " + why);
        }
    }();
    LoadedNumbers loaded;
    loaded.text = BandText(numbers.values, bands);
    loaded.columnName = file.Layout().ColumnName(column);
    loaded.empty = numbers.empty;
    loaded.notNumber = numbers.notNumber;
    loaded.rules = rules;
    // The choice may have been empty, a number or in another case; the name found replaces it.
    loaded.rules.column = loaded.columnName;
    // Moved only now, because MakeBands and BandText read the values above.
    loaded.values = std::make_shared<const std::vector<double>>(std::move(numbers.values));
    return loaded;
}

// Without a label column, or with the number column itself as label, labels stays null.
LoadedNumbers BandLabelledColumn(const NumbersFile& file, std::size_t column, const NumberRules& rules,
                                 std::optional<std::size_t> labelColumn) {
    if (!labelColumn || *labelColumn == column) return BandColumn(file, column, file.ReadColumn(column), rules);
    auto labels = std::make_shared<RowLabels>();
    std::vector<NumberColumn> read = file.ReadColumns({column}, labels.get(), *labelColumn);
    LoadedNumbers loaded = BandColumn(file, column, std::move(read.front()), rules);
    loaded.labels = std::move(labels);
    return loaded;
}

LoadedNumbers LoadNumbers(const std::filesystem::path& path, const NumberRules& rules) {
    try {
        // A pipe or device given by mistake is refused rather than waited on.
        std::string bytes;
        if (const auto problem = ReadBoundedFile(path, bytes, kMaxNumbersFileSize)) throw Error(*problem);
        const NumbersFile file(std::move(bytes));
        const auto column = file.FindColumn(rules.column);
        if (!column) throw Error(file.NoColumnText(rules.column));
        // rules.column chooses the numbers only; the empty choice asks LabelColumn for the first
        // column without them.
        return BandLabelledColumn(file, *column, rules, file.LabelColumn({}));
    } catch (const std::bad_alloc&) {
        throw Error("out of memory");
    } catch (const std::length_error&) {
        // Strings and vectors throw length_error when asked to grow past their maximum size, so it
        // is reported like a failed allocation.
        throw Error("out of memory");
    }
}

}  // namespace sonorix
