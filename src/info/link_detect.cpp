// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/link_detect.h"

#include <array>

namespace sonorix {

namespace {

constexpr std::array<std::string_view, 5> kPrefixes = {"http://", "https://", "ftp://", "mailto:",
                                                       "www."};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAlnum(char c) {
    const char l = Lower(c);
    return (l >= 'a' && l <= 'z') || (c >= '0' && c <= '9');
}

bool IsEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsTrailingPunctuation(char c) { return std::string_view(".,;:!?)").find(c) != std::string_view::npos; }

// The length of the prefix that starts at `pos`, 0 when none does.
std::size_t PrefixAt(std::string_view text, std::size_t pos) {
    for (std::string_view prefix : kPrefixes) {
        if (text.size() - pos < prefix.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < prefix.size() && same; ++k) same = Lower(text[pos + k]) == prefix[k];
        if (same) return prefix.size();
    }
    return 0;
}

}  // namespace

std::vector<LinkSpan> FindLinks(std::string_view text) {
    std::vector<LinkSpan> links;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t prefix = (pos == 0 || !IsAlnum(text[pos - 1])) ? PrefixAt(text, pos) : 0;
        if (prefix == 0) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && !IsEnd(text[end])) ++end;
        std::size_t last = end;
        while (last > pos + prefix && IsTrailingPunctuation(text[last - 1])) --last;
        if (last > pos + prefix) links.push_back({pos, last - pos});
        pos = end;
    }
    return links;
}

}  // namespace sonorix
