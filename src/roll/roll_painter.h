// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The piano roll's drawing over a QPainter: the window's roll paints
// itself with it and a video paints its frames with it, so the two always
// look alike. Knows geometry, a score and its timeline; nothing of widgets.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <cstdint>
#include <optional>

#include "score/note_event.h"
#include "score/roll_geometry.h"
#include "score/timeline.h"

namespace sonorix {

// The colour of a program's bars.
QColor InstrumentColor(std::int32_t instrument);

// Sets the rows of `g` to show every note of `timeline`, a little room
// below and above, at least two octaves.
void FitRollRows(RollGeometry& g, const Timeline& timeline);

class RollPainter {
public:
    // Either may be null (no view): then only the rows are drawn. Both must
    // outlive the painter; `score` is resolved as positions are drawn.
    RollPainter(Score* score, const Timeline* timeline) : score_(score), timeline_(timeline) {}

    // The keyboard strip at the left, note names in `font` (C4 is 72).
    void PaintKeyboard(QPainter& p, const RollGeometry& g, const QFont& font) const;
    // The rows and the notes in view; the note of `current` in `lit`
    // outlined, and the play head at `headMs` on the timeline when given.
    void PaintNotes(QPainter& p, const RollGeometry& g, std::int64_t current, const QColor& lit,
                    std::optional<std::int64_t> headMs) const;
    // The whole range, `w` by `h`, with the painter's origin at its top left.
    void PaintOverview(QPainter& p, int w, int h) const;

private:
    std::int64_t TotalMs() const { return timeline_ ? timeline_->TotalMs() : 0; }

    Score* score_;
    const Timeline* timeline_;
};

}  // namespace sonorix
