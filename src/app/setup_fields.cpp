// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/setup_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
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

std::array<QToolButton*, kMaxVoices> VoiceButtons(Ui::TForm1& ui) {
    return {ui.VoiceButton1, ui.VoiceButton2, ui.VoiceButton3, ui.VoiceButton4};
}

}  // namespace

SetupFields::SetupFields(Ui::TForm1& ui, QObject* parent) : QObject(parent), ui_(ui) {
    const auto memos = Memos(ui_);
    for (std::size_t k = 0; k < memos.size(); ++k)
        connect(memos[k], &QPlainTextEdit::textChanged, this, [this, k] { dirty_[k] = true; });
    voices_.resize(1);
    const auto buttons = VoiceButtons(ui_);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        connect(buttons[i], &QToolButton::clicked, this, [this, i] { SelectVoice(i); });
    connect(ui_.BtnAddVoice, &QToolButton::clicked, this, [this] { AddVoice(); });
    connect(ui_.BtnRemoveVoice, &QToolButton::clicked, this, [this] { RemoveVoice(); });
    connect(ui_.SpinVoiceChannel, &QSpinBox::valueChanged, this, [this] { ShowVoiceBar(); });
    ShowVoiceBar();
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
    voice.volumeConstant = ReadField(ui_.EditVol);
    voice.instrumentConstant = ui_.ComboBoxIns->currentIndex();
    voice.range = Range();
    voice.channel = ui_.SpinVoiceChannel->value();
    voice.pan = ui_.SpinVoicePan->value();
    voice.delayMs = ui_.SpinVoiceDelay->value();
    voice.mute = ui_.cbVoiceMute->isChecked();
    voice.solo = ui_.cbVoiceSolo->isChecked();
    return voice;
}

Setup SetupFields::Read() const {
    Setup setup;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (i > 0) setup.moreVoices.emplace_back();
        sonorix::VoiceAt(setup, i) = i == selected_ ? ReadVoice() : voices_[i].setup;
    }
    setup.loop = ui_.cbLoop->isChecked();
    return setup;
}

void SetupFields::Store(std::size_t index, VoiceSetup voice) {
    StoredVoice& stored = voices_[index];
    for (std::size_t k = 0; k < 4; ++k) stored.tables[k] = MapTable(voice.tables[k]);
    stored.setup = std::move(voice);
}

void SetupFields::Apply(const Setup& setup) {
    voices_.assign(std::min(sonorix::VoiceCount(setup), std::size_t(kMaxVoices)), StoredVoice{});
    for (std::size_t i = 0; i < voices_.size(); ++i) Store(i, sonorix::VoiceAt(setup, i));
    // A setup loaded shows its voice 1.
    selected_ = 0;
    ui_.cbLoop->setChecked(setup.loop);
    ApplyVoice(setup);
    ShowVoiceBar();
    if (voicesChanged_) voicesChanged_();
}

void SetupFields::ApplyVoice(const VoiceSetup& setup) {
    ui_.cbDuration->setChecked(setup.useDurationTable);
    ui_.cbInstrument->setChecked(setup.useInstrumentTable);
    ui_.cbVolume->setChecked(setup.useVolumeTable);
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
    ui_.SpinVoiceChannel->setValue(setup.channel);
    ui_.SpinVoicePan->setValue(setup.pan);
    ui_.SpinVoiceDelay->setValue(setup.delayMs);
    ui_.cbVoiceMute->setChecked(setup.mute);
    ui_.cbVoiceSolo->setChecked(setup.solo);
}

void SetupFields::SelectVoice(std::size_t index) {
    if (index >= voices_.size()) return;
    if (index != selected_) {
        Store(selected_, ReadVoice());
        selected_ = index;
        ApplyVoice(voices_[index].setup);
    }
    ShowVoiceBar();
    if (voicesChanged_) voicesChanged_();
}

bool SetupFields::AddVoice() {
    if (voices_.size() >= std::size_t(kMaxVoices)) return false;
    Store(selected_, ReadVoice());
    voices_.emplace_back();
    Store(voices_.size() - 1, AddedVoice(voices_.size() - 1));
    selected_ = voices_.size() - 1;
    ApplyVoice(voices_[selected_].setup);
    ShowVoiceBar();
    if (voicesChanged_) voicesChanged_();
    return true;
}

bool SetupFields::RemoveVoice() {
    if (voices_.size() <= 1) return false;
    voices_.erase(voices_.begin() + std::ptrdiff_t(selected_));
    selected_ = selected_ > 0 ? selected_ - 1 : 0;
    ApplyVoice(voices_[selected_].setup);
    ShowVoiceBar();
    if (voicesChanged_) voicesChanged_();
    return true;
}

void SetupFields::ShowVoiceBar() {
    const auto buttons = VoiceButtons(ui_);
    const bool several = voices_.size() > 1;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // With one voice the window is as it always was, plus Add voice.
        buttons[i]->setVisible(several && i < voices_.size());
        buttons[i]->setChecked(i == selected_);
    }
    ui_.BtnAddVoice->setEnabled(voices_.size() < std::size_t(kMaxVoices));
    ui_.BtnRemoveVoice->setVisible(several);
    // One voice on another channel (drums on 10) says so.
    ui_.VoiceFields->setVisible(several || ui_.SpinVoiceChannel->value() != 1);
}

const MapTable& SetupFields::Table(TMapKind kind) {
    if (dirty_[kind]) {
        tables_[kind] = MapTable(ToStdLines(MemoLines(Memos(ui_)[kind])));
        dirty_[kind] = false;
    }
    return tables_[kind];
}

MapResult SetupFields::MapVoice(std::size_t index, std::string_view dataText, std::int64_t position, TMapKind kind) {
    if (index == selected_) return Map(dataText, position, kind);
    if (index >= voices_.size()) return {};
    const StoredVoice& voice = voices_[index];
    MapContext context;
    context.dataText = dataText;
    for (int k = 0; k < 4; ++k) context.tables[k] = &voice.tables[std::size_t(k)];
    context.useDurationTable = voice.setup.useDurationTable;
    context.useInstrumentTable = voice.setup.useInstrumentTable;
    context.useVolumeTable = voice.setup.useVolumeTable;
    context.durationConstant = std::to_string(voice.setup.durationConstant);
    context.instrumentConstant = voice.setup.instrumentConstant;
    context.volumeConstant = std::to_string(voice.setup.volumeConstant);
    return sonorix::MapSymbol(context, position, kind);
}

RunParameters SetupFields::VoiceRange(std::size_t index) const {
    if (index == selected_) return Range();
    if (index < voices_.size()) return voices_[index].setup.range;
    return selected_ == 0 || voices_.empty() ? Range() : voices_[0].setup.range;
}

std::int32_t SetupFields::VoiceChannel(std::size_t index) const {
    if (index == selected_) return ui_.SpinVoiceChannel->value();
    return index < voices_.size() ? voices_[index].setup.channel : 1;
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
