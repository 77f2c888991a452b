// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A notated score to a file: MusicXML, compressed MusicXML, LilyPond, or
// a PDF that LilyPond engraves.
#include <filesystem>
#include <functional>
#include <optional>

#include "notation/notation.h"

namespace sonorix {

enum class ScoreFormat { MusicXml, Mxl, LilyPond, Pdf };

// The format a file name's extension asks for (.musicxml, .xml, .mxl, .ly,
// .pdf, any case); nullopt for another.
std::optional<ScoreFormat> ScoreFormatOf(const std::filesystem::path& file);

// More notes than this is more than a notation program opens: the window
// asks first and the command line wants --force.
inline constexpr std::int64_t kScoreNoteWarning = 100000;

// Writes `score` to `file`, whole or not at all. A PDF runs `lilypond`
// (found on PATH) in a folder of its own beside the file; `cancelled` is
// asked while it runs and stops it. Throws Error: for a PDF without
// LilyPond, "making a PDF needs LilyPond: install the package lilypond".
// Returns false when cancelled (nothing written).
bool WriteScore(const std::filesystem::path& file, ScoreFormat format, const NotatedScore& score,
                const ScoreInfo& info, const std::function<bool()>& cancelled = {});

// Where `lilypond` is, nullopt when it is not installed.
std::optional<std::filesystem::path> FindLilyPond();

}  // namespace sonorix
