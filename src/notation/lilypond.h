// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// LilyPond 2.24 text of a notated score.
#include <string>

#include "notation/notation.h"

namespace sonorix {

std::string LilyPondText(const NotatedScore& score, const ScoreInfo& info);

}  // namespace sonorix
