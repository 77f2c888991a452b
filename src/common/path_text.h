// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A path as text for messages and captions.
#include <filesystem>
#include <string>

namespace sonorix {

// The path as UTF-8: its bytes on POSIX, converted from UTF-16 on Windows,
// where path::string() would use the ANSI code page and throw on a name it
// cannot hold.
inline std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// PathText in double quotes, as error messages name files.
inline std::string QuotedPathText(const std::filesystem::path& path) { return "\"" + PathText(path) + "\""; }

}  // namespace sonorix
