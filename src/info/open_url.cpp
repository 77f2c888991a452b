// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/open_url.h"

#include "common/error.h"

namespace sonorix {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string> SplitDesktop(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < line.size() &&
                       std::string_view("\"`$\\").find(line[i + 1]) != std::string_view::npos) {
                word += line[++i];
            } else {
                word += c;
            }
        } else if (IsBlank(c)) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            if (c == '"')
                quoted = true;
            else
                word += c;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

// The program name ends at the first blank outside quotes and knows no
// escapes; the arguments follow the C runtime's rules: 2n backslashes and a
// quote give n backslashes and toggle quoting, 2n+1 give n and a literal
// quote, and "" inside quotes is a literal quote.
std::vector<std::string> SplitWindows(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n && IsBlank(line[i])) ++i;
    if (i == n) return words;
    std::string program;
    bool quoted = false;
    for (; i < n && (quoted || !IsBlank(line[i])); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else
            program += line[i];
    }
    words.push_back(std::move(program));
    for (;;) {
        while (i < n && IsBlank(line[i])) ++i;
        if (i == n) break;
        std::string word;
        quoted = false;
        while (i < n && (quoted || !IsBlank(line[i]))) {
            std::size_t backslashes = 0;
            while (i < n && line[i] == '\\') ++backslashes, ++i;
            if (i < n && line[i] == '"') {
                word.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    word += '"';
                } else if (quoted && i + 1 < n && line[i + 1] == '"') {
                    word += '"';
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                word.append(backslashes, '\\');
                if (i < n && (quoted || !IsBlank(line[i]))) word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine, TQuoteRules rules) {
    return rules == qrWindows ? SplitWindows(commandLine) : SplitDesktop(commandLine);
}

bool RunProgram(std::string_view commandLine, ProgramStarter& starter) {
    std::vector<std::string> words = SplitCommandLine(commandLine);
    if (words.empty() || words.front().empty()) return false;
    const std::string program = std::move(words.front());
    words.erase(words.begin());
    return starter.Start(program, words);
}

std::optional<std::string> BrowserCommandLine(std::string_view address, HandlerLookup& lookup) {
    HandlerKey key = lookup.ReadFirstKey();
    if (key.state == ksNotOpenable) key = lookup.ReadSecondKey();
    if (key.state == ksOtherType) throw Error("Invalid data type for ''");
    if (key.state != ksString) return std::nullopt;
    std::string command = std::move(key.command);
    if (const auto placeholder = command.find("\"%1\""); placeholder != std::string::npos)
        command.erase(placeholder);
    if (command.empty() || address.empty()) return std::nullopt;
    return command + " \"" + std::string(address) + '"';
}

void OpenURL(std::string_view address, HandlerLookup& lookup, ProgramStarter& starter) {
    if (const auto commandLine = BrowserCommandLine(address, lookup)) RunProgram(*commandLine, starter);
}

}  // namespace sonorix
