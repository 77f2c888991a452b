// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sonorix::cli {

// Turns one of the command line's English texts into the language of the
// run. The program sets one before it parses the arguments or starts a
// thread; without one every text stays English.
using TextTranslator = std::function<std::string(const char* context, const char* english)>;
void SetTextTranslator(TextTranslator translator);

// `english` in the language of the run. Named as Qt's own translate so that
// lupdate collects the texts of this plain C++ folder too.
std::string translate(const char* context, const char* english);

// `text` with its first "%1" replaced by `value`, as QString::arg does, so
// a translation may move the value.
std::string Arg(std::string text, std::string_view value);

// `text` with "%1", "%2", ... replaced by `values` in one pass, so that a
// value holding "%2" stays as it is.
std::string Arg(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace sonorix::cli
