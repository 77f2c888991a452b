// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/data_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

namespace sonorix {

namespace {

// The text up to the first zero byte.
std::string_view Significant(std::string_view bytes) {
    const void* zero = bytes.empty() ? nullptr : std::memchr(bytes.data(), 0, bytes.size());
    if (zero) return bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - bytes.data()));
    return bytes;
}

// Calls line(start, length) for every line of `text` (already cut at zero).
// The next CR and the next LF are found with memchr and each is searched
// again only once it has been passed, so long lines cost a memory scan and
// short ones stay linear.
template <typename F>
void ForEachLine(std::string_view text, F&& line) {
    const char* const begin = text.data();
    const std::size_t n = text.size();
    auto next = [&](char c, std::size_t from) -> std::size_t {
        if (from >= n) return n;
        const void* p = std::memchr(begin + from, c, n - from);
        return p ? static_cast<std::size_t>(static_cast<const char*>(p) - begin) : n;
    };
    std::size_t cr = next('\r', 0);
    std::size_t lf = next('\n', 0);
    std::size_t i = 0;
    while (i < n) {
        if (cr < i) cr = next('\r', i);
        if (lf < i) lf = next('\n', i);
        const std::size_t end = cr < lf ? cr : lf;
        line(i, end - i);
        i = end;
        if (i < n && text[i] == '\r') ++i;
        if (i < n && text[i] == '\n') ++i;
    }
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view bytes) {
    const std::string_view text = Significant(bytes);
    std::vector<std::string> lines;
    ForEachLine(text, [&](std::size_t start, std::size_t len) { lines.emplace_back(text.substr(start, len)); });
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const auto& l : lines) total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::string ToDataText(std::string_view bytes) {
    const std::string_view text = Significant(bytes);
    // Exact for CR LF and for no breaks; lone breaks grow the string.
    std::string out;
    out.reserve(text.size() + 2);
    ForEachLine(text, [&](std::size_t start, std::size_t len) {
        out.append(text.data() + start, len);
        out.append("\r\n", 2);
    });
    return out;
}

void ToDataTextInPlace(std::string& bytes) {
    bytes.resize(Significant(bytes).size());
    const std::size_t n = bytes.size();
    // Each CR LF stays two bytes, a lone CR or LF becomes two, and a last
    // line without a break gains one.
    std::size_t length = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') {
            ++i;
        } else if (bytes[i] == '\r' || bytes[i] == '\n') {
            ++length;
        }
    }
    const bool openLast = n > 0 && bytes[n - 1] != '\r' && bytes[n - 1] != '\n';
    if (openLast) length += 2;
    bytes.resize(length);
    // From the end: what is written never passes what is still to be read,
    // as the text only grows.
    char* const b = bytes.data();
    std::size_t i = n, w = length;
    const auto putBreak = [&] {
        b[--w] = '\n';
        b[--w] = '\r';
    };
    if (openLast) putBreak();
    while (i > 0) {
        const char c = b[i - 1];
        if (c == '\n' || c == '\r') {
            // An LF right after a CR is one break with it.
            i -= c == '\n' && i >= 2 && b[i - 2] == '\r' ? 2 : 1;
            putBreak();
            continue;
        }
        std::size_t start = i - 1;
        while (start > 0 && b[start - 1] != '\r' && b[start - 1] != '\n') --start;
        w -= i - start;
        std::memmove(b + w, b + start, i - start);
        i = start;
    }
}

bool LoadDataText(const std::filesystem::path& file, std::string& text) {
    text.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    return LoadDataText(in, text);
}

bool LoadDataText(std::istream& in, std::string& text, const DataBytesSeen& seen) {
    text.clear();
    try {
        std::uint64_t size = 0;
        const std::streampos start = in.tellg();
        if (start != std::streampos(-1) && in.seekg(0, std::ios::end)) {
            const std::streampos end = in.tellg();
            if (end != std::streampos(-1) && end > start) size = static_cast<std::uint64_t>(end - start);
        }
        in.clear();
        if (start != std::streampos(-1)) in.seekg(start);
        std::string result;
        result.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(2 * size + 2, kMaxDataSize)));
        constexpr std::size_t kPiece = std::size_t{1} << 20;
        std::vector<char> rest;  // the bytes past a zero byte, for `seen` alone
        bool ended = false;      // a zero byte was met
        while (in) {
            char* piece = nullptr;
            if (!ended) {
                if (result.size() > kMaxDataSize) return false;
                const std::size_t had = result.size();
                result.resize(had + kPiece);
                piece = result.data() + had;
            } else {
                if (!seen) break;
                rest.resize(kPiece);
                piece = rest.data();
            }
            in.read(piece, static_cast<std::streamsize>(kPiece));
            const auto got = static_cast<std::size_t>(in.gcount());
            if (!ended) {
                result.resize(result.size() - kPiece + got);
                ended = std::memchr(piece, 0, got) != nullptr;
            }
            if (seen && got > 0) seen(std::string_view(piece, got));
        }
        if (in.bad()) return false;
        // Cut at the zero byte, then grown in its own room.
        ToDataTextInPlace(result);
        if (result.size() > kMaxDataSize) return false;
        text = std::move(result);
        return true;
    } catch (const std::bad_alloc&) {
        text.clear();
        return false;
    } catch (const std::length_error&) {
        text.clear();
        return false;
    }
}

std::string FileNameWithoutFolder(std::string_view fileName) {
    const auto pos = fileName.find_last_of("\\/:");
    return std::string(pos == std::string_view::npos ? fileName : fileName.substr(pos + 1));
}

}  // namespace sonorix
