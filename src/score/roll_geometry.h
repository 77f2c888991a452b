// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the piano roll draws things: time runs to the right in ms as Play
// times it, pitch upwards. Plain arithmetic, so the widget stays a painter.
#include <cstdint>

namespace sonorix {

struct RollRect {
    double x = 0, y = 0, w = 0, h = 0;
    bool operator==(const RollRect&) const = default;
};

struct RollGeometry {
    // The widget's size; the keyboard strip sits at the left of the notes
    // and the overview strip below them.
    int width = 0;
    int height = 0;
    int keyboardWidth = 44;
    int overviewHeight = 22;
    // The pitch rows shown, lowNote at the bottom.
    int lowNote = 48;
    int highNote = 84;
    double msPerPixel = 10.0;  // zoom
    std::int64_t leftMs = 0;   // the time at the left edge of the notes

    double NotesWidth() const { return width > keyboardWidth ? width - keyboardWidth : 0; }
    double NotesHeight() const { return height > overviewHeight ? height - overviewHeight : 0; }
    double RowHeight() const { return NotesHeight() / (highNote - lowNote + 1); }
    std::int64_t VisibleMs() const { return static_cast<std::int64_t>(NotesWidth() * msPerPixel); }

    // A note's bar: at least a pixel wide, so the shortest note shows.
    RollRect NoteRect(std::int64_t startMs, std::int64_t durationMs, int note) const;
    double XAtMs(std::int64_t ms) const { return keyboardWidth + static_cast<double>(ms - leftMs) / msPerPixel; }
    std::int64_t MsAtX(double x) const;
    // The note row at y, or -1 outside the rows.
    int NoteAtY(double y) const;

    // The overview strip shows the whole range, `totalMs` long.
    RollRect OverviewWindow(std::int64_t totalMs) const;
    std::int64_t MsAtOverviewX(double x, std::int64_t totalMs) const;
};

}  // namespace sonorix
