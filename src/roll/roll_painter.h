// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The piano roll's drawing over a QPainter: the window's roll paints
// itself with it and a video paints its frames with it, so the two always
// look alike. Knows geometry, a score and its timeline; nothing of widgets.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "score/note_event.h"
#include "score/roll_geometry.h"
#include "score/timeline.h"

namespace sonorix {

// The colour of a program's bars.
QColor InstrumentColor(std::int32_t instrument);

// The colour of voice `index`'s bars (0 is voice 1) where a roll shows
// several voices: kMaxVoices of them, apart in hue and in lightness.
QColor VoiceColor(std::size_t index);

// The roll writes its texts on grounds of its own, a white keyboard and a
// pale legend box, so they read the same under any palette.
struct RollTextColors {
    QColor keyText;       // the octaves' names on the keyboard
    QColor keyGround;
    QColor legendText;    // the voices' names
    QColor legendGround;  // translucent, over the roll's background
};
RollTextColors RollTexts();

// Sets the rows of `g` to show every note of `timeline`, a little room
// below and above, at least two octaves.
void FitRollRows(RollGeometry& g, const Timeline& timeline);

// One voice of a roll of several: its score and timeline, entering after
// its delay on the run's time.
struct RollVoice {
    Score* score = nullptr;
    const Timeline* timeline = nullptr;
    std::int64_t delayMs = 0;
    bool heard = true;  // drawn faint when not (muted, or another is soloed)
    std::size_t number = 0;  // the voice's index in the setup (0 is voice 1): its colour and name
    std::string name{};      // the legend's name for it ("rain \u00b7 Flute"); empty: "Voice N"
};

class RollPainter {
public:
    // Either may be null (no view): then only the rows are drawn. Both must
    // outlive the painter; `score` is resolved as positions are drawn.
    RollPainter(Score* score, const Timeline* timeline) : voices_{RollVoice{score, timeline}} {}
    // The voices drawn, in the setup's order, each on its own time after its
    // delay; `current` is the first one's. Several are coloured by voice,
    // with a legend; one is coloured by its instruments.
    explicit RollPainter(std::vector<RollVoice> voices) : voices_(std::move(voices)) {}

    // The run's time of every voice: the end of the one that ends last.
    std::int64_t TotalMs() const;
    // Rows for the notes of every voice.
    void FitRows(RollGeometry& g) const;

    // The keyboard strip at the left, note names in `font` (C4 is 72).
    void PaintKeyboard(QPainter& p, const RollGeometry& g, const QFont& font) const;
    // The rows and the notes in view; the note of `current` in `lit`
    // outlined, and the play head at `headMs` on the timeline when given.
    void PaintNotes(QPainter& p, const RollGeometry& g, std::int64_t current, const QColor& lit,
                    std::optional<std::int64_t> headMs) const;
    // Bar and beat lines on the run's time, every `beatMs` (0: none), a
    // bar every `beatsPerBar` beats, numbered from 1.
    void SetBeats(double beatMs, int beatsPerBar) {
        beatMs_ = beatMs;
        beatsPerBar_ = beatsPerBar > 0 ? beatsPerBar : 4;
    }

    // The whole range, `w` by `h`, with the painter's origin at its top left.
    void PaintOverview(QPainter& p, int w, int h) const;

private:
    bool Several() const { return voices_.size() > 1; }
    // The notes of one voice, `g` on that voice's own time.
    void PaintVoiceNotes(QPainter& p, const RollGeometry& g, std::size_t voice, std::int64_t current,
                         const QColor& lit) const;
    QColor ColorOf(std::size_t voice, std::int32_t instrument) const;
    void PaintLegend(QPainter& p, const QRectF& area) const;

    void PaintBeats(QPainter& p, const RollGeometry& g, const QRectF& area) const;

    std::vector<RollVoice> voices_;
    double beatMs_ = 0;
    int beatsPerBar_ = 4;
};

}  // namespace sonorix
