// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/data_text.h"

#include <cstring>
#include <new>

#include "common/atomic_file.h"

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

bool LoadDataText(const std::filesystem::path& file, std::string& text) {
    text.clear();
    try {
        std::string bytes;
        if (!ReadWholeFile(file, bytes, 2)) return false;
        std::string result;
        // A text of one line (pi.dat) is its own data text once CR LF is
        // appended: no copy. Each search stops at the first byte it finds.
        const bool oneLine = !bytes.empty() && !std::memchr(bytes.data(), 0, bytes.size()) &&
                             !std::memchr(bytes.data(), '\r', bytes.size()) &&
                             !std::memchr(bytes.data(), '\n', bytes.size());
        if (oneLine) {
            result = std::move(bytes);
            result.append("\r\n", 2);
        } else {
            result = ToDataText(bytes);
        }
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
