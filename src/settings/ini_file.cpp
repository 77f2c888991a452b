// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "common/atomic_file.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "common/path_text.h"
#include "mapping/int_read.h"

namespace sonorix {

namespace {

constexpr std::string_view kBlanks = " \t\v\f";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool InMatchingQuotes(std::string_view v) {
    return v.size() >= 2 && IsQuote(v.front()) && v.back() == v.front();
}

// The one encoding decision, both ways.
std::string DecodeFile(std::string_view bytes) {
    const bool bom = bytes.starts_with(kBom);
    if (bom) bytes.remove_prefix(kBom.size());
    if (IsValidUtf8(bytes)) return std::string(bytes);
    if (!bom) return Cp1252ToUtf8(bytes);
    // Marked as UTF-8 but damaged: keep what decodes.
    std::string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (const auto cp = DecodeUtf8(bytes, pos)) {
            AppendUtf8(out, *cp);
        } else {
            AppendUtf8(out, U'\uFFFD');
            ++pos;
        }
    }
    return out;
}

std::string EncodeFile(std::string text) {
    // Windows-1252 bytes that happen to form valid UTF-8 would be read back
    // as UTF-8; such a text goes out as UTF-8 instead.
    if (auto cp = Utf8ToCp1252(text); cp && (*cp == text || !IsValidUtf8(*cp)) && !cp->starts_with(kBom))
        return std::move(*cp);
    // A text whose first bytes look like a byte-order mark would lose them
    // on reading: a real mark in front keeps them.
    if (text.starts_with(kBom)) text.insert(0, kBom);
    return text;
}

// Case folding for names: ASCII and the Windows-1252 letters; other
// characters (and stray bytes) stand for themselves.
std::string Fold(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t start = pos;
        const auto cp = DecodeUtf8(s, pos);
        if (!cp) {
            out += s[pos++];
        } else if (const auto b = CodePointToCp1252(*cp)) {
            AppendUtf8(out, Cp1252ToCodePoint(Cp1252ToLower(*b)));
        } else {
            out.append(s.substr(start, pos - start));
        }
    }
    return out;
}

enum class LineKind { kBlank, kComment, kHeader, kKey, kOther };

struct ParsedLine {
    LineKind kind = LineKind::kOther;
    std::string_view name;   // section name or key, trimmed
    std::string_view value;  // trimmed and unquoted
};

ParsedLine ParseLine(std::string_view line) {
    const std::string_view t = Trim(line);
    if (t.empty()) return {LineKind::kBlank, {}, {}};
    if (t.front() == ';') return {LineKind::kComment, {}, {}};
    if (t.front() == '[') {
        if (const auto close = t.rfind(']'); close != std::string_view::npos)
            return {LineKind::kHeader, Trim(t.substr(1, close - 1)), {}};
    }
    const auto eq = t.find('=');
    if (eq == std::string_view::npos) return {};
    std::string_view value = Trim(t.substr(eq + 1));
    if (InMatchingQuotes(value)) value = value.substr(1, value.size() - 2);
    return {LineKind::kKey, Trim(t.substr(0, eq)), value};
}

template <typename F>
void ForEachLine(std::string_view text, F&& f) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        f(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) f(text.substr(start));
}

// Text holds no control characters but the blanks and line ends of a text
// file, and the end-of-file mark some old editors leave.
bool LooksLikeText(std::string_view bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A) return false;
    }
    return true;
}

}  // namespace

IniFile::IniFile(std::filesystem::path file) : file_(std::move(file)) {}

IniFile IniFile::OfBytes(std::string_view bytes) {
    IniFile ini{std::filesystem::path()};
    ini.inMemory_ = true;
    ini.loaded_ = true;
    ini.sections_.emplace_back();
    if (bytes.size() > kMaxFileSize) {
        // As a file that large reads: unreadable, never merged into.
        ini.unreadable_ = true;
        ini.readProblem_ = TooLargeText(bytes.size(), kMaxFileSize);
        return ini;
    }
    ini.LoadBytes(std::string(bytes));
    return ini;
}

void IniFile::Load() {
    if (loaded_) return;
    loaded_ = true;
    sections_.emplace_back();
    std::string bytes;
    if (auto problem = ReadBoundedFile(file_, bytes, kMaxFileSize)) {
        std::error_code ec;
        unreadable_ = std::filesystem::exists(file_, ec);
        if (unreadable_) readProblem_ = std::move(*problem);
        return;
    }
    LoadBytes(std::move(bytes));
}

void IniFile::LoadBytes(std::string bytes) {
    // A file that is no text at all (a MIDI file chosen by mistake) holds
    // nothing worth keeping: it reads as it always has, but the first write
    // starts a fresh file that replaces it whole.
    notText_ = !LooksLikeText(bytes);
    const std::string text = DecodeFile(bytes);
    bytes = {};  // only the decoded copy is needed from here on
    ForEachLine(text, [this](std::string_view line) {
        const ParsedLine p = ParseLine(line);
        if (p.kind == LineKind::kHeader) {
            byName_.try_emplace(Fold(p.name), sections_.size());
            sections_.push_back(Section{std::string(line), {}, {}, {}, false});
            return;
        }
        Section& s = sections_.back();
        if (p.kind == LineKind::kBlank) {
            s.tail.emplace_back(line);
            return;
        }
        for (auto& blank : s.tail) s.lines.push_back(std::move(blank));
        s.tail.clear();
        if (p.kind == LineKind::kKey) s.keys.try_emplace(Fold(p.name), s.lines.size());
        s.lines.emplace_back(line);
    });
}

IniFile::Section* IniFile::Find(std::string_view section) {
    Load();
    const auto it = byName_.find(Fold(section));
    return it == byName_.end() ? nullptr : &sections_[it->second];
}

const std::string* IniFile::FindLine(std::string_view section, std::string_view key) {
    const Section* s = Find(section);
    if (!s) return nullptr;
    const auto it = s->keys.find(Fold(key));
    return it == s->keys.end() ? nullptr : &s->lines[it->second];
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) {
    const std::string* line = FindLine(section, key);
    return std::string(line ? ParseLine(*line).value : fallback);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) {
    const std::string* line = FindLine(section, key);
    return line ? ReadIntStrict(ParseLine(*line).value, fallback) : fallback;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

bool IniFile::HasSection(std::string_view section) { return Find(section) != nullptr; }

std::vector<std::string> IniFile::ReadSectionValues(std::string_view section) {
    std::vector<std::string> out;
    const Section* s = Find(section);
    if (!s) return out;
    for (std::size_t i = 0; i < s->lines.size(); ++i) {
        const ParsedLine p = ParseLine(s->lines[i]);
        if (p.kind != LineKind::kKey || s->keys.at(Fold(p.name)) != i) continue;
        std::string line(p.name);
        line += '=';
        line += p.value;
        out.push_back(std::move(line));
    }
    return out;
}

bool IniFile::IsStorable(std::string_view key, std::string_view value) {
    constexpr std::string_view kBreaks = "\r\n";
    if (key.find_first_of(kBreaks) != std::string_view::npos ||
        value.find_first_of(kBreaks) != std::string_view::npos || key.find('=') != std::string_view::npos)
        return false;
    if (!key.empty() && (IsBlank(key.front()) || IsBlank(key.back()) || key.front() == ';')) return false;
    return !key.starts_with('[') ||
           (key.find(']') == std::string_view::npos && value.find(']') == std::string_view::npos);
}

void IniFile::StartWriting() {
    Load();
    if (!notText_) return;
    notText_ = false;
    sections_.clear();
    sections_.emplace_back();
    byName_.clear();
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (!IsStorable(key, value)) throw std::invalid_argument("IniFile: key cannot be stored");
    StartWriting();
    Section* s = Find(section);
    if (!s) {
        byName_.try_emplace(Fold(section), sections_.size());
        std::string header = "[";
        header.append(section).push_back(']');
        sections_.push_back(Section{std::move(header), {}, {}, {}, false});
        s = &sections_.back();
    }
    const auto [it, added] = s->keys.try_emplace(Fold(key), s->lines.size());
    // A present key keeps its spelling.
    std::string updated(added ? key : ParseLine(s->lines[it->second]).name);
    updated += '=';
    const bool quote = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || InMatchingQuotes(value));
    if (quote) updated += '"';
    updated += value;
    if (quote) updated += '"';
    if (added) {
        s->lines.push_back(std::move(updated));
        dirty_ = true;
        return;
    }
    std::string& line = s->lines[it->second];
    if (updated != line) {
        line = std::move(updated);
        dirty_ = true;
    }
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::EraseSection(std::string_view section) {
    StartWriting();
    const std::string folded = Fold(section);
    const auto it = byName_.find(folded);
    if (it == byName_.end()) return;
    for (std::size_t i = it->second; i < sections_.size(); ++i) {
        Section& s = sections_[i];
        if (!s.erased && Fold(ParseLine(s.header).name) == folded) s.erased = true;
    }
    byName_.erase(it);
    dirty_ = true;
}

std::string IniFile::Serialize() const {
    std::string text;
    auto put = [&text](const std::string& line) {
        text += line;
        text += "\r\n";
    };
    for (const Section& s : sections_) {
        if (s.erased) continue;
        if (!s.header.empty()) put(s.header);
        for (const auto& line : s.lines) put(line);
        for (const auto& line : s.tail) put(line);
    }
    return text;
}

const std::string& IniFile::ReadProblem() {
    Load();
    return readProblem_;
}

std::string IniFile::Bytes() const { return EncodeFile(Serialize()); }

void IniFile::Close() {
    if (!dirty_ || inMemory_) return;
    if (unreadable_) throw Error("Unable to write to " + PathText(file_), "the file could not be read, so it is kept as it is");
    try {
        WriteFileAtomically(file_, EncodeFile(Serialize()));
    } catch (const Error& e) {
        throw Error("Unable to write to " + PathText(file_), e.reason());
    }
    dirty_ = false;
}

}  // namespace sonorix
