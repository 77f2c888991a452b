// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/field_guidance.h"

#include <QCoreApplication>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <utility>

#include "app/setup_fields.h"
#include "app/theme.h"
#include "score/checks.h"
#include "score/navigation.h"
#include "ui_TForm1.h"

namespace sonorix {

namespace {

// A mark on a field or memo whose text does not read as it looks: a red
// frame, the reason as tooltip and as accessible description.
void Mark(QWidget* w, const QString& help, const QString& problem) {
    const char* kind = w->inherits("QPlainTextEdit") ? "QPlainTextEdit" : "QLineEdit";
    w->setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("%1 { border: 1px solid #d00000; }").arg(QLatin1String(kind)));
    w->setToolTip(problem.isEmpty() ? help : help + QStringLiteral("\n") + problem);
    if (w->accessibleDescription() != problem) {
        w->setAccessibleDescription(problem);
        QAccessibleEvent changed(w, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

struct FieldRule {
    QLineEdit* field;
    std::int32_t min, max;
    const char* help;
};

}  // namespace

QString DataSummaryLine(const DataSummary& s) {
    const QString count = QString::fromStdString(FormatCount(s.symbols));
    const QString symbols = s.symbols == 1 ? QCoreApplication::translate("Sonorix", "Data: %1 symbol").arg(count)
                                           : QCoreApplication::translate("Sonorix", "Data: %1 symbols").arg(count);
    const QString distinct = QCoreApplication::translate("Sonorix", "%1 distinct").arg(s.distinct);
    const QString noted = s.distinctWithNote == 1
                              ? QCoreApplication::translate("Sonorix", "%1 has a note").arg(s.distinctWithNote)
                              : QCoreApplication::translate("Sonorix", "%1 have a note").arg(s.distinctWithNote);
    return symbols + QStringLiteral(", ") + distinct + QStringLiteral("; ") + noted;
}

FieldGuidance::FieldGuidance(Ui::TForm1& ui, QObject* parent) : QObject(parent), ui_(ui) {
    const std::pair<QWidget*, const char*> tips[] = {
        {ui_.MemoDef, QT_TRANSLATE_NOOP("Sonorix", "Note table: one line per symbol, such as 5=A4; symbols without a line are silent.")},
        {ui_.MemoDur, QT_TRANSLATE_NOOP("Sonorix", "Duration table: how long each symbol's note sounds, in ms (used when Duration is ticked).")},
        {ui_.MemoInst, QT_TRANSLATE_NOOP("Sonorix", "Instrument table: the General MIDI program 0-127 per symbol (used when Instrument is ticked).")},
        {ui_.MemoVolume, QT_TRANSLATE_NOOP("Sonorix", "Volume table: 0-255 per symbol, above 127 sounds as 127 (used when Volume is ticked).")},
        {ui_.cbDuration, QT_TRANSLATE_NOOP("Sonorix", "Take durations from the duration table; unticked, every note lasts Const duration.")},
        {ui_.cbInstrument, QT_TRANSLATE_NOOP("Sonorix", "Take instruments from the instrument table; unticked, every note uses Const instrument.")},
        {ui_.cbVolume, QT_TRANSLATE_NOOP("Sonorix", "Take volumes from the volume table; unticked, every note has Const volume.")},
        {ui_.ComboBoxIns, QT_TRANSLATE_NOOP("Sonorix", "The instrument of every note while Instrument is unticked.")},
        {ui_.cbLoop, QT_TRANSLATE_NOOP("Sonorix", "Play the range again and again until Stop.")},
    };
    for (const auto& [widget, tip] : tips) widget->setToolTip(QCoreApplication::translate("Sonorix", tip));
    for (QLineEdit* edit : {ui_.EditDuration, ui_.EditVol, ui_.EditNoteFrom, ui_.EditNoteTo, ui_.EditDFrom,
                            ui_.EditIFrom, ui_.EditVFrom, ui_.EditNote, ui_.Edit3, ui_.EditIns})
        connect(edit, &QLineEdit::textChanged, this, &FieldGuidance::CheckFields);
    QPlainTextEdit* memos[4] = {ui_.MemoDef, ui_.MemoDur, ui_.MemoInst, ui_.MemoVolume};
    for (int k = 0; k < 4; ++k)
        connect(memos[k], &QPlainTextEdit::textChanged, this, [this, k] { CheckTable(static_cast<TMapKind>(k)); });
    for (QLineEdit* edit : {ui_.EditTempo, ui_.EditMeter}) connect(edit, &QLineEdit::textChanged, this, &FieldGuidance::CheckFields);
    connect(ui_.ComboDurationUnit, &QComboBox::currentIndexChanged, this, [this] {
        CheckFields();
        CheckTable(mkDuration);
    });
    CheckFields();
    for (int k = 0; k < 4; ++k) CheckTable(static_cast<TMapKind>(k));
}

void FieldGuidance::CheckFields() {
    constexpr std::int32_t kMax = 2147483647;
    const FieldRule rules[] = {
        {ui_.EditDuration, 0, kMax, QT_TRANSLATE_NOOP("Sonorix", "Const duration: how long every note sounds, in ms, while Duration is unticked.")},
        {ui_.EditVol, 0, 255, QT_TRANSLATE_NOOP("Sonorix", "Const volume: 0-255 for every note while Volume is unticked; above 127 sounds as 127.")},
        {ui_.EditNoteFrom, 1, kMax, QT_TRANSLATE_NOOP("Sonorix", "The first position that plays.")},
        {ui_.EditNoteTo, 1, kMax, QT_TRANSLATE_NOOP("Sonorix", "The last position that plays (at most the data size).")},
        {ui_.EditDFrom, 1, kMax, QT_TRANSLATE_NOOP("Sonorix", "Where the durations are read: 1 reads each position's own symbol, 3 the symbol two further on.")},
        {ui_.EditIFrom, 1, kMax, QT_TRANSLATE_NOOP("Sonorix", "Where the instruments are read: 1 reads each position's own symbol, 3 the symbol two further on.")},
        {ui_.EditVFrom, 1, kMax, QT_TRANSLATE_NOOP("Sonorix", "Where the volumes are read: 1 reads each position's own symbol, 3 the symbol two further on.")},
        {ui_.EditNote, 21, 108, QT_TRANSLATE_NOOP("Sonorix", "The test note's MIDI number, 21-108 (A0 to C8).")},
        {ui_.Edit3, 0, 255, QT_TRANSLATE_NOOP("Sonorix", "The test note's volume, 0-255.")},
        {ui_.EditIns, 0, 127, QT_TRANSLATE_NOOP("Sonorix", "The test note's instrument, a General MIDI program 0-127.")},
    };
    const bool noteValues = ui_.ComboDurationUnit->currentIndex() == 1;
    for (const FieldRule& r : rules) {
        const std::string text = r.field->text().toStdString();
        if (r.field == ui_.EditDuration && noteValues) {
            Mark(r.field, QCoreApplication::translate("Sonorix", "Const duration: the note value of every note (1/4, 1/8, 3/8), while Duration is unticked."),
                 QString::fromStdString(CheckNoteValueField(text).problem));
            continue;
        }
        const FieldCheck check = CheckNumberField(text, r.min, r.max);
        Mark(r.field, QCoreApplication::translate("Sonorix", r.help), QString::fromStdString(check.problem));
    }
    Mark(ui_.EditTempo, QCoreApplication::translate("Sonorix", "Quarter notes a minute, 20 to 400: note values are timed by it, and the roll counts bars."),
         QString::fromStdString(CheckTempoField(ui_.EditTempo->text().toStdString()).problem));
    Mark(ui_.EditMeter, QCoreApplication::translate("Sonorix", "The time signature with a tempo: 4/4, 3/4, 6/8; empty counts 4/4."),
         QString::fromStdString(CheckMeterField(ui_.EditMeter->text().toStdString()).problem));
}

void FieldGuidance::CheckTable(TMapKind kind) {
    QPlainTextEdit* memos[4] = {ui_.MemoDef, ui_.MemoDur, ui_.MemoInst, ui_.MemoVolume};
    QPlainTextEdit* memo = memos[kind];
    const bool noteValues = kind == mkDuration && ui_.ComboDurationUnit->currentIndex() == 1;
    const auto problems = CheckTableLines(ToStdLines(MemoLines(memo)), kind, noteValues);
    QList<QTextEdit::ExtraSelection> marks;
    QStringList texts;
    for (const LineProblem& p : problems) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(memo->document()->findBlockByNumber(p.line - 1));
        mark.format.setBackground(FieldMarkColor(memo->palette()));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.push_back(mark);
        texts << QCoreApplication::translate("Sonorix", "Line %1: %2").arg(p.line).arg(QString::fromStdString(p.problem));
    }
    memo->setExtraSelections(marks);
    static const char* const kHelp[4] = {
        QT_TRANSLATE_NOOP("Sonorix", "Note table: one line per symbol, such as 5=A4; symbols without a line are silent."),
        QT_TRANSLATE_NOOP("Sonorix", "Duration table: how long each symbol's note sounds, in ms (used when Duration is ticked)."),
        QT_TRANSLATE_NOOP("Sonorix", "Instrument table: the General MIDI program 0-127 per symbol (used when Instrument is ticked)."),
        QT_TRANSLATE_NOOP("Sonorix", "Volume table: 0-255 per symbol, above 127 sounds as 127 (used when Volume is ticked).")};
    Mark(memo, QCoreApplication::translate("Sonorix", kHelp[kind]), texts.join(QLatin1Char('\n')));
}

}  // namespace sonorix
