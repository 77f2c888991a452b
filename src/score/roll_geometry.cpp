// SPDX-License-Identifier: GPL-3.0-or-later
#include "score/roll_geometry.h"

#include <algorithm>
#include <cmath>

namespace sonorix {

RollRect RollGeometry::NoteRect(std::int64_t startMs, std::int64_t durationMs, int note) const {
    const double row = RowHeight();
    return {XAtMs(startMs), (highNote - note) * row, std::max(1.0, static_cast<double>(durationMs) / msPerPixel), row};
}

std::int64_t RollGeometry::MsAtX(double x) const {
    return leftMs + static_cast<std::int64_t>(std::floor((x - keyboardWidth) * msPerPixel));
}

int RollGeometry::NoteAtY(double y) const {
    const double row = RowHeight();
    if (y < 0 || row <= 0 || y >= NotesHeight()) return -1;
    return highNote - static_cast<int>(y / row);
}

RollRect RollGeometry::OverviewWindow(std::int64_t totalMs) const {
    const double strip = NotesWidth();
    const double total = static_cast<double>(std::max<std::int64_t>(totalMs, 1));
    const double x = keyboardWidth + strip * static_cast<double>(leftMs) / total;
    const double w = std::max(2.0, strip * static_cast<double>(VisibleMs()) / total);
    return {x, NotesHeight(), std::min(w, strip), static_cast<double>(overviewHeight)};
}

std::int64_t RollGeometry::MsAtOverviewX(double x, std::int64_t totalMs) const {
    const double strip = NotesWidth();
    if (strip <= 0) return 0;
    const double share = std::clamp((x - keyboardWidth) / strip, 0.0, 1.0);
    return static_cast<std::int64_t>(share * static_cast<double>(totalMs));
}

}  // namespace sonorix
