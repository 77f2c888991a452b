// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scale_fill.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextCursor>

#include "common/cp1252.h"
#include "mapping/note_names.h"
#include "mapping/scales.h"

namespace sonorix {

namespace {

QString FromLatin(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

}  // namespace

QString FillNoteTable(QPlainTextEdit& memo, const ScaleRequest& request, bool* filled, NoteNaming naming) {
    if (filled) *filled = false;
    const std::int32_t lowest = request.drums ? 0 : TableNoteNumber(request.lowest.trimmed().toStdString(), naming);
    if (lowest < 0) return QCoreApplication::translate("Sonorix", "\"%1\" is no note name: try C4").arg(request.lowest.trimmed());
    // Symbols are data bytes, as Find reads them.
    const auto symbols = Utf8ToCp1252(request.symbols.toStdString());
    if (!symbols) return QCoreApplication::translate("Sonorix", "Symbols must be characters a data file can hold");
    ScaleFill fill;
    fill.key = request.key;
    fill.scale = request.scale;
    fill.lowest = lowest;
    fill.symbols = *symbols;
    fill.naming = naming;
    const ScaleLines out = request.drums ? FillDrums(*symbols, naming) : FillFromScale(fill);
    if (out.lines.empty()) return QCoreApplication::translate("Sonorix", "No symbol to fill the note table with");
    if (filled) *filled = true;

    QStringList lines;
    for (const std::string& line : out.lines) lines << QString::fromStdString(Cp1252ToUtf8(line));
    QTextCursor cursor(memo.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(lines.join(QLatin1Char('\n')));
    cursor.endEditBlock();

    const QString count = QStringLiteral("%1 %2").arg(out.lines.size()).arg(
        out.lines.size() == 1 ? QCoreApplication::translate("Sonorix", "symbol") : QCoreApplication::translate("Sonorix", "symbols"));
    QString said = request.drums
                       ? QCoreApplication::translate("Sonorix", "Note table: General MIDI drums, %1 · channel %2").arg(count).arg(kDrumChannel)
                       : QCoreApplication::translate("Sonorix", "Note table: %1 %2, %3 from %4")
                             .arg(FromLatin(KeyNames()[std::size_t(request.key)]),
                                  FromLatin(Scales()[std::size_t(request.scale)].name), count, request.lowest.trimmed());
    // Line breaks are no symbols a user typed on purpose.
    QString left = QString::fromStdString(Cp1252ToUtf8(out.left));
    left.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (!left.isEmpty()) said += QStringLiteral(" \u00B7 ") + QCoreApplication::translate("Sonorix", "left out: %1").arg(left);
    return said;
}

std::optional<ScaleRequest> QtDialogService::askScale(QWidget* parent, const ScaleRequest& offered) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("Sonorix", "Fill from scale"));
    auto* form = new QFormLayout(&dialog);
    auto* key = new QComboBox(&dialog);
    for (const std::string_view name : KeyNames()) key->addItem(FromLatin(name));
    key->setCurrentIndex(offered.key);
    auto* scale = new QComboBox(&dialog);
    for (const Scale& s : Scales()) scale->addItem(FromLatin(s.name));
    // Drums last: symbols to the sounds of a kit, on channel 10.
    const int drums = scale->count();
    scale->addItem(QCoreApplication::translate("Sonorix", "General MIDI drums"));
    scale->setItemData(drums, QCoreApplication::translate("Sonorix", "Symbols to drum sounds (bass drum, snare, hi-hats, toms, cymbals, clap, ...); the voice goes to channel 10"),
                       Qt::ToolTipRole);
    scale->setCurrentIndex(offered.drums ? drums : offered.scale);
    auto* lowest = new QLineEdit(offered.lowest, &dialog);
    lowest->setToolTip(QCoreApplication::translate("Sonorix", "The first symbol's note, or the next one up in the scale (C4 is MIDI note 72 in the tables)"));
    auto* symbols = new QLineEdit(offered.symbols, &dialog);
    symbols->setToolTip(QCoreApplication::translate("Sonorix", "The symbols to map, lowest note first, e.g. 0123456789 or ACGT"));
    form->addRow(QCoreApplication::translate("Sonorix", "&Key:"), key);
    form->addRow(QCoreApplication::translate("Sonorix", "&Scale:"), scale);
    form->addRow(QCoreApplication::translate("Sonorix", "&Lowest note:"), lowest);
    form->addRow(QCoreApplication::translate("Sonorix", "S&ymbols:"), symbols);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // A kit has no key and no lowest note.
    const auto drumsChosen = [=] {
        const bool kit = scale->currentIndex() == drums;
        key->setEnabled(!kit);
        lowest->setEnabled(!kit);
    };
    QObject::connect(scale, &QComboBox::currentIndexChanged, &dialog, drumsChosen);
    drumsChosen();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const bool kit = scale->currentIndex() == drums;
    return ScaleRequest{key->currentIndex(), kit ? offered.scale : scale->currentIndex(), lowest->text(), symbols->text(), kit};
}

}  // namespace sonorix
