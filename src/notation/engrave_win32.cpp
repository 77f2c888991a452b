// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/error.h"
#include "notation/engrave.h"
#include "notation/score_export.h"

namespace sonorix {

// Stands in for PDF engraving where LilyPond cannot run: EngravePdf throws whatever it is given,
// and FindLilyPond answers with no path.
bool EngravePdf(const std::filesystem::path&, const std::string&, const std::function<bool()>&) {
    throw Error("making a PDF needs LilyPond", "this build of sonorix cannot run it");
}

std::optional<std::filesystem::path> FindLilyPond() {
    return std::nullopt;
}

}  // namespace sonorix
