// SPDX-License-Identifier: GPL-3.0-or-later
// CSV records and the bands of a column on any bytes: records written back
// in quotes read as the same records; a column gives one symbol a row, and
// a larger number never falls in a lower band.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/error.h"
#include "fuzz_check.h"
#include "numbers/numbers_file.h"

using sonorix::fuzz::Check;

namespace {

using Records = std::vector<std::vector<std::string>>;

Records ReadAll(std::string_view text, char separator) {
    sonorix::CsvReader reader(text, separator);
    std::vector<std::string_view> fields;
    Records records;
    while (reader.Next(fields)) {
        Check(!fields.empty(), "a record has a field");
        records.emplace_back(fields.begin(), fields.end());
    }
    return records;
}

std::string Quoted(const Records& records, char separator) {
    std::string out;
    for (const auto& record : records) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (i > 0) out += separator;
            out += '"';
            for (const char c : record[i]) out += c == '"' ? std::string("\"\"") : std::string(1, c);
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose the rules, the rest is the file.
    sonorix::NumberRules rules;
    rules.bands = 2 + data[0] % 61;
    rules.scale = data[1] & 1 ? sonorix::BandScale::Log : sonorix::BandScale::Linear;
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

    for (const char separator : {',', ';', '\t'}) {
        const Records records = ReadAll(text, separator);
        const std::string again = Quoted(records, separator);
        Check(ReadAll(again, separator) == records, "records written in quotes read back the same");
    }

    const sonorix::NumbersFile file{std::string(text)};
    const sonorix::CsvLayout& layout = file.Layout();
    Check(layout.numeric.size() == layout.columns, "one numeric flag a column");
    Check(layout.names.empty() || layout.names.size() == layout.columns, "one name a column");
    Check(!layout.decimalComma || layout.separator == ';', "decimal commas only with semicolons");
    const auto column = file.FindColumn("");
    Check(!column || layout.numeric[*column], "the default column is a column of numbers");
    const std::size_t c = column.value_or(0);
    sonorix::NumberColumn numbers = file.ReadColumn(c);
    std::size_t none = 0;
    for (const double v : numbers.values) {
        Check(!std::isinf(v), "no infinite number");
        if (std::isnan(v)) ++none;
    }
    Check(none == numbers.empty + numbers.notNumber, "every row without a number is counted once");
    const std::vector<double> values = numbers.values;
    sonorix::LoadedNumbers loaded;
    try {
        loaded = sonorix::BandColumn(file, c, std::move(numbers), rules);
    } catch (const sonorix::Error& e) {
        Check(*e.what() != '\0', "a refused column says why");
        return 0;
    }
    const std::string& symbols = loaded.text;
    Check(symbols.size() == values.size(), "one symbol a row");
    std::vector<std::pair<double, int>> banded;
    std::optional<sonorix::Bands> bands;
    try {
        bands = sonorix::MakeBands(values, rules);
    } catch (const sonorix::Error&) {
    }
    Check(bands.has_value(), "bands made twice agree");
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int band = bands->BandOf(values[i]);
        Check(band >= -1 && band < rules.bands, "a band in range");
        Check(symbols[i] == (band < 0 ? ' ' : sonorix::BandSymbol(band)), "the symbol of the row's band");
        if (band >= 0) banded.emplace_back(values[i], band);
    }
    std::sort(banded.begin(), banded.end());
    for (std::size_t i = 1; i < banded.size(); ++i)
        Check(banded[i - 1].second <= banded[i].second, "a larger number is never in a lower band");
    if (!banded.empty()) {
        Check(banded.front().second == 0, "the minimum is in band 0");
        if (banded.front().first < banded.back().first)
            Check(banded.back().second == rules.bands - 1, "the maximum is in the top band");
    }
    return 0;
}
