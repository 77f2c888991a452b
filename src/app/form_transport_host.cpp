// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form_transport_host.h"

#include <QAction>
#include <QCheckBox>
#include <QStatusBar>
#include <QTableWidget>
#include <utility>

#include "app/numbers_loader.h"
#include "app/tform1.h"
#include "mapping/note_names.h"
#include "numbers/numbers_file.h"
#include "ui_TForm1.h"

namespace sonorix {

std::int32_t FormTransportHost::DataSize() { return form_.DataSize(); }

MapResult FormTransportHost::Map(std::int64_t position, TMapKind kind) { return form_.MapSymbol(position, kind); }

bool FormTransportHost::LoopChecked() { return form_.ui_->cbLoop->isChecked(); }

void FormTransportHost::ClearRows() { form_.ui_->ListView1->setRowCount(0); }

void FormTransportHost::AddRow(const VisualisationRow& given, const NoteEvent& event) {
    VisualisationRow row = given;
    row[1] = WithValue(row[1], form_.numbers_->valueText(event.position));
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
            item->setToolTip(QStringLiteral("No note for this symbol: silent"));
        } else if (c == 2) {
            item->setToolTip(QString::fromStdString(NoteWithNumber(event.noteText, event.note)));
        }
        list->setItem(r, c, item);
    }
}

void FormTransportHost::Sounding(const NoteEvent& event) { form_.SetCurrentPosition(event.position, true); }

void FormTransportHost::StateShown(TransportState state) {
    form_.setStatusPanel(1, state == TransportState::playing  ? QStringLiteral("PLAY")
                            : state == TransportState::paused ? QStringLiteral("PAUSE")
                                                              : QStringLiteral("STOP"));
    form_.ui_->AcPause->setChecked(state == TransportState::paused);
}

void FormTransportHost::RunEnded() {
    if (std::exchange(form_.lastingMessage_, false)) form_.ui_->StatusBar1->clearMessage();
    form_.ui_->AcPause->setChecked(false);
}

}  // namespace sonorix
