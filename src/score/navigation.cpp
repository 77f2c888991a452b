// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/navigation.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "mapping/instrument_names.h"
#include "mapping/note_names.h"

namespace sonorix {

std::optional<FindHit> FindSymbols(std::string_view data, std::string_view symbols, std::int64_t after) {
    if (symbols.empty() || symbols.size() > data.size()) return std::nullopt;
    const auto from = static_cast<std::size_t>(std::clamp<std::int64_t>(after, 0, std::int64_t(data.size())));
    // Short strings: a memchr for the first symbol beats building skip
    // tables; longer ones skip ahead with Horspool.
    auto search = [&](std::string_view text) -> std::size_t {
        if (symbols.size() < 4) return text.find(symbols);
        const std::boyer_moore_horspool_searcher searcher(symbols.begin(), symbols.end());
        const auto hit = std::search(text.begin(), text.end(), searcher);
        return hit == text.end() ? std::string_view::npos : static_cast<std::size_t>(hit - text.begin());
    };
    if (const std::size_t hit = search(data.substr(from)); hit != std::string_view::npos)
        return FindHit{static_cast<std::int64_t>(from + hit) + 1, false};
    // Again from the start, up to where an occurrence would overlap the first search.
    const std::size_t stop = std::min(data.size(), from + symbols.size() - 1);
    if (const std::size_t hit = search(data.substr(0, stop)); hit != std::string_view::npos)
        return FindHit{static_cast<std::int64_t>(hit) + 1, true};
    return std::nullopt;
}

std::string DescribeEvent(const NoteEvent& e) {
    std::string text = "Position " + std::to_string(e.position);
    if (!e.symbol.empty()) text += ", symbol " + SymbolCell(e.symbol);
    if (!e.HasNote()) return text + ", no note";
    text += ", " + NoteWithNumber(e.noteText, e.note) + ", " + std::string(InstrumentCaption(e.instrument)) + ", " + std::to_string(e.duration) +
            " ms, volume " + std::to_string(e.volume);
    return text;
}

std::string FormatClock(std::int64_t ms) {
    const bool negative = ms < 0;
    if (negative) ms = -ms;
    const std::int64_t hours = ms / 3600000, minutes = ms / 60000 % 60, seconds = ms / 1000 % 60,
                       millis = ms % 1000;
    char buffer[48];
    if (hours > 0) {
        std::snprintf(buffer, sizeof buffer, "%s%lld:%02lld:%02lld.%03lld", negative ? "-" : "",
                      static_cast<long long>(hours), static_cast<long long>(minutes),
                      static_cast<long long>(seconds), static_cast<long long>(millis));
    } else {
        std::snprintf(buffer, sizeof buffer, "%s%lld:%02lld.%03lld", negative ? "-" : "",
                      static_cast<long long>(minutes), static_cast<long long>(seconds),
                      static_cast<long long>(millis));
    }
    return buffer;
}

std::string FormatCount(std::int64_t n) {
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace sonorix
