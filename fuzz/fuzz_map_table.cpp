// SPDX-License-Identifier: GPL-3.0-or-later
// A mapping table compiled from any lines; every byte is then looked up.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp1252.h"
#include "fuzz_check.h"
#include "mapping/map_symbol.h"

using sonorix::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Memo lines: split at LF only, so CR and zero bytes reach the table too.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t eol; (eol = bytes.find('\n', start)) != std::string_view::npos; start = eol + 1)
        lines.emplace_back(bytes.substr(start, eol - start));
    lines.emplace_back(bytes.substr(start));

    const sonorix::MapTable table(lines);
    for (int b = 0; b < 256; ++b) {
        const auto symbol = static_cast<std::uint8_t>(b);
        const std::string& text = table.Lookup(symbol);
        Check(&table.Find(symbol) == &table.Find(sonorix::Cp1252ToLower(symbol)), "lookups ignore case");
        if (symbol == '\r' || symbol == '\n') Check(text.empty(), "CR and LF are never mapped");
    }
    return 0;
}
