// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four mapping tables as the window starts with them, typed out once for
// every test (and benchmark) that needs them: one "symbol=value" line each.
#include <string>
#include <vector>

namespace sonorix::test {

using TableLines = std::vector<std::string>;

inline const TableLines kDefaultNotes = {"0=C4", "1=D4", "2=E4", "3=F4", "4=G4",
                                         "5=A4", "6=B4", "7=C5", "8=D5", "9=E5"};
inline const TableLines kDefaultDurations = {"0=100", "1=150", "2=200", "3=250", "4=300",
                                             "5=350", "6=400", "7=450", "8=500", "9=550"};
inline const TableLines kDefaultInstruments = {"0=127", "1=0",  "2=14", "3=27",  "4=42",
                                               "5=52",  "6=56", "7=73", "8=115", "9=124"};
inline const TableLines kDefaultVolumes = {"0=63",  "1=127", "2=255", "3=255", "4=255",
                                           "5=255", "6=255", "7=255", "8=255", "9=255"};

// The lines joined by `separator`, each followed by it when `trailing`.
inline std::string JoinLines(const TableLines& lines, const std::string& separator, bool trailing) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (trailing || i + 1 < lines.size()) text += separator;
    }
    return text;
}

}  // namespace sonorix::test
