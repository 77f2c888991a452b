// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/position_moves.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>

#include "app/dialogs.h"
#include "app/piano_roll.h"
#include "app/setup_fields.h"
#include "common/cp1252.h"
#include "score/navigation.h"
#include "score/note_event.h"
#include "score/note_output.h"
#include "transport/transport.h"
#include "ui_TForm1.h"

namespace sonorix {

// Carries out moves through the data: to a typed position, a search hit, one step on or back, or
// an end of the range. Apart from a step while nothing plays, they go through MoveToPosition,
// which sends a playing run to the position, reads the setup from the fields, moves the voices'
// ranges, writes changed ones back, then tells the user and shows the position. A step while
// stopped sounds one event through the transport and leaves the range fields alone. The range ends
// are read from the fields at each call, so text just edited counts at once.
bool PositionMoves::playing() const { return p_.transport.Playing(); }

std::int64_t PositionMoves::RangeFirst() const { return p_.fields.Range().noteFrom; }

std::int64_t PositionMoves::RangeLast() const { return LastNotePosition(p_.fields.Range(), DataSize()); }

void PositionMoves::GoToPosition(std::int64_t position) { MoveToPosition(position, QString()); }

void MoveVoicesTo(Setup& setup, std::int64_t position, std::int32_t dataSize, bool playing) {
    for (std::size_t i = 0; i < setup.voices.size(); ++i) {
        RunParameters& range = setup.voices[i].range;
        // With noteFrom 10 and a last position of 20, a playing voice keeps its range for position
        // 15 and gets a moved one for 25; stopped, both positions move it.
        const bool outside = position < range.noteFrom || position > LastNotePosition(range, dataSize);
        if (!playing || outside) range = RangeMovedTo(range, position, dataSize);
    }
}

void PositionMoves::MoveToPosition(std::int64_t position, const QString& found) {
    if (playing()) p_.transport.JumpTo(position);
    const Setup before = p_.fields.Read();
    Setup moved = before;
    MoveVoicesTo(moved, position, DataSize(), playing());
    const std::size_t shown = p_.fields.SelectedVoice();
    QStringList said;
    if (!found.isEmpty()) said << found;
    if (moved.voices.size() > 1) {
        // A voice not shown keeps its range in the voice bar: the setup goes
        // back whole and the voice shown stays shown.
        bool others = false;
        // ShowRange reaches only the fields of the voice shown, so a change to any other voice has
        // to go through the whole setup.
        for (std::size_t i = 0; i < moved.voices.size(); ++i)
            others = others || (i != shown && moved.voices[i].range != before.voices[i].range);
        if (others) {
            p_.fields.Apply(moved);
            // Apply shows voice 1, so the voice that was shown is selected again after it.
            p_.fields.SelectVoice(shown);
        } else if (!playing() || moved.voices[shown].range != before.voices[shown].range) {
            ShowRange(moved.voices[shown].range, before.voices[shown].range);
        }
        said << QCoreApplication::translate("Sonorix", "Every voice moves to position %1").arg(QString::fromStdString(FormatCount(position)));
    } else if (!playing() || moved.voices[0].range != before.voices[0].range) {
        ShowRange(moved.voices[0].range, before.voices[0].range);
        // A move that changes only the start is visible in the field and is not announced; a new
        // end is.
        if (moved.voices[0].range.noteTo != before.voices[0].range.noteTo)
            said << QCoreApplication::translate("Sonorix", "Range moved to %1–%2")
                        .arg(QString::fromStdString(FormatCount(moved.voices[0].range.noteFrom)),
                             QString::fromStdString(FormatCount(moved.voices[0].range.noteTo)));
    }
    if (!said.isEmpty()) p_.tell(said.join(QStringLiteral(" \u00B7 ")));
    p_.showPosition(position);
}

void PositionMoves::ShowRange(const RunParameters& range, const RunParameters& before) {
    p_.ui.EditNoteFrom->setText(QString::number(range.noteFrom));
    if (range.noteTo != before.noteTo) p_.ui.EditNoteTo->setText(QString::number(range.noteTo));
}

void PositionMoves::ShowRollFocused() {
    p_.ui.PageControl1->setCurrentWidget(p_.ui.TabSheet2);
    p_.roll.setFocus(Qt::OtherFocusReason);
}

void PositionMoves::GoToRangeEnd(bool last) { GoToPosition(last ? RangeLast() : RangeFirst()); }

void PositionMoves::StepPosition(int delta) {
    // Without a current position the step starts one delta before the range, so it lands on the
    // first position: with first 5, delta 1 gives 4 + 1 and delta -1 gives 6 - 1.
    const std::int64_t from = p_.roll.currentPosition() > 0 ? p_.roll.currentPosition() : RangeFirst() - delta;
    // std::clamp needs its lower bound first, and the last position can lie before the first one,
    // hence min and max.
    const std::int64_t position = std::clamp<std::int64_t>(from + delta, std::min(RangeFirst(), RangeLast()),
                                                           std::max(RangeFirst(), RangeLast()));
    if (playing()) {
        GoToPosition(position);
        return;
    }
    // Sounds as Play would, cut at a second so stepping stays quick; the
    // next step cuts it sooner. The transport marks the position.
    p_.keepTimeByDevice();
    // On the shown voice's channel, as Play sounds that voice.
    const Setup setup = p_.fields.Read();
    // The rule is set before Audition, which sounds the event under it.
    p_.transport.UseStepRule(NoteRule(setup.voices.at(p_.fields.SelectedVoice()), setup.voices.size() > 1));
    p_.transport.Audition(ResolveEvent(p_.lookup, p_.fields.Range(), position), 1000);
}

void PositionMoves::AcGotoExecute() {
    const QString current = QString::number(p_.roll.currentPosition() > 0 ? p_.roll.currentPosition() : RangeFirst());
    const auto answer = p_.dialogs.askText(&p_.window, QCoreApplication::translate("Sonorix", "Go to position:"), current);
    if (!answer) return;
    bool ok = false;
    const qlonglong position = answer->trimmed().toLongLong(&ok);
    // Text that is no number fails through `ok`. The upper limit is at least 1, so position 1 is
    // accepted even with empty data.
    if (!ok || position < 1 || position > std::max<qlonglong>(DataSize(), 1)) {
        p_.tell(QCoreApplication::translate("Sonorix", "No position %1: the data has positions 1 to %2")
                    .arg(answer->trimmed(), QString::fromStdString(FormatCount(DataSize()))));
        return;
    }
    GoToPosition(position);
    ShowRollFocused();
}

void PositionMoves::AcFindExecute() {
    const auto answer = p_.dialogs.askText(&p_.window, QCoreApplication::translate("Sonorix", "Find symbols:"), findText_);
    // Cancelling or clearing the text keeps the previous search for Find next.
    if (!answer || answer->isEmpty()) return;
    findText_ = *answer;
    AcFindNextExecute();
}

void PositionMoves::AcFindNextExecute() {
    // Without a search text the user is asked first; AcFindExecute comes back here only with text
    // that is not empty, so the two cannot call each other endlessly.
    if (findText_.isEmpty()) {
        AcFindExecute();
        return;
    }
    const auto symbols = Utf8ToCp1252(findText_.toStdString());
    // Text that has no CP1252 form cannot occur in the data bytes, so it is reported as not found
    // without a search.
    const auto hit = symbols ? FindSymbols(p_.dataText, *symbols, p_.roll.currentPosition()) : std::nullopt;
    if (!hit) {
        p_.tell(QCoreApplication::translate("Sonorix", "\"%1\" not found").arg(findText_));
        return;
    }
    MoveToPosition(hit->position, hit->wrapped ? QCoreApplication::translate("Sonorix", "\"%1\" at %2 (from the start again)")
                                                   .arg(findText_, QString::fromStdString(FormatCount(hit->position)))
                                             : QCoreApplication::translate("Sonorix", "\"%1\" at %2")
                                                   .arg(findText_, QString::fromStdString(FormatCount(hit->position))));
    ShowRollFocused();
}

}  // namespace sonorix
