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

// Works on the remainder by 12, so 61 gives 1 and is black, while 60 gives 0 and is white. It
// expects a note of 0 or more: a negative one has a negative remainder and counts as white.
bool IsBlackKey(int note) {
    switch (note % 12) {
        case 1: case 3: case 6: case 8: case 10: return true;
        default: return false;
    }
}

}  // namespace

// A negative instrument means none is known and gets grey. The others step 67 degrees round the
// hue circle: 0 is at 0, 1 at 67, 6 at 402 - 360 = 42. As 67 and 360 share no factor, no two of
// the 128 programs get the same hue.
QColor InstrumentColor(std::int32_t instrument) {
    if (instrument < 0) return QColor(128, 128, 128);
    // Neighbouring programs far apart on the colour wheel.
    return QColor::fromHsv(static_cast<int>((instrument * 67) % 360), 170, 215);
}

// The values are given by position, so their order must follow the members of RollTextColors.
RollTextColors RollTexts() {
    return {QColor(90, 90, 90), QColor(255, 255, 255), QColor(40, 40, 40), QColor(255, 255, 255, 210)};
}

// The index wraps, so a number past the table starts over at its first colour. An entry left
// without a value would be an invalid QColor: raising kMaxVoices above the 16 colours here needs
// new ones added.
QColor VoiceColor(std::size_t index) {
    // One a voice, each pair apart by more than 25 in CIELAB (a difference
    // of 10 is plain to see), none so light that it fades on the white rows.
    static const QColor kColors[kMaxVoices] = {
        QColor(30, 100, 210), QColor(235, 125, 20), QColor(40, 160, 70),   QColor(175, 60, 190),
        QColor(220, 30, 50),  QColor(0, 170, 180),  QColor(140, 90, 40),   QColor(250, 200, 20),
        QColor(20, 40, 110),  QColor(255, 120, 180), QColor(100, 200, 40), QColor(128, 128, 0),
        QColor(130, 0, 60),   QColor(120, 160, 255), QColor(0, 90, 60),    QColor(200, 160, 120)};
    return kColors[index % std::size(kColors)];
}

namespace {

// Negative notes mean that nothing sounds, and the rows then centre on 60 to 72. That range is 12
// apart, so six rounds of the loop widen it to 54 to 78, and the margin makes it 52 to 80.
void FitRows(RollGeometry& g, int lowNote, int highNote) {
    int low = lowNote < 0 ? 60 : lowNote;
    int high = highNote < 0 ? 72 : highNote;
    // Grows both ways at once, so a narrow tune stays in the middle. At an end of the MIDI range
    // only the other side goes on growing: 0 to 5 becomes 0 to 24.
    while (high - low < 24) {
        low = std::max(0, low - 1);
        high = std::min(127, high + 1);
        if (low == 0 && high == 127) break;
    }
    g.lowNote = std::max(0, low - 2);
    g.highNote = std::min(127, high + 2);
}

}  // namespace

void FitRollRows(RollGeometry& g, const Timeline& timeline) { FitRows(g, timeline.LowNote(), timeline.HighNote()); }

// The latest end of any voice on the run's time, not the sum: a voice of 10000 ms delayed by 500
// ends at 10500. A voice with no length doesn't count, even if it has a delay, and without any the
// total is 0.
std::int64_t RollPainter::TotalMs() const {
    std::int64_t total = 0;
    for (const RollVoice& v : voices_)
        if (v.timeline && v.timeline->TotalMs() > 0) total = std::max(total, v.delayMs + v.timeline->TotalMs());
    return total;
}

void RollPainter::FitRows(RollGeometry& g) const {
    // Without a view the rows stay as they are.
    if (std::none_of(voices_.begin(), voices_.end(), [](const RollVoice& v) { return v.timeline != nullptr; })) return;
    // -1 stands for no note found yet. If it is still so after the loop, the free FitRows takes
    // its default rows.
    int low = -1, high = -1;
    for (const RollVoice& v : voices_) {
        if (!v.timeline || v.timeline->LowNote() < 0) continue;
        // The lowest needs the test for -1, which min would otherwise keep for good; for the
        // highest, any note wins over -1 by itself.
        low = low < 0 ? v.timeline->LowNote() : std::min(low, v.timeline->LowNote());
        high = std::max(high, v.timeline->HighNote());
    }
    // The namespace is needed, as the member function of the same name hides the free one here.
    sonorix::FitRows(g, low, high);
}

// A single voice is coloured by instrument. Several are coloured by voice and `instrument` is
// ignored; the colour follows the voice's number, not its place in voices_, which matches the
// number the legend shows.
QColor RollPainter::ColorOf(std::size_t voice, std::int32_t instrument) const {
    if (!Several()) return InstrumentColor(instrument);
    QColor color = VoiceColor(voices_[voice].number);
    // A muted voice stays visible but faint. PaintOverview scales this alpha further, so it must
    // remain part of the colour.
    if (!voices_[voice].heard) color.setAlpha(60);
    return color;
}

// Measures every label first, since the box is as wide as the longest, then draws. It uses the
// font the painter has at the time, which is the 7 point one when PaintBeats has just run with a
// beat set.
void RollPainter::PaintLegend(QPainter& p, const QRectF& area) const {
    const QFontMetricsF metrics(p.font());
    const double line = metrics.height() + 2;
    double width = 0;
    QStringList labels;
    for (std::size_t v = 0; v < voices_.size(); ++v) {
        const QString name = voices_[v].name.empty() ? QStringLiteral("Voice %1").arg(voices_[v].number + 1)
                                                     : QString::fromStdString(voices_[v].name);
        labels << name + (voices_[v].heard ? QString() : QStringLiteral(" (muted)"));
        width = std::max(width, metrics.horizontalAdvance(labels.back()));
    }
    const double swatch = std::max(6.0, metrics.height() - 4);
    // The offsets belong together: 14 less 10 leaves the box 4 pixels inside the right edge, and
    // the text, starting at swatch + 8 and width + 2 wide, ends right at the box's edge.
    const QRectF box(area.right() - width - swatch - 14, area.top() + 4, width + swatch + 10,
                     line * static_cast<double>(voices_.size()) + 4);
    const RollTextColors texts = RollTexts();
    p.fillRect(box, texts.legendGround);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(box);
    for (std::size_t v = 0; v < voices_.size(); ++v) {
        const double y = box.top() + 2 + line * static_cast<double>(v);
        p.fillRect(QRectF(box.left() + 4, y + (line - swatch) / 2, swatch, swatch), ColorOf(v, 0));
        p.setPen(texts.legendText);
        p.drawText(QRectF(box.left() + swatch + 8, y, width + 2, line), Qt::AlignLeft | Qt::AlignVCenter, labels[int(v)]);
    }
}

// Rows run downwards from highNote at y = 0, as in PaintNotes, so keys and notes line up when both
// get the same geometry. The painter's font and pen are left changed.
void RollPainter::PaintKeyboard(QPainter& p, const RollGeometry& g, const QFont& font) const {
    const double row = g.RowHeight();
    const RollTextColors texts = RollTexts();
    p.fillRect(QRectF(0, 0, g.keyboardWidth, g.NotesHeight()), texts.keyGround);
    QFont small = font;
    // A font sized in pixels reports a point size of -1 and is kept as it is.
    if (font.pointSizeF() > 0) small.setPointSizeF(std::max(6.0, font.pointSizeF() - 1));
    p.setFont(small);
    const int textHeight = p.fontMetrics().height();
    for (int note = g.lowNote; note <= g.highNote; ++note) {
        const QRectF key(0, (g.highNote - note) * row, g.keyboardWidth, row);
        if (IsBlackKey(note)) p.fillRect(key.adjusted(0, 0, -g.keyboardWidth / 3.0, 0), QColor(40, 40, 40));
        if (note % 12 == 0) {
            p.setPen(texts.keyText);
            p.drawLine(key.bottomLeft(), key.bottomRight());
            // Where three rows are lower than the text, only every second C is named: with rows of
            // 4 pixels and text of 14, notes 48 and 72 get a name and 60 doesn't.
            if (row * 3 >= textHeight || note % 24 == 0)
                p.drawText(key.adjusted(2, -textHeight, -2, 0), Qt::AlignRight | Qt::AlignBottom,
                           QString::fromStdString(TableNoteName(note)));
        }
    }
    p.setPen(QColor(150, 150, 150));
    p.drawLine(QPointF(g.keyboardWidth - 0.5, 0), QPointF(g.keyboardWidth - 0.5, g.NotesHeight()));
}

// Paints from back to front: rows, beats, voices, playhead, legend. Later voices cover earlier
// ones. `current` is a position of the first voice, while `headMs` is on the run's time and so
// uses `g` itself.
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
    PaintBeats(p, g, area);
    for (std::size_t v = 0; v < voices_.size(); ++v) {
        // Each voice on its own time: the run's time less its delay.
        RollGeometry own = g;
        // With the view's left edge at 5000 ms and a delay of 2000, the voice is drawn from its
        // own 3000. The result is negative while the voice has yet to start.
        own.leftMs = g.leftMs - voices_[v].delayMs;
        PaintVoiceNotes(p, own, v, v == 0 ? current : -1, lit);
    }
    if (headMs) {
        const double x = g.XAtMs(*headMs);
        p.setPen(QPen(QColor(200, 30, 30), 1));
        p.drawLine(QPointF(x, 0), QPointF(x, area.bottom()));
    }
    if (Several()) PaintLegend(p, area);
    p.restore();
}

void RollPainter::PaintBeats(QPainter& p, const RollGeometry& g, const QRectF& area) const {
    if (beatMs_ <= 0) return;
    // Despite its name this is the width of 64 beats, hence the divisions by 64 below. XAtMs takes
    // whole ms, and measuring over 64 beats keeps the cut fraction of a ms from mattering.
    const double pixelsPerBeat = g.XAtMs(static_cast<std::int64_t>(beatMs_ * 64)) - g.XAtMs(0);
    // Beats closer than a few pixels would grey the roll: bars only, then every so many bars.
    const bool beats = pixelsPerBeat / 64 >= 6;
    // Doubles until the drawn bars are at least 24 pixels apart: with beats of 1 pixel and 4 to a
    // bar, the step goes 1, 2, 4, 8, giving 32 pixels. The upper limit ends the loop even when a
    // beat's width comes out as 0.
    std::int64_t barStep = 1;
    while (pixelsPerBeat / 64 * beatsPerBar_ * static_cast<double>(barStep) < 24 && barStep < (1 << 20)) barStep *= 2;
    const double leftMs = static_cast<double>(std::max<std::int64_t>(g.leftMs, 0));
    const double rightMs = static_cast<double>(g.leftMs + g.VisibleMs());
    std::int64_t beat = static_cast<std::int64_t>(leftMs / beatMs_);
    p.setFont(QFont(p.font().family(), 7));
    for (; static_cast<double>(beat) * beatMs_ <= rightMs; ++beat) {
        const bool bar = beat % beatsPerBar_ == 0;
        const std::int64_t barIndex = beat / beatsPerBar_;
        // A bar the step leaves out isn't drawn as a plain beat either.
        if (!(bar && barIndex % barStep == 0) && !(beats && !bar)) continue;
        // Each time is worked out from the beat's index instead of added up, so rounding to the ms
        // doesn't build up along the roll.
        const double x = g.XAtMs(std::llround(static_cast<double>(beat) * beatMs_));
        p.setPen(bar ? QColor(0, 0, 90, 70) : QColor(0, 0, 90, 25));
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        if (bar) {
            p.setPen(QColor(0, 0, 90, 140));
            p.drawText(QPointF(x + 2, area.top() + 9), QString::number(barIndex + 1));
        }
    }
}

// Expects `g` already shifted to the voice's own time. How dense the view is decides between the
// timeline's stored blocks and resolving each position.
void RollPainter::PaintVoiceNotes(QPainter& p, const RollGeometry& g, std::size_t voice, std::int64_t current,
                                  const QColor& lit) const {
    Score* score = voices_[voice].score;
    const Timeline* timeline = voices_[voice].timeline;
    if (!timeline || !score || timeline->Last() < timeline->First()) return;
    const QRectF area(g.keyboardWidth, 0, g.NotesWidth(), g.NotesHeight());
    const double row = g.RowHeight();
    const std::int64_t leftMs = g.leftMs, rightMs = g.leftMs + g.VisibleMs() + 1;
    const std::int64_t positions = timeline->Last() - std::max<std::int64_t>(timeline->First(), 1) + 1;
    // An estimate that takes the positions as evenly spread: 100000 of them over 1000000 ms with
    // 20000 ms in view makes about 2000, which is over the limit of 1500 for a width of 1000
    // pixels.
    const double positionsInView =
        timeline->TotalMs() > 0 ? static_cast<double>(positions) * static_cast<double>(rightMs - leftMs) / static_cast<double>(timeline->TotalMs())
                      : static_cast<double>(positions);
    if (positionsInView > kDetailedPositionsPerPixel * area.width()) {
        // Dense: one bar per pixel column over the notes its blocks sound.
        const std::size_t count = timeline->BlockCount();
        // A binary search, relying on blocks sorted by start, finds the last one starting at or
        // before the left edge, as it may still sound there. If there is none, drawing starts at
        // block 0.
        std::size_t k = 0;
        {
            std::size_t lo = 0, hi = count;
            while (lo < hi) {
                const std::size_t mid = (lo + hi) / 2;
                if (timeline->BlockAt(mid).startMs <= leftMs) lo = mid + 1; else hi = mid;
            }
            k = lo > 0 ? lo - 1 : 0;
        }
        int column = -1, low = -1, high = -1, instrument = -1;
        // Draws the column gathered so far, from its lowest to its highest note, and nothing if
        // its blocks were all silent.
        auto flush = [&] {
            if (column < 0 || low < 0) return;
            p.fillRect(QRectF(column, (g.highNote - high) * row, 1, (high - low + 1) * row), ColorOf(voice, instrument));
        };
        for (; k < count; ++k) {
            const Timeline::Block b = timeline->BlockAt(k);
            if (b.startMs > rightMs) break;
            const int x = static_cast<int>(std::floor(g.XAtMs(b.startMs)));
            if (x != column) {
                flush();
                column = x;
                low = high = instrument = -1;
            }
            if (b.lowNote < 0) continue;
            // The first sounding block sets the column's instrument, and so its colour; later ones
            // only widen the range.
            if (low < 0) {
                low = b.lowNote;
                high = b.highNote;
                instrument = b.instrument;
            } else {
                low = std::min<int>(low, b.lowNote);
                high = std::max<int>(high, b.highNote);
            }
        }
        // The loop flushes only when the column changes, so the last one is still waiting here.
        flush();
    } else {
        // Detailed: every position in view, resolved now.
        std::int64_t position = timeline->PositionAt(std::max<std::int64_t>(leftMs, 0));
        // The running time is kept in microseconds and turned into ms only for drawing, so
        // rounding doesn't add up over the positions.
        std::int64_t startUs = timeline->StartUs(position);
        std::int64_t start = UsToMs(startUs);
        for (; position <= timeline->Last() && start <= rightMs; ++position) {
            const NoteEvent e = score->Resolve(position);
            // The difference of two converted times, not the converted length, so a bar ends on
            // the very ms at which the next position starts.
            const std::int64_t time = UsToMs(startUs + e.TimeUs()) - start;
            if (e.HasNote() && e.note >= g.lowNote && e.note <= g.highNote) {
                const RollRect r = g.NoteRect(start, time, e.note);
                // Bars wider than 3 pixels give one up as a gap before the next note, so 10
                // becomes 9; narrower ones keep their width, and none falls below 1.
                const QRectF bar(r.x, r.y + 1, std::max(1.0, r.w - (r.w > 3 ? 1 : 0)), std::max(1.0, r.h - 2));
                p.fillRect(bar, position == current ? lit : ColorOf(voice, e.instrument));
                if (position == current) {
                    p.setPen(QPen(Qt::black, 1));
                    p.drawRect(bar);
                }
            }
            // Outside the test above, because silent positions and notes off the rows take time
            // too.
            startUs += e.TimeUs();
            start = UsToMs(startUs);
        }
    }
}

// Fits the whole run into `w` by `h`, always from the blocks, with rows of its own taken from the
// voices' notes instead of a RollGeometry.
void RollPainter::PaintOverview(QPainter& p, int w, int h) const {
    const std::vector<RollVoice>& voices = voices_;
    int low = -1, high = -1;
    for (const RollVoice& v : voices) {
        if (!v.timeline || v.timeline->LowNote() < 0) continue;
        low = low < 0 ? v.timeline->LowNote() : std::min(low, v.timeline->LowNote());
        high = std::max(high, v.timeline->HighNote());
    }
    // Also keeps the division by the total below from meeting 0.
    if (TotalMs() <= 0 || low < 0) return;
    const double total = static_cast<double>(TotalMs());
    const double span = std::max(1, high - low + 1);
    for (std::size_t v = 0; v < voices.size(); ++v) {
        const Timeline* timeline = voices[v].timeline;
        if (!timeline) continue;
        const std::int64_t delay = voices[v].delayMs;
        for (std::size_t k = 0; k < timeline->BlockCount(); ++k) {
            const Timeline::Block b = timeline->BlockAt(k);
            if (b.lowNote < 0) continue;
            // A block lasts until the next one starts, and the last until its voice's timeline
            // ends.
            const std::int64_t end = k + 1 < timeline->BlockCount() ? timeline->BlockAt(k + 1).startMs : timeline->TotalMs();
            const double x = static_cast<double>(delay + b.startMs) / total * w;
            const double x2 = static_cast<double>(delay + end) / total * w;
            // One pixel stays free above and below. For notes 60 to 71 and a height of 26, each
            // note gets 24 / 12 = 2 pixels: 71 lies at 0 to 2, 60 at 22 to 24.
            const double top = (high - b.highNote) / span * (h - 2);
            const double bottom = (high - b.lowNote + 1) / span * (h - 2);
            QColor color = ColorOf(v, b.instrument);
            // Scaled instead of set, so muted voices stay fainter than the rest: 255 becomes 120
            // and 60 becomes 28.
            color.setAlpha(color.alpha() * 120 / 255);  // light, so the marked window stands out
            p.fillRect(QRectF(x, 1 + top, std::max(1.0, x2 - x), std::max(1.0, bottom - top)), color);
        }
    }
}

}  // namespace sonorix
