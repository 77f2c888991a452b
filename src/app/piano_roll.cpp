// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/piano_roll.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include "mapping/instrument_names.h"
#include "mapping/note_names.h"
#include "mapping/scales.h"
#include "numbers/numbers_file.h"
#include "score/sources.h"
#include "score/navigation.h"

namespace sonorix {

namespace {

// Shows the voices of a setup as a scrolling piano roll with a keyboard and an overview strip, and
// turns clicks and keys into signals for its owner. Scores and timelines are built either at once
// by setSource or on a worker thread by setSourceAsync. A worker leaves its result in the shared
// Job and posts an event; adoptResult then takes it over on the roll's own thread. A newer request
// drops the one before, and the old view stays on screen until the new one is adopted. New voices
// pass through viewChanged, which refits rows, scroll limits, overview and accessible description.
constexpr double kMinMsPerPixel = 0.05;
QString QStr(const std::string& s) { return QString::fromStdString(s); }

// Posted by a worker once its result is stored.
QEvent::Type BuiltEvent() {
    // registerEventType hands out a new number at every call; the static keeps the first, so
    // poster and receiver compare the same type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// What the roll and one worker both reach; never the roll itself.
struct BuildFlags {
    std::atomic<bool> dropped{false};   // a newer request, clearSource or the roll's end
    std::atomic<bool> finished{false};  // the worker has nothing left to do
};

}  // namespace

namespace {

bool OnDrumChannel(const VoiceSetup& voice) { return voice.channel == kDrumChannel; }

}  // namespace

// A worker's result; no voice when the build failed.
struct TPianoRoll::Built {
    std::vector<VoiceView> voices;
    MusicalTime time;
};

namespace {

// Every voice's score and timeline under `setup`; false when `dropped`
// said so first.
template <class Built, class VoiceView, class VoiceLook>
bool BuildVoices(std::string_view text, const Setup& setup, Built& built, const std::function<bool()>& dropped) {
    // Collected aside and moved into `built` only at the end, so a dropped build leaves it without
    // half of the voices.
    std::vector<VoiceView> views;
    for (std::size_t i = 0; i < setup.voices.size(); ++i) {
        const VoiceSetup& voice = setup.voices[i];
        VoiceView view;
        // Drawn as it sounds: its own source, and rows that rest.
        VoiceText own = ResolveSource(SharedData{text, setup.sharedRows, nullptr, setup.numbersFile, setup.sourceFolder},
                                      setup, i);
        // `own` ends with this pass but the score does not, so the owned text is kept beside the
        // score.
        view.source = own.owned;
        // On the heap the score keeps its address while the view moves between vectors; painter()
        // hands out raw pointers to it.
        view.score = std::make_unique<Score>(own.text, voice, VoiceTimeOf(setup.time, voice), own.rows);
        std::optional<Timeline> timeline = Timeline::Build(*view.score, dropped);
        if (!timeline) return false;
        view.timeline = std::make_unique<Timeline>(std::move(*timeline));
        view.look = VoiceLook{HeardDelayMs(setup.time, voice), VoiceSounds(setup, i), OnDrumChannel(voice)};
        views.push_back(std::move(view));
    }
    built.voices = std::move(views);
    built.time = setup.time;
    return true;
}

}  // namespace

// One setSourceAsync request, shared by the roll and its worker.
struct TPianoRoll::Job {
    std::shared_ptr<const std::string> text;
    Setup setup;
    std::shared_ptr<BuildFlags> flags = std::make_shared<BuildFlags>();
    // The result passes through this mutex, and the event that wakes the
    // roll is made on the roll's thread: nothing the worker wrote crosses
    // Qt's queue, whose locking thread checkers cannot see.
    std::mutex mutex;
    std::optional<Built> result;
    // Owned here until the worker releases it to postEvent, after which Qt deletes it. If the
    // request is dropped before that, it goes with the job.
    std::unique_ptr<QEvent> wake{new QEvent(BuiltEvent())};
};

// Keeps no part of the job, so its text goes as soon as the worker is done.
struct TPianoRoll::Worker {
    std::shared_ptr<BuildFlags> flags;
    std::thread thread;
};

TPianoRoll::TPianoRoll(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Moves arrive with no button held too; such a move clears draggingOverview_ in
    // mouseMoveEvent.
    setMouseTracking(true);
    setMinimumHeight(120);
    setAccessibleName(QCoreApplication::translate("Sonorix", "Piano roll"));
    // Shift+F1 and a screen reader's help tell the keys.
    setWhatsThis(QCoreApplication::translate(
        "Sonorix", "Left and Right step one position and sound it, Home and End go to the ends of the "
                   "range, Space pauses the run or goes on with it. R jumps to the next longest run, T to "
                   "where the three symbols from the position come again, N to the lowest and M to the "
                   "highest number of the range."));
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TPianoRoll::~TPianoRoll() {
    // Dropped builds stop within a few thousand positions, so joining waits
    // for little; a wake-up already posted dies with the roll's events.
    for (Worker& w : workers_) w.flags->dropped.store(true);
    for (Worker& w : workers_) w.thread.join();
}

// Marks the build as unwanted and gives up the roll's share of it. The worker keeps its own share
// until it stops, and a result already stored there is never adopted.
void TPianoRoll::dropPending() {
    if (pending_) pending_->flags->dropped.store(true);
    pending_.reset();
}

void TPianoRoll::reapWorkers() {
    // Only finished workers, so the window never waits on a build.
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->flags->finished.load()) {
            // A thread object must be joined before it is destroyed, or the program terminates.
            // With `finished` set, the join waits only for the thread's exit.
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Dropped builds count as well until their worker has really ended.
int TPianoRoll::buildsRunning() const {
    return static_cast<int>(std::count_if(workers_.begin(), workers_.end(),
                                          [](const Worker& w) { return !w.flags->finished.load(); }));
}

void TPianoRoll::clearSource() {
    // Done first, so that a build still under way cannot fill the view again afterwards.
    dropPending();
    voices_.clear();
    text_.reset();
    overview_ = QPixmap();
    update();
}

void TPianoRoll::setSourceAsync(std::shared_ptr<const std::string> text, const Setup& setup) {
    dropPending();
    reapWorkers();
    auto job = std::make_shared<Job>();
    // The worker dereferences the text unchecked, so a null one becomes an empty string.
    job->text = text ? std::move(text) : std::make_shared<const std::string>();
    job->setup = setup;
    workers_.reserve(workers_.size() + 1);  // so that a started thread is always kept
    // The captured share is moved on into buildOnWorker. Left in the closure, it would keep the
    // text alive after the worker has reported itself finished.
    std::thread thread([this, job]() mutable { buildOnWorker(std::move(job)); });
    workers_.push_back({job->flags, std::move(thread)});
    // Set after the start, yet in time: the worker's event waits in the queue of the roll's
    // thread, which handles it only after this call has returned. If starting the thread throws,
    // nothing is left pending.
    pending_ = std::move(job);
}

// Runs on the worker thread and ends in one of three ways: a full result, an empty one after an
// exception, or none and no event when the request was dropped.
void TPianoRoll::buildOnWorker(std::shared_ptr<Job> job) {
    // A share of its own, as the job is let go before the last flag is set.
    const std::shared_ptr<BuildFlags> flags = job->flags;
    std::optional<Built> built(std::in_place);
    try {
        // A dropped request stops within a few thousand positions.
        if (!BuildVoices<Built, VoiceView, VoiceLook>(*job->text, job->setup, *built,
                                                      [&flags] { return flags->dropped.load(); }))
            built.reset();
    } catch (const std::exception&) {
        built.emplace();  // out of memory: an empty view rather than none ever
    }
    if (built && !flags->dropped.load()) {
        {
            const std::lock_guard lock(job->mutex);
            job->result = std::move(built);
        }
        // The roll joins this thread before it dies, so `this` is alive here.
        QCoreApplication::postEvent(this, job->wake.release());
    }
    // The order matters: result and job are released first and `finished` is set last, so once a
    // build no longer counts as running, its worker holds no text or score.
    built.reset();
    job.reset();
    flags->finished.store(true);
}

// Reached by each build's wake-up, though not always by the one belonging to pending_. If request
// A posted and B then replaced it, A's event finds B: with B's result stored it is adopted now and
// B's own event finds nothing pending; without it B stays pending.
void TPianoRoll::adoptResult() {
    reapWorkers();
    if (!pending_) return;
    std::optional<Built> built;
    {
        const std::lock_guard lock(pending_->mutex);
        built = std::move(pending_->result);
    }
    if (!built) return;  // the wake-up of a dropped request
    const std::shared_ptr<Job> job = std::move(pending_);
    voices_.clear();
    if (!built->voices.empty()) {
        // The text is held for as long as the voices built from it are shown.
        text_ = job->text;
        voices_ = std::move(built->voices);
        time_ = built->time;
    } else {
        // A failed build, or a setup without voices, shows an empty roll; time_ keeps its former
        // value.
        text_.reset();
    }
    viewChanged();
    // Sent last, when the view is complete, and also after a build that failed.
    emit sourceReady();
}

// Builds on the calling thread and returns with the new view in place, without sourceReady. The
// roll keeps no share of `text` here, as it is only a view.
void TPianoRoll::setSource(std::string_view text, const Setup& setup) {
    dropPending();
    voices_.clear();
    text_.reset();
    Built built;
    BuildVoices<Built, VoiceView, VoiceLook>(text, setup, built, {});
    voices_ = std::move(built.voices);
    time_ = built.time;
    viewChanged();
}

// Made afresh for each use. It holds raw pointers into voices_, so it must not be kept across a
// change of source.
RollPainter TPianoRoll::painter() const {
    std::vector<RollVoice> voices;
    // The size before the push is the number of the voice being added: 0 for the first, 1 for the
    // second.
    for (const VoiceView& v : voices_)
        voices.push_back(RollVoice{v.score.get(), v.timeline.get(), v.look.delayMs, v.look.heard, voices.size()});
    RollPainter painter(std::move(voices));
    painter.SetBeats(BeatMs(time_), time_.meter.value_or(Meter{}).beats);
    return painter;
}

// A voice number out of range falls back to the first voice; null means there are no voices at
// all.
Score* TPianoRoll::scoreOf(std::size_t voice) const {
    if (voices_.empty()) return nullptr;
    return voices_[voice < voices_.size() ? voice : 0].score.get();
}

void TPianoRoll::viewChanged() {
    // With nothing to show, the description is still updated, or a screen reader would go on
    // reading the old note.
    if (!timeline()) {
        overview_ = QPixmap();
        updateDescription();
        update();
        return;
    }
    painter().FitRows(geometry_);
    clampScroll();
    updateOverview();
    updateDescription();
    update();
}

NoteEvent TPianoRoll::eventAt(std::int64_t position) const {
    Score* score = scoreOf(0);
    return score ? score->Resolve(position) : NoteEvent{};
}

void TPianoRoll::setCurrentPosition(std::int64_t position, bool follow) {
    current_ = position;
    if (follow && timeline()) {
        const std::int64_t start = startMs(position);
        // The view rests until the note starts left of it or past two thirds of it, then jumps to
        // put the note at one third. With 9000 ms visible from 0, a start at 6000 moves nothing,
        // while 6001 sets leftMs to 3001.
        const std::int64_t visible = geometry_.VisibleMs();
        // Keep the sounding note in the first third, moving as it moves.
        if (start < geometry_.leftMs || start > geometry_.leftMs + visible * 2 / 3) {
            geometry_.leftMs = start - visible / 3;
            clampScroll();
        }
    }
    updateDescription();
    update();
}

void TPianoRoll::setVisibleMs(std::int64_t ms) {
    // At least one pixel, so that a roll not laid out yet does not divide by zero. 10000 ms over
    // 800 pixels gives 12.5 ms per pixel.
    const double width = std::max(1.0, geometry_.NotesWidth());
    geometry_.msPerPixel = std::max(kMinMsPerPixel, static_cast<double>(std::max<std::int64_t>(ms, 1)) / width);
    clampScroll();
    update();
}

void TPianoRoll::scrollToMs(std::int64_t leftMs) {
    geometry_.leftMs = leftMs;
    clampScroll();
    update();
}

void TPianoRoll::clampScroll() {
    const std::int64_t total = totalMs();
    const double width = std::max(1.0, geometry_.NotesWidth());
    // Zoomed out no further than the whole range in view.
    geometry_.msPerPixel = std::clamp(geometry_.msPerPixel, kMinMsPerPixel,
                                      std::max(kMinMsPerPixel, static_cast<double>(total) / width * 1.02));
    // Once the whole range fits in view the upper limit is 0, which pins the view to the start.
    geometry_.leftMs = std::clamp<std::int64_t>(geometry_.leftMs, 0,
                                                std::max<std::int64_t>(0, total - geometry_.VisibleMs()));
}

std::optional<std::int64_t> TPianoRoll::positionAt(const QPoint& point) const {
    const Timeline* first = timeline();
    if (!first || point.x() < geometry_.keyboardWidth || point.y() >= geometry_.NotesHeight()) return std::nullopt;
    if (first->Last() < first->First()) return std::nullopt;
    // The first voice may sound late, so its delay is taken off: with a delay of 500, a point at
    // 1200 ms is 700 ms into its timeline. Points before its start or from its total time on have
    // no position.
    const std::int64_t ms = geometry_.MsAtX(point.x()) - firstDelayMs();
    if (ms < 0 || ms >= first->TotalMs()) return std::nullopt;
    return first->PositionAt(ms);
}

// Gives voice and position. With fewer than two voices the height of the point does not matter;
// with more, a voice is hit only where its note lies on the row under the point.
std::optional<std::pair<std::size_t, std::int64_t>> TPianoRoll::noteAt(const QPoint& point) const {
    const auto first = positionAt(point);
    if (voices_.size() < 2 || point.x() < geometry_.keyboardWidth || point.y() >= geometry_.NotesHeight()) {
        if (first) return std::make_pair(std::size_t{0}, *first);
        return std::nullopt;
    }
    // Rows count down from the highest note: with highNote 84 and rows 10 pixels high, y = 25 lies
    // in row 2, which is note 82.
    const int row = geometry_.highNote - static_cast<int>(std::floor(point.y() / geometry_.RowHeight()));
    // The voice drawn last is on top.
    for (std::size_t v = voices_.size(); v-- > 0;) {
        Score* score = voices_[v].score.get();
        const Timeline* timeline = voices_[v].timeline.get();
        const std::int64_t delay = voices_[v].look.delayMs;
        if (!score || !timeline || timeline->Last() < timeline->First()) continue;
        const std::int64_t ms = geometry_.MsAtX(point.x()) - delay;
        if (ms < 0 || ms >= timeline->TotalMs()) continue;
        const std::int64_t position = timeline->PositionAt(ms);
        if (score->Resolve(position).note == row) return std::make_pair(v, position);
    }
    // Beside every note, the first voice's position at that time still answers, if it has one.
    if (first) return std::make_pair(std::size_t{0}, *first);
    return std::nullopt;
}

void TPianoRoll::updateDescription() {
    // Positions count from 1; below that nothing is current and the description is emptied.
    if (!scoreOf(0) || current_ < 1) {
        setAccessibleDescription(QString());
        return;
    }
    std::string described = DescribeEvent(eventAt(current_));
    if (const std::string label = labelText_ ? labelText_(current_) : std::string(); !label.empty())
        described += ", " + label;
    // A screen reader hears the row's number as the hover shows it.
    if (const std::string value = valueText_ ? valueText_(current_) : std::string(); !value.empty())
        described += QCoreApplication::translate("Sonorix", ", number %1").arg(QStr(value)).toStdString();
    const QString text = QStr(described);
    // Many refreshes leave the text as it was; returning here keeps a screen reader from being
    // notified again.
    if (text == accessibleDescription()) return;
    setAccessibleDescription(text);
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void TPianoRoll::resizeEvent(QResizeEvent*) {
    geometry_.width = width();
    geometry_.height = height();
    clampScroll();
    updateOverview();
}

void TPianoRoll::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    paintNotes(p);
    // Painted after the notes, so it covers those that reach in from the left edge.
    paintKeyboard(p);
    paintOverview(p);
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 1));
        // A one-pixel outline is drawn a pixel beyond the rectangle's size, so right and bottom
        // are pulled in to stay visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TPianoRoll::paintKeyboard(QPainter& p) const { painter().PaintKeyboard(p, geometry_, font()); }

void TPianoRoll::paintNotes(QPainter& p) const {
    std::optional<std::int64_t> head;
    // The playhead is given only while the current position lies in the first voice's range;
    // otherwise `head` stays empty.
    if (const Timeline* first = timeline(); first && current_ >= first->First() && current_ <= first->Last())
        head = startMs(current_);
    painter().PaintNotes(p, geometry_, current_, palette().highlight().color(), head);
}

// Draws the whole range into a pixmap once per source or size, so that repaints during a run only
// copy it.
void TPianoRoll::updateOverview() {
    const RollGeometry& g = geometry_;
    const int w = static_cast<int>(g.NotesWidth()), h = g.overviewHeight;
    if (w <= 0 || h <= 0) {
        overview_ = QPixmap();
        return;
    }
    QPixmap pixmap(w, h);
    pixmap.fill(QColor(235, 235, 235));
    {
        // The painter has to end before the pixmap is shared with overview_, hence the block.
        QPainter p(&pixmap);
        painter().PaintOverview(p, w, h);
    }
    overview_ = pixmap;
}

void TPianoRoll::paintOverview(QPainter& p) {
    const RollGeometry& g = geometry_;
    const double top = g.NotesHeight();
    p.fillRect(QRectF(0, top, width(), g.overviewHeight), palette().window());
    if (!overview_.isNull()) p.drawPixmap(QPointF(g.keyboardWidth, top), overview_);
    if (timeline() && totalMs() > 0) {
        const RollRect w = g.OverviewWindow(totalMs());
        p.setPen(QPen(palette().highlight().color(), 2));
        // Inset by one pixel above and below, as half of the two-pixel pen falls outside the
        // rectangle.
        p.drawRect(QRectF(w.x, w.y + 1, w.w, w.h - 2));
    }
    p.setPen(QColor(150, 150, 150));
    p.drawLine(QPointF(0, top), QPointF(width(), top));
}

void TPianoRoll::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for one notch of a common wheel; finer devices give fractions of a step.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) return;
    if (event->modifiers() & Qt::ShiftModifier) {
        // One notch moves an eighth of the view: 1000 ms when 8000 are visible, towards the start
        // when turned up.
        scrollToMs(geometry_.leftMs - static_cast<std::int64_t>(steps * static_cast<double>(geometry_.VisibleMs()) / 8.0));
    } else {
        // Zoom around the time under the mouse.
        const double x = event->position().x();
        const std::int64_t anchor = geometry_.MsAtX(x);
        // One notch up takes 10 ms per pixel to 8, one down to 12.5.
        geometry_.msPerPixel *= std::pow(0.8, steps);
        // Limits the zoom before the left edge is worked out from it; the second call then limits
        // that edge. With the mouse 400 pixels into the notes, a view from 0 at 10 ms per pixel
        // has its anchor at 4000; at 8 the left edge becomes 4000 - 3200 = 800.
        clampScroll();
        geometry_.leftMs = anchor - static_cast<std::int64_t>((x - geometry_.keyboardWidth) * geometry_.msPerPixel);
        clampScroll();
        update();
    }
    event->accept();
}

void TPianoRoll::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QPointF at = event->position();
    if (at.y() >= geometry_.NotesHeight()) {
        draggingOverview_ = true;
        // Centres the view on the time clicked in the strip; dragging goes on doing so.
        scrollToMs(geometry_.MsAtOverviewX(at.x(), totalMs()) - geometry_.VisibleMs() / 2);
        return;
    }
    if (const auto position = positionAt(at.toPoint())) emit positionClicked(*position);
}

void TPianoRoll::mouseMoveEvent(QMouseEvent* event) {
    if (draggingOverview_ && (event->buttons() & Qt::LeftButton)) {
        scrollToMs(geometry_.MsAtOverviewX(event->position().x(), totalMs()) - geometry_.VisibleMs() / 2);
    } else {
        // A move without the left button held ends the drag.
        draggingOverview_ = false;
    }
}

void TPianoRoll::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: emit stepRequested(-1); break;
        case Qt::Key_Right: emit stepRequested(1); break;
        case Qt::Key_Home: emit homeRequested(); break;
        case Qt::Key_End: emit endRequested(); break;
        case Qt::Key_Space: emit pauseToggled(); break;
        case Qt::Key_R: emit runJumpRequested(); break;
        case Qt::Key_T: emit tripleJumpRequested(); break;
        case Qt::Key_N: emit lowestJumpRequested(); break;
        case Qt::Key_M: emit highestJumpRequested(); break;
        // Returns without accepting, so keys the roll does not use are left to the base class,
        // which lets them go on to the parent.
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

QString TPianoRoll::toolTipText(std::int64_t position, std::size_t voice) const {
    // Same fallback as scoreOf, so that the drum flag and the voice number shown belong to the
    // score used.
    if (voice >= voices_.size()) voice = 0;
    Score* score = scoreOf(voice);
    const bool drums = !voices_.empty() && voices_[voice].look.drums;
    const NoteEvent e = score ? score->Resolve(position) : NoteEvent{};
    const std::string symbol = WithValue(SymbolCell(e.symbol), valueText_ ? valueText_(position) : std::string());
    QString text = voices_.size() < 2 ? QString() : QCoreApplication::translate("Sonorix", "Voice %1\n").arg(voice + 1);
    text += QCoreApplication::translate("Sonorix", "Position %1\nSymbol %2").arg(position).arg(QStr(symbol));
    if (e.HasNote()) {
        text += QStringLiteral("\n") + QCoreApplication::translate("Sonorix", "Note %1").arg(QStr(NoteWithNumber(e.noteText, e.note)));
        // On the percussion channel a note is a drum, whatever its instrument.
        if (const std::string_view drum = drums ? GmDrumName(e.note) : std::string_view(); !drum.empty())
            text += QStringLiteral("\n") + QCoreApplication::translate("Sonorix", "Drum %1").arg(QString::fromLatin1(drum.data(), qsizetype(drum.size())));
        text += QStringLiteral("\n") + QCoreApplication::translate("Sonorix", "Instrument %1\nDuration %2 ms\nVolume %3")
                    .arg(QStr(std::string(InstrumentCaption(e.instrument))))
                    .arg(e.duration)
                    .arg(e.volume);
    } else {
        text += QStringLiteral("\n") + QCoreApplication::translate("Sonorix", "No note");
    }
    if (const std::string label = labelText_ ? labelText_(position) : std::string(); !label.empty())
        text += QStringLiteral("\n") + QCoreApplication::translate("Sonorix", "Row %1").arg(QStr(label));
    return text;
}

bool TPianoRoll::event(QEvent* event) {
    if (event->type() == BuiltEvent()) {
        adoptResult();
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const auto note = noteAt(help->pos());
        if (!note) {
            // Hides a tip left from the last note when the mouse has moved to where there is none.
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        // noteAt gives the voice first and the position second; toolTipText takes them the other
        // way round.
        QToolTip::showText(help->globalPos(), toolTipText(note->second, note->first), this);
        return true;
    }
    return QWidget::event(event);
}

}  // namespace sonorix
