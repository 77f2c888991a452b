// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/score_export.h"

#include <algorithm>
#include <string>

#include "common/atomic_file.h"
#include "common/error.h"
#include "notation/lilypond.h"
#include "notation/engrave.h"
#include "notation/musicxml.h"

namespace sonorix {

namespace {

namespace fs = std::filesystem;

// Picks a score format from a file name's extension and writes a notated score in it. Every format
// starts as MusicXML or LilyPond text built in memory, which is then written out, packed or
// engraved.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

}  // namespace

std::optional<ScoreFormat> ScoreFormatOf(const fs::path& file) {
    // Only the last extension counts, dot included: "a.b.MXL" gives ".mxl", while a file named
    // just ".pdf" has none and yields nullopt.
    const std::string ext = Lower(file.extension().string());
    if (ext == ".musicxml" || ext == ".xml") return ScoreFormat::MusicXml;
    if (ext == ".mxl") return ScoreFormat::Mxl;
    if (ext == ".ly") return ScoreFormat::LilyPond;
    if (ext == ".pdf") return ScoreFormat::Pdf;
    return std::nullopt;
}

bool WriteScore(const fs::path& file, ScoreFormat format, const NotatedScore& score, const ScoreInfo& info,
                const std::function<bool()>& cancelled) {
    switch (format) {
        // The text formats never ask `cancelled`; they return true or throw.
        case ScoreFormat::MusicXml: WriteFileAtomically(file, MusicXmlText(score, info)); return true;
        case ScoreFormat::Mxl: WriteFileAtomically(file, MxlArchive(MusicXmlText(score, info))); return true;
        case ScoreFormat::LilyPond: WriteFileAtomically(file, LilyPondText(score, info)); return true;
        // Engraves the same text a .ly file would hold, and passes on whether it finished.
        case ScoreFormat::Pdf: return EngravePdf(file, LilyPondText(score, info), cancelled);
    }
    // Reached only by a value outside the enumerators.
    return false;
}

}  // namespace sonorix
