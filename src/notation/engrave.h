// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// LilyPond run as a program to engrave a PDF.
#include <filesystem>
#include <functional>
#include <string>

namespace sonorix {

// Engraves `ly` into the PDF `file`, whole or not at all; false when
// `cancelled` said yes while LilyPond ran (it is then stopped).
bool EngravePdf(const std::filesystem::path& file, const std::string& ly, const std::function<bool()>& cancelled);

}  // namespace sonorix
