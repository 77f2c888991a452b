// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lab_panel.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "app/numbers_loader.h"
#include "app/piano_roll.h"
#include "cli/lab_text.h"
#include "numbers/extremes.h"
#include "score/navigation.h"
#include "score/note_event.h"
#include "score/sources.h"
#include "score/voices.h"
#include "stats/range_stats.h"

namespace sonorix {

namespace {

// Counts and describes the symbols in a setup's range for a Statistics tab, and moves the window
// to runs, repeated triples and extreme numbers. The counting runs on a worker thread and returns
// by a queued call; flags and a generation number decide whether its result is shown or counted
// again, and whether a refresh waits until the tab is visible. The jumps and the spoken
// description work on the calling thread and fetch the data and setup afresh each time.
QString Cell(char symbol) { return QString::fromStdString(SymbolCell(std::string_view(&symbol, 1))); }
QString Cells(const std::string& symbols) {
    QString out;
    for (const char c : symbols) out += Cell(c);
    return out;
}
QString Count(std::int64_t n) { return QString::fromStdString(FormatCount(n)); }

// The numbers go along only when a loader is given and the setup shares rows; otherwise their
// pointer is null. LabStatsText gives no loader, so its worker thread never reaches into the
// window's numbers.
SharedData SharedOf(const std::string& text, const Setup& setup, const NumbersLoader* numbers = nullptr) {
    return SharedData{text, setup.sharedRows, numbers && setup.sharedRows ? numbers->values() : nullptr,
                      setup.numbersFile, setup.sourceFolder};
}

}  // namespace

// Works from its arguments and touches no widget, which is what lets Start run it on another
// thread. Each voice gets a section of its own, headed by its number only when there are several.
QString LabStatsText(const std::string& text, const Setup& setup) {
    VoiceScores voices(SharedOf(text, setup), setup);
    QString out;
    for (std::size_t k = 0; k < voices.Count(); ++k) {
        Score& score = voices.ScoreOf(k);
        const std::string_view t = voices.TextOf(k).text;
        // Positions count from 1, and the range may reach past the data at either end: with 1000
        // symbols, a range of 0 to 2000 is cut to 1 to 1000. A range wholly outside leaves last
        // below first.
        const std::int64_t first = std::max<std::int64_t>(score.First(), 1);
        const std::int64_t last = std::min<std::int64_t>(score.Last(), static_cast<std::int64_t>(t.size()));
        if (voices.Several()) out += QCoreApplication::translate("Sonorix", "Voice %1").arg(voices.IndexOf(k) + 1) + QLatin1Char('\n');
        if (last < first) {
            out += QCoreApplication::translate("Sonorix", "The range holds no position of the data.") + QStringLiteral("\n\n");
            continue;
        }
        // Substrings count from 0 and take a length: positions 5 to 8 become offset 4, length 4.
        // The first position is passed too, so that the longest run can be given as a position in
        // the data.
        const RangeStats s = ComputeStats(t.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)), first);
        out += QCoreApplication::translate("Sonorix", "Positions %1 to %2: %3 symbols").arg(Count(first), Count(last), Count(s.size)) + QLatin1Char('\n');
        // The cast matters where char is signed: a symbol above 127 would otherwise be a negative
        // index into the counts.
        for (const char c : s.Symbols())
            out += QStringLiteral("  %1\t%2\n").arg(Cell(c), Count(s.counts[static_cast<unsigned char>(c)]));
        out += (s.chi.overDigits ? QCoreApplication::translate("Sonorix", "χ² over the ten digits: %1, %2 degrees of freedom, p = %3")
                                 : QCoreApplication::translate("Sonorix", "χ² over the range's symbols: %1, %2 degrees of freedom, p = %3"))
                   .arg(QString::number(s.chi.chi2, 'f', 3))
                   .arg(s.chi.df)
                   .arg(QString::number(s.chi.p, 'f', 3)) +
               QLatin1Char('\n');
        // One arg call with all three strings fills the markers together, so a symbol that looks
        // like a marker is not replaced in turn.
        out += QCoreApplication::translate("Sonorix", "Longest run: %1 × %2 at position %3")
                   .arg(Cell(s.longestRun.symbol), Count(s.longestRun.length), Count(s.longestRun.position)) +
               QLatin1Char('\n');
        QString pairs, triples;
        for (const Gram& g : s.pairs) pairs += QStringLiteral(" %1 (%2)").arg(Cells(g.symbols), Count(g.count));
        for (const Gram& g : s.triples) triples += QStringLiteral(" %1 (%2)").arg(Cells(g.symbols), Count(g.count));
        if (!pairs.isEmpty()) out += QCoreApplication::translate("Sonorix", "Most repeated pairs:") + pairs + QLatin1Char('\n');
        if (!triples.isEmpty()) out += QCoreApplication::translate("Sonorix", "Most repeated triples:") + triples + QLatin1Char('\n');
        out += QLatin1Char('\n');
    }
    // Takes off the blank line that ends the last voice's section.
    return out.trimmed();
}

LabPanel::LabPanel(Window window, QObject* parent) : QObject(parent), w_(std::move(window)) {
    // Qt's parents own what is made here: the tab widget has the page, the Play menu has both
    // actions.
    page_ = new QPlainTextEdit(w_.pages);
    page_->setObjectName(QStringLiteral("StatisticsPage"));
    page_->setReadOnly(true);
    page_->setAccessibleName(QCoreApplication::translate("Sonorix", "Statistics"));
    w_.pages->addTab(page_, QCoreApplication::translate("Sonorix", "Statistics"));
    describe_ = new QAction(QCoreApplication::translate("Sonorix", "&Describe"), w_.playMenu);
    describe_->setObjectName(QStringLiteral("AcDescribe"));
    describe_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    describe_->setStatusTip(QCoreApplication::translate("Sonorix", "A short paragraph of the range, for a screen reader or a caption"));
    w_.playMenu->addSeparator();
    w_.playMenu->addAction(describe_);
    connect(describe_, &QAction::triggered, this, &LabPanel::Describe);
    listeningTest_ = new QAction(QCoreApplication::translate("Sonorix", "&Listening test…"), w_.playMenu);
    listeningTest_->setObjectName(QStringLiteral("AcListeningTest"));
    listeningTest_->setStatusTip(QCoreApplication::translate("Sonorix", "A blind ABX test: can you tell the data from a control?"));
    w_.playMenu->addAction(listeningTest_);
    connect(w_.roll, &TPianoRoll::runJumpRequested, this, &LabPanel::JumpToRun);
    connect(w_.roll, &TPianoRoll::tripleJumpRequested, this, &LabPanel::JumpToTriple);
    connect(w_.roll, &TPianoRoll::lowestJumpRequested, this, &LabPanel::JumpToLowest);
    connect(w_.roll, &TPianoRoll::highestJumpRequested, this, &LabPanel::JumpToHighest);
    // Catches up on a refresh that was put off while another tab was in front. With the panel as
    // context, the connection ends when the panel does.
    connect(w_.pages, &QTabWidget::currentChanged, this, [this] {
        if (stale_ && w_.pages->currentWidget() == page_) Refresh();
    });
}

LabPanel::~LabPanel() {
    // Destroying a thread that is still joinable ends the program. Waiting here also keeps the
    // panel alive for a worker about to post its result; a call still queued after that is dropped
    // by Qt along with the object.
    if (worker_.joinable()) worker_.join();
}

void LabPanel::Refresh() {
    // Raised before anything else, even for a hidden page, so that a count already under way is
    // known to be out of date when it arrives.
    ++generation_;
    // A page out of sight counts when it is shown, and costs a run nothing.
    if (w_.pages->currentWidget() != page_) {
        stale_ = true;
        return;
    }
    // One worker at a time: however many refreshes come during a count, they set the same flag and
    // lead to one new count.
    if (running_) {
        pending_ = true;
        return;
    }
    Start();
}

void LabPanel::Start() {
    // Start is reached only with running_ false, so an earlier worker has already posted its
    // result and the wait is brief. It is still needed, as assigning to a joinable thread would
    // end the program.
    if (worker_.joinable()) worker_.join();
    pending_ = false;
    stale_ = false;
    const std::shared_ptr<const std::string> text = w_.dataText();
    if (!text || text->empty()) {
        page_->setPlainText(QCoreApplication::translate("Sonorix", "No data loaded"));
        emit statsReady();
        return;
    }
    running_ = true;
    // The setup and generation are copied on this thread before the worker begins, and the shared
    // pointer keeps the text alive even if the window loads other data meanwhile.
    worker_ = std::thread([this, text, setup = w_.setup(), generation = generation_] {
        QString result;
        // An exception leaving a thread's function would end the program, so its text becomes the
        // page's content instead.
        try {
            result = LabStatsText(*text, setup);
        } catch (const std::exception& e) {
            result = QString::fromStdString(e.what());
        }
        // Widgets may be touched only on their own thread, hence the queued call to Show.
        QMetaObject::invokeMethod(this, [this, result, generation] { Show(result, generation); }, Qt::QueuedConnection);
    });
}

void LabPanel::Show(const QString& text, std::uint64_t generation) {
    running_ = false;
    // A result that was overtaken is dropped: if generation 4 was counted and a refresh has since
    // made it 5, the count starts again from the present data.
    if (pending_ || generation != generation_) {
        Start();
        return;
    }
    page_->setPlainText(text);
    emit statsReady();
}

QString LabPanel::StatsText() const { return page_->toPlainText(); }
QWidget* LabPanel::page() const { return page_; }

namespace {

// Voice 1's symbols over its range, the position of the first, and what
// the voice reads (its rows' numbers among it).
template <class Use>
void WithFirstRange(const std::shared_ptr<const std::string>& text, const Setup& setup, const NumbersLoader* numbers,
                    Use use) {
    // On this and the later early return, use is never called, so callers set their "nothing
    // found" values beforehand.
    if (!text || text->empty() || setup.voices.empty()) return;
    VoiceScores voices(SharedOf(*text, setup, numbers), setup, std::size_t{0});
    Score& score = voices.ScoreOf(0);
    const std::string_view t = voices.TextOf(0).text;
    const std::int64_t first = std::max<std::int64_t>(score.First(), 1);
    const std::int64_t last = std::min<std::int64_t>(score.Last(), static_cast<std::int64_t>(t.size()));
    if (last < first) return;
    use(t.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)), first,
        voices.TextOf(0));
}

}  // namespace

void LabPanel::JumpToRun() {
    // Stays -1 both when the range is empty and when no run is found; one message serves for both.
    std::int64_t target = -1;
    WithFirstRange(w_.dataText(), w_.setup(), nullptr, [&](std::string_view range, std::int64_t first, const VoiceText&) {
        target = NextRunByLength(range, first, w_.roll->currentPosition());
    });
    if (target < 0) {
        if (w_.tell) w_.tell(QCoreApplication::translate("Sonorix", "No symbol comes twice in a row in the range"));
        return;
    }
    w_.goTo(target);
}

void LabPanel::JumpToTriple() {
    std::int64_t target = -1;
    WithFirstRange(w_.dataText(), w_.setup(), nullptr, [&](std::string_view range, std::int64_t first, const VoiceText&) {
        // An offset from 0 within the range. With first at 100 and the roll at 104 it is 4; a
        // range of six symbols then has only two left from there, so no triple can be taken.
        const std::int64_t at = w_.roll->currentPosition() - first;
        if (at < 0 || at + 3 > static_cast<std::int64_t>(range.size())) return;
        target = NextOccurrence(range, first, range.substr(static_cast<std::size_t>(at), 3), w_.roll->currentPosition());
    });
    // Coming back to the current position means that the search met only the triple it started
    // from.
    if (target < 0 || target == w_.roll->currentPosition()) {
        if (w_.tell) w_.tell(QCoreApplication::translate("Sonorix", "The three symbols from here do not come again in the range"));
        return;
    }
    w_.goTo(target);
}

void LabPanel::JumpToLowest() { JumpToExtreme(Extreme::Lowest); }
void LabPanel::JumpToHighest() { JumpToExtreme(Extreme::Highest); }

void LabPanel::JumpToExtreme(Extreme which) {
    if (!w_.numbers || !w_.numbers->loaded()) {
        if (w_.tell) w_.tell(QCoreApplication::translate("Sonorix", "No numbers are loaded"));
        return;
    }
    // Tells a voice that reads no numbers from one whose rows hold none, since target is -1 in
    // both cases.
    bool rows = false;
    std::int64_t target = -1;
    const std::int64_t at = w_.roll->currentPosition();
    WithFirstRange(w_.dataText(), w_.setup(), w_.numbers,
                   [&](std::string_view range, std::int64_t first, const VoiceText& read) {
                       if (!read.values) return;
                       rows = true;
                       // The end is inclusive, hence the - 1: four rows from position 5 end at 8.
                       target = NextExtreme(*read.values, first, first + static_cast<std::int64_t>(range.size()) - 1, at, which);
                   });
    QString why;
    // This case is tested first because target is also negative here, and the next message would
    // be wrong for it.
    if (!rows) why = QCoreApplication::translate("Sonorix", "Voice 1 reads no numbers in its range");
    else if (target < 0) why = QCoreApplication::translate("Sonorix", "No row of the range holds a number");
    else if (target == at)
        why = which == Extreme::Lowest ? QCoreApplication::translate("Sonorix", "No other row of the range holds the lowest number")
                                       : QCoreApplication::translate("Sonorix", "No other row of the range holds the highest number");
    if (!why.isEmpty()) {
        if (w_.tell) w_.tell(why);
        return;
    }
    w_.goTo(target);
}

void LabPanel::Describe() {
    const std::shared_ptr<const std::string> text = w_.dataText();
    if (!text || text->empty()) {
        described_ = QCoreApplication::translate("Sonorix", "No data loaded");
    } else {
        const Setup setup = w_.setup();
        // Built on the calling thread, unlike the statistics, so the loader's numbers can be used.
        // The text pointer above is held until the description is done.
        VoiceScores voices(SharedOf(*text, setup, w_.numbers), setup);
        const RowLabels* labels = w_.numbers && setup.sharedRows ? w_.numbers->labels().get() : nullptr;
        // Kept in a member, so the same words go to the roll's accessible description and to the
        // status message.
        described_ = QString::fromStdString(cli::DescribeText(voices, w_.dataName().toStdString(), labels)).trimmed();
    }
    // Heard as the roll's readout is: its description changes.
    w_.roll->setAccessibleDescription(described_);
    QAccessibleEvent changed(w_.roll, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    if (w_.tell) w_.tell(described_);
}

}  // namespace sonorix
