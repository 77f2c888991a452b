// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/setup_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "mapping/int_read.h"
#include "ui_TForm1.h"

namespace sonorix {

QStringList MemoLines(const QPlainTextEdit* memo) {
    QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    // A final line break ends the last line; it does not begin another.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

std::vector<std::string> ToStdLines(const QStringList& lines) {
    std::vector<std::string> out;
    out.reserve(size_t(lines.size()));
    for (const QString& line : lines) out.push_back(line.toStdString());
    return out;
}

namespace {

std::int32_t ReadField(const QLineEdit* edit) { return ReadIntLenient(edit->text().toStdString()); }

std::array<QPlainTextEdit*, 4> Memos(Ui::TForm1& ui) { return {ui.MemoDef, ui.MemoDur, ui.MemoInst, ui.MemoVolume}; }

void SetMemoLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    QStringList text;
    for (const auto& line : lines) text << QString::fromStdString(line);
    memo->setPlainText(text.join(QLatin1Char('\n')));
}

}  // namespace

SetupFields::SetupFields(Ui::TForm1& ui, QObject* parent) : QObject(parent), ui_(ui) {
    const auto memos = Memos(ui_);
    for (std::size_t k = 0; k < memos.size(); ++k)
        connect(memos[k], &QPlainTextEdit::textChanged, this, [this, k] { dirty_[k] = true; });
}

RunParameters SetupFields::Range() const {
    return RunParameters{ReadField(ui_.EditNoteFrom), ReadField(ui_.EditNoteTo), ReadField(ui_.EditDFrom),
                         ReadField(ui_.EditIFrom), ReadField(ui_.EditVFrom)};
}

Setup SetupFields::Read() const {
    Setup setup;
    const auto memos = Memos(ui_);
    for (std::size_t k = 0; k < memos.size(); ++k) setup.tables[k] = ToStdLines(MemoLines(memos[k]));
    setup.useDurationTable = ui_.cbDuration->isChecked();
    setup.useInstrumentTable = ui_.cbInstrument->isChecked();
    setup.useVolumeTable = ui_.cbVolume->isChecked();
    setup.loop = ui_.cbLoop->isChecked();
    setup.durationConstant = ReadField(ui_.EditDuration);
    setup.volumeConstant = ReadField(ui_.EditVol);
    setup.instrumentConstant = ui_.ComboBoxIns->currentIndex();
    setup.range = Range();
    return setup;
}

void SetupFields::Apply(const Setup& setup) {
    ui_.cbDuration->setChecked(setup.useDurationTable);
    ui_.cbInstrument->setChecked(setup.useInstrumentTable);
    ui_.cbVolume->setChecked(setup.useVolumeTable);
    ui_.cbLoop->setChecked(setup.loop);
    ui_.EditDuration->setText(QString::number(setup.durationConstant));
    ui_.EditVol->setText(QString::number(setup.volumeConstant));
    // An index outside the list leaves no entry selected.
    const std::int32_t instrument = setup.instrumentConstant;
    ui_.ComboBoxIns->setCurrentIndex(instrument >= 0 && instrument < ui_.ComboBoxIns->count() ? instrument : -1);
    const auto memos = Memos(ui_);
    for (std::size_t k = 0; k < memos.size(); ++k) SetMemoLines(memos[k], setup.tables[k]);
    ui_.EditNoteFrom->setText(QString::number(setup.range.noteFrom));
    ui_.EditNoteTo->setText(QString::number(setup.range.noteTo));
    ui_.EditDFrom->setText(QString::number(setup.range.durationFrom));
    ui_.EditIFrom->setText(QString::number(setup.range.instrumentFrom));
    ui_.EditVFrom->setText(QString::number(setup.range.volumeFrom));
}

const MapTable& SetupFields::Table(TMapKind kind) {
    if (dirty_[kind]) {
        tables_[kind] = MapTable(ToStdLines(MemoLines(Memos(ui_)[kind])));
        dirty_[kind] = false;
    }
    return tables_[kind];
}

MapResult SetupFields::Map(std::string_view dataText, std::int64_t position, TMapKind kind) {
    MapContext context;
    context.dataText = dataText;
    for (int k = 0; k < 4; ++k) context.tables[k] = &Table(static_cast<TMapKind>(k));
    context.useDurationTable = ui_.cbDuration->isChecked();
    context.useInstrumentTable = ui_.cbInstrument->isChecked();
    context.useVolumeTable = ui_.cbVolume->isChecked();
    context.durationConstant = ui_.EditDuration->text().toStdString();
    context.instrumentConstant = ui_.ComboBoxIns->currentIndex();
    context.volumeConstant = ui_.EditVol->text().toStdString();
    return sonorix::MapSymbol(context, position, kind);
}

}  // namespace sonorix
