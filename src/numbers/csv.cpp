// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace sonorix {

CsvReader::CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    tail_ = text_.size();
    while (tail_ > pos_ && (text_[tail_ - 1] == '\r' || text_[tail_ - 1] == '\n')) --tail_;
}

bool CsvReader::Next(std::vector<std::string_view>& fields) {
    fields.clear();
    const std::size_t n = text_.size();
    const char* const t = text_.data();
    // Without a separator no byte separates, a zero byte included.
    const bool hasSeparator = separator_ != 0;
    const auto isSeparator = [&](char c) { return hasSeparator && c == separator_; };
    const auto isBlank = [&](char c) { return (c == ' ' || c == '\t') && !isSeparator(c); };
    if (hasSeparator) {
        while (pos_ < n && (t[pos_] == '\r' || t[pos_] == '\n')) ++pos_;
    } else if (pos_ < tail_ && (t[pos_] == '\r' || t[pos_] == '\n')) {
        // One value a line: an empty line is an empty cell, so the rows
        // after it keep their places; the line breaks that end the file
        // start no rows.
        if (t[pos_] == '\r') ++pos_;
        if (pos_ < n && t[pos_] == '\n') ++pos_;
        fields.emplace_back();
        return true;
    }
    if (pos_ >= n || (!hasSeparator && pos_ >= tail_)) return false;
    scratch_.clear();
    spans_.clear();
    std::size_t i = pos_;
    for (;;) {
        std::size_t q = i;
        while (q < n && isBlank(t[q])) ++q;
        Span span{i, 0, false};
        if (q < n && t[q] == '"') {
            const std::size_t start = q + 1;
            std::size_t from = start;
            bool copied = false;
            const auto toScratch = [&](std::size_t a, std::size_t b) {
                if (!copied) {
                    span = {scratch_.size(), 0, true};
                    copied = true;
                }
                scratch_.append(t + a, b - a);
                span.length = scratch_.size() - span.start;
            };
            for (;;) {
                const void* hit = from < n ? std::memchr(t + from, '"', n - from) : nullptr;
                if (!hit) {
                    // An unclosed quote runs to the end of the text.
                    if (copied) toScratch(from, n);
                    else span = {start, n - start, false};
                    i = n;
                    break;
                }
                const std::size_t quote = static_cast<std::size_t>(static_cast<const char*>(hit) - t);
                if (quote + 1 < n && t[quote + 1] == '"') {
                    toScratch(from, quote + 1);
                    from = quote + 2;
                    continue;
                }
                if (copied) toScratch(from, quote);
                else span = {start, quote - start, false};
                i = quote + 1;
                break;
            }
            // Text after the closing quote belongs to the field, blanks aside.
            std::size_t j = i;
            while (j < n && !isSeparator(t[j]) && t[j] != '\r' && t[j] != '\n') ++j;
            std::size_t end = j;
            while (end > i && isBlank(t[end - 1])) --end;
            if (end > i) {
                if (!copied) {
                    const Span inText = span;
                    span = {scratch_.size(), 0, true};
                    copied = true;
                    scratch_.append(t + inText.start, inText.length);
                }
                scratch_.append(t + i, end - i);
                span.length = scratch_.size() - span.start;
            }
            i = j;
        } else {
            std::size_t j = i;
            while (j < n && !isSeparator(t[j]) && t[j] != '\r' && t[j] != '\n') ++j;
            span.length = j - i;
            i = j;
        }
        spans_.push_back(span);
        if (i < n && isSeparator(t[i])) {
            ++i;
            continue;
        }
        if (i < n && t[i] == '\r') ++i;
        if (i < n && t[i] == '\n') ++i;
        break;
    }
    pos_ = i;
    fields.reserve(spans_.size());
    for (const Span& s : spans_)
        fields.emplace_back(s.inScratch ? std::string_view(scratch_).substr(s.start, s.length)
                                        : text_.substr(s.start, s.length));
    return true;
}

std::string_view TrimBlanks(std::string_view cell) {
    while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
    while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
    return cell;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "1,234,567": one to three digits, then groups of three after `group`.
bool GroupedInThrees(std::string_view digits, char group) {
    const std::size_t first = digits.find(group);
    // A mark at the very start, more than three digits before it, or no mark at all is refused.
    if (first == 0 || first > 3 || first == std::string_view::npos) return false;
    for (std::size_t i = 0; i < first; ++i)
        if (!IsDigit(digits[i])) return false;
    // Each step covers one mark and three digits. In "1,234,567" the marks are at 1 and 5, and the
    // last group ends exactly at length 9; "1,23" fails the length test.
    for (std::size_t i = first; i < digits.size(); i += 4) {
        if (digits[i] != group || i + 4 > digits.size()) return false;
        if (!IsDigit(digits[i + 1]) || !IsDigit(digits[i + 2]) || !IsDigit(digits[i + 3])) return false;
    }
    return true;
}

}  // namespace

// Rewrites the cell to the plain form from_chars reads, with a point and no grouping, and accepts
// it only if all of it is consumed.
std::optional<double> ParseNumber(std::string_view cell, bool decimalComma) {
    cell = TrimBlanks(cell);
    // std::from_chars takes no leading plus, so it is removed here; a second sign after it is
    // refused, or "+-5" would read as -5.
    if (cell.starts_with('+')) {
        cell.remove_prefix(1);
        if (cell.starts_with('-') || cell.starts_with('+')) return std::nullopt;
    }
    if (cell.empty()) return std::nullopt;
    const char decimal = decimalComma ? ',' : '.';
    const char group = decimalComma ? '.' : ',';
    const std::size_t mark = cell.find(decimal);
    std::string converted;
    // Thousands grouped as a spreadsheet writes them: "1,234.5", or
    // "1.234,5" beside a decimal comma. A lone point in a cell without a
    // comma is a decimal point even in a file of decimal commas: "23.4".
    const std::size_t groups = static_cast<std::size_t>(std::count(cell.begin(), cell.end(), group));
    // With decimal commas "1.234,5" becomes 1234.5 and "1.234.567" becomes 1234567, while "1.234"
    // has one point and no comma and stays 1.234.
    if (groups > 0 && (!decimalComma || mark != std::string_view::npos || groups > 1)) {
        std::string_view integer = cell.substr(0, mark);
        if (integer.starts_with('-')) {
            converted = '-';
            integer.remove_prefix(1);
        }
        if (!GroupedInThrees(integer, group)) return std::nullopt;
        for (const char c : integer)
            if (c != group) converted += c;
        if (mark != std::string_view::npos) {
            // A stray grouping mark after the decimal mark is copied too and makes the parse below
            // stop early, so the cell is refused.
            converted += '.';
            converted += cell.substr(mark + 1);
        }
        cell = converted;
    } else if (decimalComma && mark != std::string_view::npos) {
        converted = cell;
        converted[mark] = '.';
        cell = converted;
    }
    double value = 0;
    const char* end = cell.data() + cell.size();
    const auto [ptr, ec] = std::from_chars(cell.data(), end, value, std::chars_format::general);
    // The finite test is needed because from_chars also reads "inf" and "nan".
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool IsMissingCell(std::string_view cell) {
    cell = TrimBlanks(cell);
    if (cell.empty() || cell == "-") return true;
    if (cell.size() > 4) return false;
    std::string folded(cell);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded == "na" || folded == "n/a" || folded == "null" || folded == "nan";
}

std::string CsvLayout::ColumnName(std::size_t column) const {
    if (column < names.size() && !names[column].empty()) return names[column];
    return std::to_string(column + 1);
}

std::optional<std::size_t> CsvLayout::FirstNumeric() const {
    for (std::size_t c = 0; c < numeric.size(); ++c)
        if (numeric[c]) return c;
    return std::nullopt;
}

namespace {

// How many of the first rows have as many fields as the first, when that
// is more than one: the separator that cuts the rows alike wins.
std::size_t SeparatorScore(std::string_view text, char separator) {
    // Rows of 2, 2 and 1 fields score 2. A separator that leaves the first row whole scores 0, so
    // it can never win.
    CsvReader reader(text, separator);
    std::vector<std::string_view> fields;
    std::size_t first = 0, score = 0;
    for (std::size_t row = 0; row < 20 && reader.Next(fields); ++row) {
        if (row == 0) first = fields.size();
        if (fields.size() == first) ++score;
    }
    return first >= 2 ? score : 0;
}

// The kinds of cell a header is told by.
constexpr unsigned kMissing = 0, kInteger = 1, kDecimal = 2, kText = 4;

unsigned KindOf(std::string_view cell, bool decimalComma) {
    if (IsMissingCell(cell)) return kMissing;
    if (!ParseNumber(cell, decimalComma)) return kText;
    cell = TrimBlanks(cell);
    const char decimal = decimalComma ? ',' : '.';
    const bool fraction = cell.find(decimal) != std::string_view::npos || cell.find('.') != std::string_view::npos ||
                          cell.find_first_of("eE") != std::string_view::npos;
    return fraction ? kDecimal : kInteger;
}

}  // namespace

CsvLayout DetectLayout(std::string_view text) {
    CsvLayout layout;
    std::size_t best = 0;
    // On a tie the rarer separator wins: "1,5;2,5" is two numbers.
    for (const char separator : {'\t', ';', ','}) {
        const std::size_t score = SeparatorScore(text, separator);
        if (score > best) {
            best = score;
            layout.separator = separator;
        }
    }
    layout.decimalComma = layout.separator == ';';

    std::vector<std::vector<std::string>> rows;
    CsvReader reader(text, layout.separator);
    std::vector<std::string_view> fields;
    while (rows.size() <= kLayoutSampleRows && reader.Next(fields)) {
        rows.emplace_back(fields.begin(), fields.end());
        layout.columns = std::max(layout.columns, fields.size());
    }
    if (rows.empty()) return layout;

    struct Counts {
        std::size_t numbers = 0, texts = 0;
        unsigned kinds = 0;  // the Kind bits of the cells below the first row
        bool Numeric() const { return numbers > 0 && numbers >= texts; }
    };
    std::vector<Counts> rest(layout.columns);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const unsigned kind = KindOf(rows[r][c], layout.decimalComma);
            if (kind == kMissing) continue;
            rest[c].kinds |= kind;
            if (kind == kText) ++rest[c].texts;
            else ++rest[c].numbers;
        }
    }
    // A first row with text above a column of numbers names the columns;
    // so does one whose cells differ in kind from every cell below them in
    // two columns or more, as years over decimals ("region,2019,2020" over
    // "north,1.5,2.5"). One such column alone could be a first value
    // written without decimals.
    std::size_t differing = 0;
    bool anyMissing = false;
    for (std::size_t c = 0; c < rows[0].size(); ++c) {
        const unsigned kind = KindOf(rows[0][c], layout.decimalComma);
        if (kind == kMissing) {
            anyMissing = true;
            continue;
        }
        if (kind == kText && rest[c].Numeric()) layout.header = true;
        if (rest[c].kinds != 0 && (rest[c].kinds & kind) == 0) ++differing;
    }
    if (differing >= 2 && !anyMissing) layout.header = true;
    layout.numeric.assign(layout.columns, false);
    for (std::size_t c = 0; c < layout.columns; ++c) {
        Counts counts = rest[c];
        if (!layout.header && c < rows[0].size()) {
            const unsigned kind = KindOf(rows[0][c], layout.decimalComma);
            if (kind == kText) ++counts.texts;
            else if (kind != kMissing) ++counts.numbers;
        }
        layout.numeric[c] = counts.Numeric();
    }
    if (layout.header) {
        for (const std::string& name : rows[0]) layout.names.emplace_back(TrimBlanks(name));
        layout.names.resize(layout.columns);
    }
    return layout;
}

}  // namespace sonorix
