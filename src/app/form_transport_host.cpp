// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form_transport_host.h"

#include <QCoreApplication>
#include <QAction>
#include <QCheckBox>
#include <QStatusBar>
#include <QTableWidget>
#include <utility>

#include "app/numbers_loader.h"
#include "app/tform1.h"
#include "app/window_dress.h"
#include "mapping/note_names.h"
#include "mapping/scales.h"
#include "numbers/numbers_file.h"
#include "ui_TForm1.h"

namespace sonorix {

FormTransportHost::FormTransportHost(TForm1& form) : form_(form) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        voices_[i].form = &form;
        voices_[i].index = i;
    }
}

FormTransportHost::~FormTransportHost() {
    if (guest_) guest_->HostGone();
}

std::int32_t FormTransportHost::DataSize() { return form_.DataSize(); }

std::int32_t FormTransportHost::VoiceLookupOf::DataSize() { return form->VoiceDataSize(index); }

bool FormTransportHost::VoiceLookupOf::Rows() { return form->VoiceRows(index); }

bool FormTransportHost::Rows() { return form_.numbers_->loaded(); }

MapResult FormTransportHost::VoiceLookupOf::Map(std::int64_t position, TMapKind kind) {
    return form->MapVoice(index, position, kind);
}

// Read at every position, so a speed changed during Play is heard from the next.
VoiceTime FormTransportHost::VoiceLookupOf::Time() { return form->fields_->TimeOfVoice(index); }
VoiceTime FormTransportHost::Time() { return form_.fields_->TimeOfVoice(form_.fields_->SelectedVoice()); }

SetupLookup& FormTransportHost::VoiceLookup(std::size_t index) {
    if (GuestRuns())
        if (SetupLookup* lent = guest_->VoiceLookup(index)) return *lent;
    // Voice 1 shown reads the controls as a run of one voice always has.
    if (index < voices_.size()) return voices_[index];
    return *this;
}

void FormTransportHost::AddVoiceRow(const VisualisationRow& row, const NoteEvent& event, std::size_t index) {
    if (GuestRuns()) return;
    AddRow(row, event);
    QTableWidget* list = form_.ui_->ListView1;
    // On the percussion channel the note chooses a drum and the program a
    // kit: an instrument's name would mislead.
    if (event.HasNote() && form_.fields_->VoiceChannel(index) == kDrumChannel) {
        const std::string_view drum = GmDrumName(event.note);
        QTableWidgetItem* instrument = list->item(list->rowCount() - 1, kInstrumentColumn);
        instrument->setText(drum.empty() ? QCoreApplication::translate("Sonorix", "Drums: no drum at this note")
                                         : QCoreApplication::translate("Sonorix", "Drums: %1").arg(QString::fromLatin1(drum.data(), qsizetype(drum.size()))));
        instrument->setToolTip(QCoreApplication::translate("Sonorix", "Channel %1 plays drums: the note chooses the drum").arg(kDrumChannel));
    }
    if (list->columnCount() <= kVoiceColumn) return;
    auto* item = new QTableWidgetItem(QString::number(index + 1));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setToolTip(QCoreApplication::translate("Sonorix", "Voice %1").arg(index + 1));
    if (!event.HasNote()) item->setForeground(QColor(128, 128, 128));
    list->setItem(list->rowCount() - 1, kVoiceColumn, item);
}

MapResult FormTransportHost::Map(std::int64_t position, TMapKind kind) { return form_.MapSymbol(position, kind); }

bool FormTransportHost::LoopChecked() { return !GuestRuns() && form_.ui_->cbLoop->isChecked(); }

void FormTransportHost::ClearRows() {
    if (!GuestRuns()) form_.ui_->ListView1->setRowCount(0);
}

void FormTransportHost::AddRow(const VisualisationRow& given, const NoteEvent& event) {
    if (GuestRuns()) return;
    VisualisationRow row = given;
    row[1] = WithValue(row[1], form_.numbers_->valueText(event.position));
    // A row of a series says which day it is: "3 · 2024-03-05".
    if (const std::string label = form_.numbers_->labelText(event.position); !label.empty())
        row[0] += " \u00b7 " + label;
    QTableWidget* list = form_.ui_->ListView1;
    if (list->rowCount() >= kVisualisationRows) list->removeRow(0);
    const int r = list->rowCount();
    list->insertRow(r);
    for (int c = 0; c < int(row.size()); ++c) {
        auto* item = new QTableWidgetItem(QString::fromStdString(row[size_t(c)]));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Silence made visible: a position without a note.
        if (!event.HasNote()) {
            item->setForeground(QColor(128, 128, 128));
            item->setToolTip(QCoreApplication::translate("Sonorix", "No note for this symbol: silent"));
        } else if (c == 2) {
            item->setToolTip(QString::fromStdString(NoteWithNumber(event.noteText, event.note)));
        }
        list->setItem(r, c, item);
    }
}

// A blind trial's clips leave the roll where it was: its pace over the
// data's notes would tell the control apart.
void FormTransportHost::Sounding(const NoteEvent& event) {
    if (!GuestRuns()) form_.SetCurrentPosition(event.position, true);
}

void FormTransportHost::StateShown(TransportState state) {
    form_.setStatusPanel(1, state == TransportState::playing  ? QCoreApplication::translate("Sonorix", "PLAY")
                            : state == TransportState::paused ? QCoreApplication::translate("Sonorix", "PAUSE")
                                                              : QCoreApplication::translate("Sonorix", "STOP"));
    form_.ui_->AcPause->setChecked(state == TransportState::paused);
}

void FormTransportHost::RunEnded() {
    if (std::exchange(form_.lastingMessage_, false)) form_.ui_->StatusBar1->clearMessage();
    form_.ui_->AcPause->setChecked(false);
    if (guest_) guest_->RunEnded();
}

}  // namespace sonorix
