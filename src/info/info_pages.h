// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three pages of the info tab as data: their lines and the style each
// line is added in. The view fills itself from this.
#include <string>
#include <vector>

namespace sonorix {

// lsHeading: bold and underlined; lsPlain: no bold, italic, underline or
// strike-out; lsInherit: no style is set, so the line takes whatever style
// the insertion point has (the plain style the previous page ended with).
enum TLineStyle { lsHeading, lsPlain, lsInherit };

struct InfoLine {
    std::string text;  // UTF-8
    TLineStyle style;
};

// Page 0 "The idea", 1 "MIDI tech", 2 "Useful links"; no lines for any
// other number.
std::vector<InfoLine> InfoPageLines(int page);

// Help's quick guide, in the same style: how a position becomes a note.
std::vector<InfoLine> QuickGuideLines();

}  // namespace sonorix
