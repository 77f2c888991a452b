// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_text.h"

#include <utility>

namespace sonorix::cli {

namespace {

// Keeps one translator for the whole program in a function's static, which SetTextTranslator fills
// and translate reads, while the Arg functions put values into the finished texts.
TextTranslator& Translator() {
    static TextTranslator translator;
    return translator;
}

}  // namespace

void SetTextTranslator(TextTranslator translator) { Translator() = std::move(translator); }

std::string translate(const char* context, const char* english) {
    if (const TextTranslator& t = Translator()) {
        std::string said = t(context, english);
        // An empty answer counts as no translation, so the English stands.
        if (!said.empty()) return said;
    }
    return english;
}

std::string Arg(std::string text, std::string_view value) {
    const std::size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

std::string Arg(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In "%2" the digit gives n = 1, the second value; "%0" wraps to a huge n and stays as
        // text.
        const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : values.size();
        if (text[i] == '%' && n < values.size()) {
            out += values.begin()[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace sonorix::cli
