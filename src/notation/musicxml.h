// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// MusicXML 4.0: score-partwise text, and the compressed .mxl archive.
#include <string>
#include <string_view>

#include "notation/notation.h"

namespace sonorix {

std::string MusicXmlText(const NotatedScore& score, const ScoreInfo& info);

// `musicXml` as a compressed MusicXML file: a zip holding the mimetype,
// META-INF/container.xml and the score.
std::string MxlArchive(std::string_view musicXml);

}  // namespace sonorix
