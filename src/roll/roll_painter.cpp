// SPDX-License-Identifier: GPL-3.0-or-later
#include "roll/roll_painter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "mapping/note_names.h"

namespace sonorix {

namespace {

// More positions than this per pixel of width: draw the timeline's blocks.
constexpr double kDetailedPositionsPerPixel = 1.5;

bool IsBlackKey(int note) {
    switch (note % 12) {
        case 1: case 3: case 6: case 8: case 10: return true;
        default: return false;
    }
}

}  // namespace

QColor InstrumentColor(std::int32_t instrument) {
    if (instrument < 0) return QColor(128, 128, 128);
    // Neighbouring programs far apart on the colour wheel.
    return QColor::fromHsv(static_cast<int>((instrument * 67) % 360), 170, 215);
}

void FitRollRows(RollGeometry& g, const Timeline& timeline) {
    int low = timeline.LowNote() < 0 ? 60 : timeline.LowNote();
    int high = timeline.HighNote() < 0 ? 72 : timeline.HighNote();
    while (high - low < 24) {
        low = std::max(0, low - 1);
        high = std::min(127, high + 1);
        if (low == 0 && high == 127) break;
    }
    g.lowNote = std::max(0, low - 2);
    g.highNote = std::min(127, high + 2);
}

void RollPainter::PaintKeyboard(QPainter& p, const RollGeometry& g, const QFont& font) const {
    const double row = g.RowHeight();
    p.fillRect(QRectF(0, 0, g.keyboardWidth, g.NotesHeight()), Qt::white);
    QFont small = font;
    if (font.pointSizeF() > 0) small.setPointSizeF(std::max(6.0, font.pointSizeF() - 1));
    p.setFont(small);
    const int textHeight = p.fontMetrics().height();
    for (int note = g.lowNote; note <= g.highNote; ++note) {
        const QRectF key(0, (g.highNote - note) * row, g.keyboardWidth, row);
        if (IsBlackKey(note)) p.fillRect(key.adjusted(0, 0, -g.keyboardWidth / 3.0, 0), QColor(40, 40, 40));
        if (note % 12 == 0) {
            p.setPen(QColor(90, 90, 90));
            p.drawLine(key.bottomLeft(), key.bottomRight());
            if (row * 3 >= textHeight || note % 24 == 0)
                p.drawText(key.adjusted(2, -textHeight, -2, 0), Qt::AlignRight | Qt::AlignBottom,
                           QString::fromStdString(NoteNumberToName(note - 24)));  // as the note table names it: C4 is 72
        }
    }
    p.setPen(QColor(150, 150, 150));
    p.drawLine(QPointF(g.keyboardWidth - 0.5, 0), QPointF(g.keyboardWidth - 0.5, g.NotesHeight()));
}

void RollPainter::PaintNotes(QPainter& p, const RollGeometry& g, std::int64_t current, const QColor& lit,
                             std::optional<std::int64_t> headMs) const {
    const QRectF area(g.keyboardWidth, 0, g.NotesWidth(), g.NotesHeight());
    p.save();
    p.setClipRect(area);
    // Octave lines and shaded black-key rows.
    const double row = g.RowHeight();
    for (int note = g.lowNote; note <= g.highNote; ++note) {
        const double y = (g.highNote - note) * row;
        if (IsBlackKey(note)) p.fillRect(QRectF(area.left(), y, area.width(), row), QColor(0, 0, 0, 14));
        if (note % 12 == 0) {
            p.setPen(QColor(0, 0, 0, 40));
            p.drawLine(QPointF(area.left(), y + row), QPointF(area.right(), y + row));
        }
    }
    if (!timeline_ || !score_ || timeline_->Last() < timeline_->First()) {
        p.restore();
        return;
    }
    const std::int64_t leftMs = g.leftMs, rightMs = g.leftMs + g.VisibleMs() + 1;
    const std::int64_t positions = timeline_->Last() - std::max<std::int64_t>(timeline_->First(), 1) + 1;
    const double positionsInView =
        TotalMs() > 0 ? static_cast<double>(positions) * static_cast<double>(rightMs - leftMs) / static_cast<double>(TotalMs())
                      : static_cast<double>(positions);
    if (positionsInView > kDetailedPositionsPerPixel * area.width()) {
        // Dense: one bar per pixel column over the notes its blocks sound.
        const std::size_t count = timeline_->BlockCount();
        std::size_t k = 0;
        {
            std::size_t lo = 0, hi = count;
            while (lo < hi) {
                const std::size_t mid = (lo + hi) / 2;
                if (timeline_->BlockAt(mid).startMs <= leftMs) lo = mid + 1; else hi = mid;
            }
            k = lo > 0 ? lo - 1 : 0;
        }
        int column = -1, low = -1, high = -1, instrument = -1;
        auto flush = [&] {
            if (column < 0 || low < 0) return;
            p.fillRect(QRectF(column, (g.highNote - high) * row, 1, (high - low + 1) * row), InstrumentColor(instrument));
        };
        for (; k < count; ++k) {
            const Timeline::Block b = timeline_->BlockAt(k);
            if (b.startMs > rightMs) break;
            const int x = static_cast<int>(std::floor(g.XAtMs(b.startMs)));
            if (x != column) {
                flush();
                column = x;
                low = high = instrument = -1;
            }
            if (b.lowNote < 0) continue;
            if (low < 0) {
                low = b.lowNote;
                high = b.highNote;
                instrument = b.instrument;
            } else {
                low = std::min<int>(low, b.lowNote);
                high = std::max<int>(high, b.highNote);
            }
        }
        flush();
    } else {
        // Detailed: every position in view, resolved now.
        std::int64_t position = timeline_->PositionAt(std::max<std::int64_t>(leftMs, 0));
        std::int64_t start = timeline_->StartMs(position);
        for (; position <= timeline_->Last() && start <= rightMs; ++position) {
            const NoteEvent e = score_->Resolve(position);
            const std::int64_t time = e.TimeMs();
            if (e.HasNote() && e.note >= g.lowNote && e.note <= g.highNote) {
                const RollRect r = g.NoteRect(start, time, e.note);
                const QRectF bar(r.x, r.y + 1, std::max(1.0, r.w - (r.w > 3 ? 1 : 0)), std::max(1.0, r.h - 2));
                p.fillRect(bar, position == current ? lit : InstrumentColor(e.instrument));
                if (position == current) {
                    p.setPen(QPen(Qt::black, 1));
                    p.drawRect(bar);
                }
            }
            start += time;
        }
    }
    if (headMs) {
        const double x = g.XAtMs(*headMs);
        p.setPen(QPen(QColor(200, 30, 30), 1));
        p.drawLine(QPointF(x, 0), QPointF(x, area.bottom()));
    }
    p.restore();
}

void RollPainter::PaintOverview(QPainter& p, int w, int h) const {
    if (!timeline_ || timeline_->BlockCount() == 0 || TotalMs() <= 0 || timeline_->LowNote() < 0) return;
    const double total = static_cast<double>(TotalMs());
    const double span = std::max(1, timeline_->HighNote() - timeline_->LowNote() + 1);
    for (std::size_t k = 0; k < timeline_->BlockCount(); ++k) {
        const Timeline::Block b = timeline_->BlockAt(k);
        if (b.lowNote < 0) continue;
        const std::int64_t end = k + 1 < timeline_->BlockCount() ? timeline_->BlockAt(k + 1).startMs : TotalMs();
        const double x = static_cast<double>(b.startMs) / total * w;
        const double x2 = static_cast<double>(end) / total * w;
        const double top = (timeline_->HighNote() - b.highNote) / span * (h - 2);
        const double bottom = (timeline_->HighNote() - b.lowNote + 1) / span * (h - 2);
        QColor color = InstrumentColor(b.instrument);
        color.setAlpha(120);  // light, so the marked window stands out
        p.fillRect(QRectF(x, 1 + top, std::max(1.0, x2 - x), std::max(1.0, bottom - top)), color);
    }
}

}  // namespace sonorix
