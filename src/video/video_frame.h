// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A video's frame: the piano roll moving under a still play head in the
// middle, the sounding note lit; above it a caption with the data file's
// name, the settings' name and the current position with its symbol; below
// it the text's symbols passing the play head. Painted with the window's
// roll painter on a QImage, so it needs no display (a QGuiApplication must
// exist for the fonts; the offscreen platform will do).
#include <QFont>
#include <QImage>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "roll/roll_painter.h"
#include "score/roll_geometry.h"

namespace sonorix {

struct VideoCaption {
    std::string dataName;      // "pi.dat"
    std::string settingsName;  // "blues.314", empty for the start-up setup
};

// What a header says besides the file names.
struct VideoHeader {
    std::string title;  // shown in place of the names when given
    // What a row of a series says in place of its position and symbol
    // ("2024-03-05 · temp 23.4 · rain 5"); empty, or not given, for
    // text data.
    std::function<std::string(std::int64_t position)> rowText;
};

class VideoFramePainter {
public:
    // The roll shows this much of the timeline across.
    static constexpr std::int64_t kVisibleMs = 8000;

    // `score` and `timeline` must outlive the painter.
    // `voices`, when there are several, are drawn together as the window's
    // roll draws them; `score` and `timeline` (voice 1's, or the only
    // voice's) give the caption, the symbols and the lit note.
    VideoFramePainter(Score& score, const Timeline& timeline, int width, int height, VideoCaption caption,
                      std::vector<RollVoice> voices = {}, VideoHeader header = {});

    // The frame at `ms` on the timeline, into `image` (Format_RGB32 of the
    // painter's size).
    void Paint(QImage& image, std::int64_t ms);

    // Where the roll sits in the frame, for tests that look for a note.
    const RollGeometry& Roll() const { return roll_; }
    int RollTop() const { return rollTop_; }

private:
    std::string CaptionLine(std::int64_t position, const NoteEvent& event) const;
    void PaintCaption(QPainter& p, const std::string& where) const;
    void PaintSymbols(QPainter& p, std::int64_t current) const;

    Score& score_;
    const Timeline& timeline_;
    RollPainter painter_;
    int width_, height_;
    VideoCaption caption_;
    VideoHeader header_;
    int rollTop_ = 0;
    int symbolsTop_ = 0;
    RollGeometry roll_;
    QFont captionFont_, positionFont_, symbolFont_, keyFont_;
    QImage keyboard_;  // drawn once: it never moves
    QImage captionImage_;      // the caption band as last painted
    std::string captionLine_;  // its second line
};

}  // namespace sonorix
