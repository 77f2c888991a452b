// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/video_frame.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace sonorix {

namespace {

// Paints one video frame for a moment on the timeline. The constructor fixes the layout, sizes the
// fonts and draws the keyboard once; Paint then finds the position sounding at that moment and
// fills three bands from top to bottom: caption, roll, symbols. The bands share roll_, whose
// leftMs is set anew per frame before the notes and the symbols are placed by it. The caption band
// is kept as an image between frames, so Paint changes the painter's own state as well as the
// image.
const QColor kBackground(250, 250, 250);
const QColor kBand(34, 38, 46);
const QColor kLit(255, 200, 0);
const QColor kHead(200, 30, 30);

// Sizes derived from a small frame are raised to 8 pixels: a side of 120 gives 120 / 24 = 5, which
// becomes 8. The style hint steers Qt to another sans serif where the named family is not
// installed.
QFont PixelFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(8, pixels));
    font.setBold(bold);
    return font;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

VideoFramePainter::VideoFramePainter(Score& score, const Timeline& timeline, int width, int height,
                                     VideoCaption caption, std::vector<RollVoice> voices, VideoHeader header)
    : score_(score),
      timeline_(timeline),
      painter_(voices.size() > 1 ? RollPainter(std::move(voices)) : RollPainter(&score, &timeline)),
      width_(width),
      height_(height),
      caption_(std::move(caption)),
      header_(std::move(header)) {
    // A band of a sixth above for the caption, the roll, a band of an eighth
    // below for the symbols.
    rollTop_ = height / 6;
    // At 1280x720 the roll starts at 120 and the symbols at 630, leaving 510 rows for the roll.
    symbolsTop_ = height - height / 8;
    roll_.width = width;
    roll_.height = symbolsTop_ - rollTop_;
    roll_.overviewHeight = 0;
    roll_.keyboardWidth = std::max(32, width / 24);
    roll_.msPerPixel = static_cast<double>(kVisibleMs) / std::max(1.0, roll_.NotesWidth());
    painter_.FitRows(roll_);
    // A portrait frame is narrow: the header's lines size by the smaller side.
    const int side = std::min(height, width * 16 / 9);
    captionFont_ = PixelFont(side / 24);
    positionFont_ = PixelFont(side / 20, true);
    symbolFont_ = PixelFont(height / 20);
    // RowHeight() is read after FitRows has fitted the rows, so this font must be set last.
    keyFont_ = PixelFont(std::max(8, static_cast<int>(roll_.RowHeight() * 0.9)));

    // A new QImage holds undefined pixels, hence the fill before the keys are painted.
    keyboard_ = QImage(roll_.keyboardWidth, roll_.height, QImage::Format_RGB32);
    keyboard_.fill(kBackground);
    QPainter p(&keyboard_);
    p.setRenderHint(QPainter::TextAntialiasing);
    painter_.PaintKeyboard(p, roll_, keyFont_);
}

void VideoFramePainter::Paint(QImage& image, std::int64_t ms) {
    const bool ended = ms >= timeline_.TotalMs();
    // Clamped to the last millisecond, so the caption keeps the final position through the tail:
    // with a total of 5000, a frame at 6000 asks for 4999. An empty timeline asks for 0.
    const std::int64_t position = timeline_.PositionAt(std::min(ms, std::max<std::int64_t>(timeline_.TotalMs() - 1, 0)));
    const NoteEvent event = score_.Resolve(position);
    // Past the end (the sound's tail) nothing is lit.
    const std::int64_t lit = ended || !event.HasNote() ? -1 : position;

    QPainter p(&image);
    p.fillRect(QRect(0, rollTop_, width_, symbolsTop_ - rollTop_), kBackground);
    // The caption changes with the position, a few times a second: painted
    // once for each, then copied.
    std::string where = CaptionLine(position, event);
    // The null check forces the first painting, since captionLine_ starts out empty and could
    // equal the new line.
    if (captionImage_.isNull() || where != captionLine_) {
        captionImage_ = QImage(width_, rollTop_, QImage::Format_RGB32);
        QPainter band(&captionImage_);
        PaintCaption(band, where);
        captionLine_ = std::move(where);
    }
    p.drawImage(0, 0, captionImage_);

    p.save();
    p.translate(0, rollTop_);
    // Puts ms in the middle: with 8000 ms across, a frame at 10000 starts at 6000, and one at 0
    // starts at -4000.
    roll_.leftMs = ms - static_cast<std::int64_t>(roll_.NotesWidth() / 2 * roll_.msPerPixel);
    painter_.PaintNotes(p, roll_, lit, kLit, ms);
    // Drawn after the notes, so it covers any that run into the keyboard's strip.
    p.drawImage(0, 0, keyboard_);
    p.restore();

    // Follows restore() because the symbols are placed in whole-frame coordinates.
    PaintSymbols(p, ended ? -1 : position);
}

std::string VideoFramePainter::CaptionLine(std::int64_t position, const NoteEvent& event) const {
    std::string where = header_.rowText ? header_.rowText(position) : std::string();
    if (where.empty()) {
        where = "Position " + std::to_string(position);
        if (!event.symbol.empty()) where += "  \u00b7  " + SymbolCell(event.symbol);
    }
    if (event.HasNote()) where += "  \u00b7  " + event.noteText;
    return where;
}

void VideoFramePainter::PaintCaption(QPainter& p, const std::string& where) const {
    p.fillRect(QRect(0, 0, width_, rollTop_), kBand);
    const int margin = width_ / 40;
    std::string names = caption_.dataName;
    if (!caption_.settingsName.empty()) names += " \u00b7 " + caption_.settingsName;
    if (!header_.title.empty()) names = header_.title;
    const int lineWidth = width_ - 2 * margin;
    // Every line fits the frame, however narrow: what does not fit ends in "...".
    p.setPen(QColor(200, 205, 215));
    p.setFont(captionFont_);
    // The upper line gets five eighths of the band, set at its bottom, and the lower line the
    // rest, set at its top, so the two meet: 75 and 45 pixels of 120.
    p.drawText(QRect(margin, 0, lineWidth, rollTop_ / 2 + rollTop_ / 8), Qt::AlignLeft | Qt::AlignBottom,
               QFontMetrics(captionFont_).elidedText(Q(names), Qt::ElideRight, lineWidth));
    p.setPen(Qt::white);
    p.setFont(positionFont_);
    p.drawText(QRect(margin, rollTop_ / 2 + rollTop_ / 8, lineWidth, rollTop_ / 2 - rollTop_ / 8),
               Qt::AlignLeft | Qt::AlignTop, QFontMetrics(positionFont_).elidedText(Q(where), Qt::ElideRight, lineWidth));
}

void VideoFramePainter::PaintSymbols(QPainter& p, std::int64_t current) const {
    const int band = height_ - symbolsTop_;
    p.fillRect(QRect(0, symbolsTop_, width_, band), kBand);
    // The band is already filled, so an empty timeline still covers the previous frame's symbols.
    if (timeline_.Last() < timeline_.First()) return;
    p.setFont(symbolFont_);
    const QFontMetricsF metrics(symbolFont_);
    const double gap = metrics.horizontalAdvance(QLatin1Char('0')) * 1.2;
    const std::int64_t leftMs = roll_.leftMs, rightMs = roll_.leftMs + roll_.VisibleMs();
    std::int64_t position = timeline_.PositionAt(std::max<std::int64_t>(leftMs, 0));
    // Looked up once, then advanced by note lengths in microseconds; adding up rounded
    // milliseconds would drift from the notes.
    std::int64_t startUs = timeline_.StartUs(position);
    std::int64_t start = UsToMs(startUs);
    double lastX = -1e9;
    // Each symbol under the start of its note; symbols of silent positions
    // take no time, so they queue up after the note before them.
    for (; position <= timeline_.Last() && start <= rightMs; ++position) {
        const NoteEvent e = score_.Resolve(position);
        // With a gap of 12 and the last symbol at 300, two silent positions land at 312 and 324,
        // and a note due at 310 moves to 336.
        const double x = std::max(roll_.XAtMs(start), lastX + gap);
        // x grows with every step, so nothing further on can fit either.
        if (x > width_) break;
        if (x >= roll_.keyboardWidth) {
            p.setPen(position == current ? kLit : (e.HasNote() ? QColor(230, 230, 235) : QColor(120, 125, 135)));
            p.drawText(QRectF(x, symbolsTop_, gap * 4, band), Qt::AlignLeft | Qt::AlignVCenter,
                       Q(SymbolCell(e.symbol)));
        }
        // Kept for symbols hidden behind the keyboard's strip too, so the queue's spacing carries
        // on into view.
        lastX = x;
        startUs += e.TimeUs();
        start = UsToMs(startUs);
    }
    p.setPen(QPen(kHead, 2));
    const double head = roll_.XAtMs(roll_.leftMs) + roll_.NotesWidth() / 2;
    p.drawLine(QPointF(head, symbolsTop_), QPointF(head, height_));
}

}  // namespace sonorix
