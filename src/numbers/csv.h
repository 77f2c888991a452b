// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comma-, semicolon- or tab-separated text, read the way spreadsheets
// write it: a field in double quotes may hold separators, line breaks and
// doubled quotes; records end at CR LF, LF or a lone CR; blank lines are
// no records (without a separator, an empty line before a line with text is
// a record of one empty field); a UTF-8 byte-order mark is skipped.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sonorix {

class CsvReader {
public:
    // The text must outlive the reader. A separator of 0 makes every line
    // one field (quotes still apply).
    CsvReader(std::string_view text, char separator);

    // The next record's fields, false after the last. The views stay valid
    // until the next call.
    bool Next(std::vector<std::string_view>& fields);

private:
    struct Span {
        std::size_t start;
        std::size_t length;
        bool inScratch;
    };

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t tail_ = 0;  // where the line breaks that end the text begin
    char separator_;
    std::string scratch_;  // fields whose doubled quotes had to be undone
    std::vector<Span> spans_;
};

// A number as a cell may hold it: blanks around it, an optional sign, a
// decimal point (or a decimal comma when `decimalComma`; a point then still
// counts where the cell has no comma), thousands grouped by the other mark,
// an exponent.
// Infinities, NaN and numbers too large for a double are not numbers.
std::optional<double> ParseNumber(std::string_view cell, bool decimalComma);

// An empty cell, or one a spreadsheet writes for a missing value: NA,
// N/A, -, null, NaN (regardless of case). Such a cell never decides whether
// a column holds numbers.
bool IsMissingCell(std::string_view cell);

// The cell without the blanks (space, tab) at either end.
std::string_view TrimBlanks(std::string_view cell);

// What the first rows of a file say about all of it.
struct CsvLayout {
    char separator = 0;         // ',', ';', '\t', or 0 for one value per line
    bool decimalComma = false;  // numbers may be written "23,4" (with ';' only)
    bool header = false;        // the first record names the columns
    std::vector<std::string> names;  // the header's names, trimmed; one per column
    std::vector<bool> numeric;       // per column: mostly numbers in the first rows
    std::size_t columns = 0;

    // The header name, or the 1-based number for a column without one.
    std::string ColumnName(std::size_t column) const;
    // The first numeric column, if any.
    std::optional<std::size_t> FirstNumeric() const;
};

// Rows looked at to guess the separator, the header and the numeric columns.
inline constexpr std::size_t kLayoutSampleRows = 1000;

CsvLayout DetectLayout(std::string_view text);

}  // namespace sonorix
