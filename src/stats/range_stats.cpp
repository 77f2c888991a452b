// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/range_stats.h"

#include <algorithm>
#include <unordered_map>

#include "stats/probability.h"

namespace sonorix {

namespace {

// Summarises a range of bytes and finds the next place to visit in it. ComputeStats counts the
// bytes first, because the chi-square test and the dense symbol index both come from those counts;
// TopGrams then uses that one index for pairs and for triples. Offsets inside the functions start
// at 0, and firstPosition is added only where a position is handed back. The two Next functions
// keep no state: they search the range again on each call, and the position passed in is their
// only memory.
bool IsDigit(std::size_t byte) { return byte >= '0' && byte <= '9'; }

// The `keep` most counted grams of `length`, each counted by a dense index
// over the range's distinct symbols where that table stays small, else in
// a hash map.
std::vector<Gram> TopGrams(std::string_view s, std::int64_t firstPosition, std::size_t length,
                           const std::array<std::int32_t, 256>& index, std::size_t distinct, std::size_t keep) {
    std::vector<Gram> top;
    // Without this check the unsigned subtraction below would wrap for a range shorter than the
    // gram.
    if (s.size() < length || keep == 0) return top;
    const std::size_t grams = s.size() - length + 1;
    std::size_t cells = 1;
    // Cannot overflow: at most 256 symbols and length 3 give 2^24.
    for (std::size_t k = 0; k < length; ++k) cells *= distinct;
    struct Cell {
        std::int64_t count = 0;
        std::int64_t first = 0;
    };
    // Reads the gram as a number in base `distinct`, so different grams never share a key.
    auto keyAt = [&](std::size_t i) {
        std::size_t key = 0;
        for (std::size_t k = 0; k < length; ++k) key = key * distinct + static_cast<std::size_t>(index[static_cast<unsigned char>(s[i + k])]);
        return key;
    };
    std::vector<std::pair<std::size_t, Cell>> found;
    // Pairs always fit, with at most 65536 cells; triples fit up to 128 distinct symbols, as 128^3
    // is exactly 2^21.
    if (cells <= (std::size_t{1} << 21)) {
        std::vector<Cell> table(cells);
        std::size_t key = 0;
        // The weight of the oldest symbol. With 10 symbols and triples it is 100: key 123 followed
        // by symbol 4 becomes 23 * 10 + 4 = 234.
        const std::size_t high = cells / distinct;
        for (std::size_t i = 0; i < grams; ++i) {
            // Rolled on: the oldest symbol out, the newest in.
            if (i == 0) key = keyAt(0);
            else key = (key % high) * distinct + static_cast<std::size_t>(index[static_cast<unsigned char>(s[i + length - 1])]);
            Cell& c = table[key];
            if (c.count++ == 0) c.first = static_cast<std::int64_t>(i);
        }
        for (std::size_t key2 = 0; key2 < cells; ++key2)
            if (table[key2].count > 1) found.emplace_back(key2, table[key2]);
    } else {
        std::unordered_map<std::size_t, Cell> table;
        for (std::size_t i = 0; i < grams; ++i) {
            Cell& c = table[keyAt(i)];
            if (c.count++ == 0) c.first = static_cast<std::int64_t>(i);
        }
        for (const auto& [key, c] : table)
            if (c.count > 1) found.emplace_back(key, c);
    }
    // Two grams of one length cannot start first at the same place, so this order has no ties and
    // the hash map's iteration order cannot show in the result.
    const auto before = [](const auto& x, const auto& y) {
        return x.second.count != y.second.count ? x.second.count > y.second.count : x.second.first < y.second.first;
    };
    const std::size_t n = std::min(keep, found.size());
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(n), found.end(), before);
    for (std::size_t k = 0; k < n; ++k) {
        const auto start = static_cast<std::size_t>(found[k].second.first);
        // The text is copied from the first occurrence, so keys need no decoding.
        top.push_back({std::string(s.substr(start, length)), found[k].second.count, firstPosition + found[k].second.first});
    }
    return top;
}

}  // namespace

std::vector<char> RangeStats::Symbols() const {
    std::vector<char> out;
    for (std::size_t b = 0; b < counts.size(); ++b)
        if (counts[b] > 0) out.push_back(static_cast<char>(b));
    return out;
}

RangeStats ComputeStats(std::string_view s, std::int64_t firstPosition, std::size_t grams) {
    RangeStats r;
    r.size = static_cast<std::int64_t>(s.size());
    r.firstPosition = firstPosition;
    // Four tables so that neighbouring equal bytes do not wait on one
    // another's increment.
    std::array<std::array<std::int64_t, 256>, 4> lanes{};
    std::size_t i = 0;
    for (; i + 4 <= s.size(); i += 4) {
        // Through unsigned char, since a plain char may be signed and bytes from 128 up would then
        // index below 0.
        ++lanes[0][static_cast<unsigned char>(s[i])];
        ++lanes[1][static_cast<unsigned char>(s[i + 1])];
        ++lanes[2][static_cast<unsigned char>(s[i + 2])];
        ++lanes[3][static_cast<unsigned char>(s[i + 3])];
    }
    for (; i < s.size(); ++i) ++lanes[0][static_cast<unsigned char>(s[i])];
    for (std::size_t b = 0; b < 256; ++b) r.counts[b] = lanes[0][b] + lanes[1][b] + lanes[2][b] + lanes[3][b];

    // Absent bytes keep index 0 like the first symbol present, which is harmless because only
    // bytes of the range are looked up.
    std::array<std::int32_t, 256> index{};
    std::size_t distinct = 0;
    bool digitsOnly = r.size > 0;
    for (std::size_t b = 0; b < 256; ++b) {
        if (r.counts[b] == 0) continue;
        index[b] = static_cast<std::int32_t>(distinct++);
        digitsOnly = digitsOnly && IsDigit(b);
    }
    if (r.size > 0) {
        r.chi.overDigits = digitsOnly;
        // For "1123" this is 10 classes with 0.4 expected in each: 6.4 for the 1, 0.9 each for 2
        // and 3, and 0.4 for each of the seven missing digits, so chi2 is 11 with df 9.
        const std::size_t classes = digitsOnly ? 10 : distinct;
        const double expected = static_cast<double>(r.size) / static_cast<double>(classes);
        double chi2 = 0.0;
        for (std::size_t b = 0; b < 256; ++b) {
            if (digitsOnly ? !IsDigit(b) : r.counts[b] == 0) continue;
            const double d = static_cast<double>(r.counts[b]) - expected;
            chi2 += d * d / expected;
        }
        r.chi.chi2 = chi2;
        r.chi.df = static_cast<std::int32_t>(classes) - 1;
        r.chi.p = ChiSquareP(chi2, r.chi.df);
    }

    for (std::size_t start = 0; start < s.size();) {
        std::size_t end = start + 1;
        while (end < s.size() && s[end] == s[start]) ++end;
        // Strictly longer, so the first of equal runs stays.
        if (static_cast<std::int64_t>(end - start) > r.longestRun.length)
            r.longestRun = {s[start], static_cast<std::int64_t>(end - start), firstPosition + static_cast<std::int64_t>(start)};
        start = end;
    }
    r.pairs = TopGrams(s, firstPosition, 2, index, distinct, grams);
    r.triples = TopGrams(s, firstPosition, 3, index, distinct, grams);
    return r;
}

std::int64_t NextOccurrence(std::string_view s, std::int64_t firstPosition, std::string_view gram, std::int64_t position) {
    if (gram.empty() || gram.size() > s.size()) return -1;
    // The offset just past `position`, so overlapping occurrences are found too; a position before
    // the range gives a negative value and the search starts at 0.
    const std::int64_t after = position - firstPosition + 1;
    const std::size_t from = after < 0 ? 0 : static_cast<std::size_t>(after);
    std::size_t at = from < s.size() ? s.find(gram, from) : std::string_view::npos;
    // The wrapped search covers the whole range, so a gram that occurs once, at `position`,
    // returns that same position.
    if (at == std::string_view::npos) at = s.find(gram);
    return at == std::string_view::npos ? -1 : firstPosition + static_cast<std::int64_t>(at);
}

std::int64_t NextRunByLength(std::string_view s, std::int64_t firstPosition, std::int64_t position) {
    struct Run {
        std::size_t length;
        std::size_t start;
    };
    std::vector<Run> runs;
    for (std::size_t start = 0; start < s.size();) {
        std::size_t end = start + 1;
        while (end < s.size() && s[end] == s[start]) ++end;
        if (end - start > 1) runs.push_back({end - start, start});
        start = end;
    }
    if (runs.empty()) return -1;
    // Stable, so runs of equal length stay in range order.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.length > b.length; });
    // For "aabbbcc" from position 1 the order is 3, 1, 6 and back to 3. A position inside a run,
    // such as 4, matches no start and leads to 3.
    std::size_t next = 0;
    for (std::size_t k = 0; k < runs.size(); ++k)
        if (firstPosition + static_cast<std::int64_t>(runs[k].start) == position) next = (k + 1) % runs.size();
    return firstPosition + static_cast<std::int64_t>(runs[next].start);
}

}  // namespace sonorix
