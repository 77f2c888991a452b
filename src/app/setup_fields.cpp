// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/setup_fields.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <algorithm>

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
    // Beside the note table: which middle C its names mean.
    noteNames_ = new QComboBox(ui_.GBMapping);
    noteNames_->setObjectName(QStringLiteral("ComboNoteNames"));
    noteNames_->addItem(QCoreApplication::translate("Sonorix", "Note names: as stored files"));
    noteNames_->addItem(QCoreApplication::translate("Sonorix", "Note names: scientific, C4 = MIDI 60"));
    noteNames_->setAccessibleName(QCoreApplication::translate("Sonorix", "Note names"));
    noteNames_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    noteNames_->setMinimumContentsLength(8);
    noteConvention_ = new QLabel(ui_.GBMapping);
    noteConvention_->setObjectName(QStringLiteral("LabelNoteConvention"));
    // Cut rather than widening the tables; the whole text is its tooltip.
    noteConvention_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    noteNames_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    ui_.GBMappingLayout->addWidget(noteNames_, 5, 0, 1, 2);
    ui_.GBMappingLayout->addWidget(noteConvention_, 7, 1, 1, 3);
    connect(noteNames_, &QComboBox::currentIndexChanged, this, [this] {
        dirty_[mkNote] = true;
        ShowNoteConvention();
    });
    ShowNoteConvention();
    bar_ = new VoiceBar(
        ui_, [this] { return ReadVoice(); }, [this](const VoiceSetup& voice) { ApplyVoice(voice); }, this);
}

NoteNaming SetupFields::ShownNoteNaming() const {
    return noteNames_->currentIndex() == 1 ? NoteNaming::Scientific : NoteNaming::Stored;
}

void SetupFields::ShowNoteConvention() {
    noteNames_->setToolTip(noteNames_->currentText());
    noteConvention_->setText(ShownNoteNaming() == NoteNaming::Scientific
                                 ? QCoreApplication::translate("Sonorix", "C4 here is MIDI 60, middle C")
                                 : QCoreApplication::translate("Sonorix", "C4 here is MIDI 72; middle C is C3"));
    noteConvention_->setToolTip(noteConvention_->text());
}

RunParameters SetupFields::Range() const {
    return RunParameters{ReadField(ui_.EditNoteFrom), ReadField(ui_.EditNoteTo), ReadField(ui_.EditDFrom),
                         ReadField(ui_.EditIFrom), ReadField(ui_.EditVFrom)};
}

VoiceSetup SetupFields::ReadVoice() const {
    VoiceSetup voice;
    const auto memos = Memos(ui_);
    for (std::size_t k = 0; k < memos.size(); ++k) voice.tables[k] = ToStdLines(MemoLines(memos[k]));
    voice.useDurationTable = ui_.cbDuration->isChecked();
    voice.useInstrumentTable = ui_.cbInstrument->isChecked();
    voice.useVolumeTable = ui_.cbVolume->isChecked();
    voice.durationConstant = ReadField(ui_.EditDuration);
    voice.noteValues = ui_.ComboDurationUnit->currentIndex() == 1;
    if (voice.noteValues) {
        // The field holds the note value; the ms constant is the default, as a file reads it.
        voice.durationNote = ui_.EditDuration->text().trimmed().toStdString();
        voice.durationConstant = VoiceSetup{}.durationConstant;
    }
    voice.volumeConstant = ReadField(ui_.EditVol);
    voice.instrumentConstant = ui_.ComboBoxIns->currentIndex();
    voice.range = Range();
    voice.channel = ui_.SpinVoiceChannel->value();
    voice.pan = ui_.SpinVoicePan->value();
    voice.delayMs = ui_.SpinVoiceDelay->value();
    voice.mute = ui_.cbVoiceMute->isChecked();
    voice.solo = ui_.cbVoiceSolo->isChecked();
    voice.noteNames = ShownNoteNaming();
    // No field holds the source: the stored voice keeps it.
    if (bar_ && bar_->Selected() < bar_->Count()) voice.source = bar_->Stored(bar_->Selected()).source;
    return voice;
}

Setup SetupFields::Read() const {
    Setup setup;
    setup.voices.clear();
    for (std::size_t i = 0; i < bar_->Count(); ++i)
        setup.voices.push_back(i == bar_->Selected() ? ReadVoice() : bar_->Stored(i));
    setup.loop = ui_.cbLoop->isChecked();
    setup.time = Time();
    return setup;
}

void SetupFields::Apply(const Setup& setup) {
    // A setup loaded shows its voice 1.
    ui_.cbLoop->setChecked(setup.loop);
    ApplyTime(setup.time);
    bar_->Reset(setup.voices);
}

void SetupFields::ApplyVoice(const VoiceSetup& setup) {
    ui_.cbDuration->setChecked(setup.useDurationTable);
    ui_.cbInstrument->setChecked(setup.useInstrumentTable);
    ui_.cbVolume->setChecked(setup.useVolumeTable);
    ui_.ComboDurationUnit->setCurrentIndex(setup.noteValues ? 1 : 0);
    ui_.EditDuration->setText(setup.noteValues ? QString::fromStdString(setup.durationNote)
                                               : QString::number(setup.durationConstant));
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
    ui_.SpinVoiceChannel->setValue(setup.channel);
    ui_.SpinVoicePan->setValue(setup.pan);
    ui_.SpinVoiceDelay->setValue(setup.delayMs);
    ui_.cbVoiceMute->setChecked(setup.mute);
    ui_.cbVoiceSolo->setChecked(setup.solo);
    noteNames_->setCurrentIndex(setup.noteNames == NoteNaming::Scientific ? 1 : 0);
}

const MapTable& SetupFields::Table(TMapKind kind) {
    if (dirty_[kind]) {
        tables_[kind] = MapTable(ToStdLines(MemoLines(Memos(ui_)[kind])), ShownNoteNaming());
        dirty_[kind] = false;
    }
    return tables_[kind];
}

MapResult SetupFields::MapVoice(std::size_t index, std::string_view dataText, std::int64_t position, TMapKind kind) {
    if (index == bar_->Selected()) return Map(dataText, position, kind);
    if (index >= bar_->Count()) return {};
    const VoiceSetup& voice = bar_->Stored(index);
    const std::array<MapTable, 4>& tables = bar_->StoredTables(index);
    MapContext context;
    context.dataText = dataText;
    for (int k = 0; k < 4; ++k) context.tables[k] = &tables[std::size_t(k)];
    context.useDurationTable = voice.useDurationTable;
    context.useInstrumentTable = voice.useInstrumentTable;
    context.useVolumeTable = voice.useVolumeTable;
    context.durationConstant = voice.noteValues ? voice.durationNote : std::to_string(voice.durationConstant);
    context.instrumentConstant = voice.instrumentConstant;
    context.volumeConstant = std::to_string(voice.volumeConstant);
    return sonorix::MapSymbol(context, position, kind);
}

MusicalTime SetupFields::Time() const {
    MusicalTime time;
    time.speed = ui_.SpinSpeed->value();
    time.tempo = ReadTempo(ui_.EditTempo->text().toStdString());
    time.meter = ReadMeter(ui_.EditMeter->text().toStdString());
    return time;
}

void SetupFields::ApplyTime(const MusicalTime& time) {
    ui_.SpinSpeed->setValue(time.speed);
    ui_.EditTempo->setText(time.tempo ? QString::fromStdString(FormatDecimal(*time.tempo)) : QString());
    ui_.EditMeter->setText(time.meter ? QString::fromStdString(FormatMeter(*time.meter)) : QString());
}

VoiceTime SetupFields::TimeOfVoice(std::size_t index) const {
    VoiceSetup voice;
    if (index == bar_->Selected()) voice.noteValues = ui_.ComboDurationUnit->currentIndex() == 1;
    else if (index < bar_->Count()) voice = bar_->Stored(index);
    return VoiceTimeOf(Time(), voice);
}

RunParameters SetupFields::VoiceRange(std::size_t index) const {
    if (index == bar_->Selected()) return Range();
    if (index < bar_->Count()) return bar_->Stored(index).range;
    return bar_->Selected() == 0 ? Range() : bar_->Stored(0).range;
}

bool SetupFields::AddVoiceReading(const std::string& source) { return bar_->DuplicateReading(source); }

std::string SetupFields::VoiceSource(std::size_t index) const {
    return index < bar_->Count() ? bar_->Stored(index).source : std::string();
}

void SetupFields::SetEveryRange(std::int32_t from, std::int32_t to) {
    bar_->SetEveryRange(from, to);
    ui_.EditNoteFrom->setText(QString::number(from));
    ui_.EditNoteTo->setText(QString::number(to));
}

std::int32_t SetupFields::VoiceChannel(std::size_t index) const {
    if (index == bar_->Selected()) return ui_.SpinVoiceChannel->value();
    return index < bar_->Count() ? bar_->Stored(index).channel : 1;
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
