// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The piano roll: the notes of a whole range drawn on demand from the
// note-event core, with a keyboard strip, an overview strip of the whole
// range, zoom and scroll, a highlighted sounding note, and a position a
// screen reader can read.
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "roll/roll_painter.h"
#include "score/note_event.h"
#include "score/roll_geometry.h"
#include "score/timeline.h"

namespace sonorix {

class TPianoRoll : public QWidget {
    Q_OBJECT
public:
    explicit TPianoRoll(QWidget* parent = nullptr);
    ~TPianoRoll() override;

    // Draws `text` under `setup` from now on; the text must stay unchanged
    // until the next call (or clearSource). Keeps the view where it can.
    // Drops a pending setSourceAsync.
    void setSource(std::string_view text, const Setup& setup);
    // As setSource, but the timeline is built on a worker thread, so the
    // window stays responsive over a range of any length: the previous view
    // is drawn until the new one is swapped in and sourceReady() is emitted.
    // A later call, setSource or clearSource drops this request. The roll
    // keeps `text` alive while a build or a view uses it.
    void setSourceAsync(std::shared_ptr<const std::string> text, const Setup& setup);
    // Drops the view and any pending setSourceAsync.
    void clearSource();
    // A setSourceAsync is being built and has not been swapped in yet.
    bool sourcePending() const { return pending_ != nullptr; }
    // Worker threads not yet done, dropped ones included; once 0, every
    // result is posted, so a test can wait for them without an event loop.
    int buildsRunning() const;

    // The position shown as current (highlighted, described for assistive
    // technology); with `follow` the view scrolls to keep it in sight.
    void setCurrentPosition(std::int64_t position, bool follow);
    std::int64_t currentPosition() const { return current_; }
    // The event at a position of the range, resolved now.
    NoteEvent eventAt(std::int64_t position) const;

    // Voice 1's timeline, null without a view.
    const Timeline* timeline() const { return voices_.empty() ? nullptr : voices_.front().timeline.get(); }
    const RollGeometry& geometry() const { return geometry_; }
    // Zoom so that `ms` of the range fill the view.
    void setVisibleMs(std::int64_t ms);
    void scrollToMs(std::int64_t leftMs);
    // The position whose note is drawn at a widget point, or nothing.
    std::optional<std::int64_t> positionAt(const QPoint& point) const;
    // What the hover shows for a position of voice `voice` (0 is voice 1).
    QString toolTipText(std::int64_t position, std::size_t voice = 0) const;
    // The voice and position of the note drawn at a widget point: of the
    // voice drawn last where notes overlap, voice 1 where none is hit.
    std::optional<std::pair<std::size_t, std::int64_t>> noteAt(const QPoint& point) const;
    // The run's time: when the voice that ends last ends.
    std::int64_t runMs() const { return totalMs(); }
    // When voice 1's `position` starts on the run's time (after its delay
    // where there are several voices).
    std::int64_t startMs(std::int64_t position) const {
        return timeline() ? firstDelayMs() + timeline()->StartMs(position) : 0;
    }
    // The voices drawn: all of the setup's (1 without a view).
    std::size_t voiceCount() const { return std::max<std::size_t>(voices_.size(), 1); }
    // Where a position's symbol came from (a row's number), shown beside
    // the symbol; empty text for none.
    void setValueText(std::function<std::string(std::int64_t)> valueText) { valueText_ = std::move(valueText); }
    // Each row's label (a date), for the hover and a screen reader.
    void setLabelText(std::function<std::string(std::int64_t)> labelText) { labelText_ = std::move(labelText); }

signals:
    // The view of the latest setSourceAsync is in place (an empty one when
    // its build ran out of memory).
    void sourceReady();
    void positionClicked(std::int64_t position);
    // Left, Right, Home and End with the roll focused: -1, +1, and the ends.
    void stepRequested(int delta);
    void homeRequested();
    void endRequested();
    void pauseToggled();
    // R: to the next longest run; T: to the next place the triple at the
    // current position repeats.
    void runJumpRequested();
    void tripleJumpRequested();
    // N and M: to the lowest and to the highest number of the range.
    void lowestJumpRequested();
    void highestJumpRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Job;
    struct Built;
    struct Worker;
    // Runs on a worker thread: touches nothing of the roll but the event it
    // posts once the result is stored in the job.
    void buildOnWorker(std::shared_ptr<Job> job);
    void dropPending();
    void reapWorkers();
    void adoptResult();
    void viewChanged();
    void paintKeyboard(QPainter& p) const;
    void paintNotes(QPainter& p) const;
    void paintOverview(QPainter& p);
    void updateOverview();
    void updateDescription();
    void clampScroll();
    std::int64_t totalMs() const { return painter().TotalMs(); }
    RollPainter painter() const;
    // Where voice 1's notes start on the run's time.
    std::int64_t firstDelayMs() const { return voices_.empty() ? 0 : voices_.front().look.delayMs; }
    // Voice `voice`'s score; voice 1's for one the view lacks; null without a view.
    Score* scoreOf(std::size_t voice) const;

    // Declared so that each is destroyed before what it views.
    std::shared_ptr<const std::string> text_;  // null when the caller keeps the text
    // What a voice is drawn with beside its notes.
    struct VoiceLook {
        std::int64_t delayMs = 0;
        bool heard = true;
        bool drums = false;  // on channel 10: the hover names the drum
    };
    struct VoiceView {
        std::shared_ptr<const std::string> source;  // what a voice with a source of its own reads
        std::unique_ptr<Score> score;
        std::unique_ptr<Timeline> timeline;
        VoiceLook look;
    };
    std::vector<VoiceView> voices_;  // voice 1 first; empty without a view
    MusicalTime time_;  // of the view: its bars and beats when a tempo is set
    std::shared_ptr<Job> pending_;
    std::vector<Worker> workers_;
    RollGeometry geometry_;
    std::int64_t current_ = 0;
    QPixmap overview_;
    bool draggingOverview_ = false;
    std::function<std::string(std::int64_t)> valueText_;
    std::function<std::string(std::int64_t)> labelText_;
};

}  // namespace sonorix
