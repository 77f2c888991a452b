// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/voice_bar.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "ui_TForm1.h"

namespace sonorix {

// Keeps the list of voices, of which the form's fields edit one at a time, and carries setups
// between the two. Moving to another voice, adding one and duplicating first read the fields back
// into the shown voice's slot; Reset and Remove discard what the fields hold. Then the list or
// selected_ changes, show_ fills the fields where another voice is shown, and ShowBar and Changed
// run last. The list holds at least one voice from the constructor on, so voices_[selected_] stays
// valid.
VoiceBar::VoiceBar(Ui::TForm1& ui, std::function<VoiceSetup()> readShown, std::function<void(const VoiceSetup&)> show,
                   QObject* parent)
    : QObject(parent), ui_(ui), readShown_(std::move(readShown)), show_(std::move(show)) {
    voices_.resize(1);
    connect(ui_.ComboVoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) Select(static_cast<std::size_t>(index));
    });
    connect(ui_.BtnAddVoice, &QToolButton::clicked, this, [this] { Add(); });
    connect(ui_.BtnRemoveVoice, &QToolButton::clicked, this, [this] { Remove(); });
    connect(ui_.BtnDuplicateVoice, &QToolButton::clicked, this, [this] { Duplicate(); });
    // No field holds a source: the chooser writes the stored voice's.
    ui_.ComboVoiceSource->addItems({QString(), QStringLiteral("shuffle:1"), QStringLiteral("random:1"),
                                    QStringLiteral("column:"), QStringLiteral("file:")});
    connect(ui_.ComboVoiceSource, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (selected_ < voices_.size()) voices_[selected_].setup.source = text.trimmed().toStdString();
    });
    // ShowBar decides from this box's value whether a lone voice's fields show: moving it from 1
    // to 10 brings them up.
    connect(ui_.SpinVoiceChannel, &QSpinBox::valueChanged, this, [this] { ShowBar(); });
    ShowBar();
}

// Bypasses Store, since the compiled tables are made from the symbol tables and noteNames and do
// not depend on the range. Changed is not called.
void VoiceBar::SetEveryRange(std::int32_t from, std::int32_t to) {
    for (StoredVoice& v : voices_) {
        v.setup.range.noteFrom = from;
        v.setup.range.noteTo = to;
    }
}

QString VoiceBar::VoiceName(std::size_t index) { return QCoreApplication::translate("Sonorix", "Voice %1").arg(index + 1); }

QString VoiceBar::RenumberedVoiceNotice(const QString& fileName) {
    const std::optional<RenumberedVoice> moved =
        FirstRenumberedVoice(std::filesystem::path(fileName.toStdU16String()));
    if (!moved) return QString();
    return QString::fromStdString(RenumberedVoiceText(QFileInfo(fileName).fileName().toStdString(), *moved));
}

// Replaces the whole slot, source included, so the setup handed in must carry the source to keep.
// The tables are compiled before the move empties voice.
void VoiceBar::Store(std::size_t index, VoiceSetup voice) {
    StoredVoice& stored = voices_[index];
    for (std::size_t k = 0; k < stored.tables.size(); ++k) stored.tables[k] = MapTable(voice.tables[k], voice.noteNames);
    stored.setup = std::move(voice);
}

void VoiceBar::Reset(const std::vector<VoiceSetup>& voices) {
    voices_.assign(std::clamp(voices.size(), std::size_t{1}, std::size_t(kMaxVoices)), StoredVoice{});
    // Both bounds count: with no voices given, the list has size 1 but there is no voices[0] to
    // read; with too many, the list ends first.
    for (std::size_t i = 0; i < voices_.size() && i < voices.size(); ++i) Store(i, voices[i]);
    selected_ = 0;
    // The fields are filled before ShowBar, which reads the channel from its box and not from the
    // stored voice.
    show_(voices_[0].setup);
    ShowBar();
    Changed();
}

void VoiceBar::Select(std::size_t index) {
    if (index >= voices_.size()) return;
    if (index != selected_) {
        // Stored while selected_ still names the voice being left; after the next line the old
        // fields would overwrite the voice just chosen.
        Store(selected_, readShown_());
        selected_ = index;
        show_(voices_[index].setup);
    }
    ShowBar();
    Changed();
}

bool VoiceBar::Add() {
    if (voices_.size() >= std::size_t(kMaxVoices)) return false;
    Store(selected_, readShown_());
    voices_.emplace_back();
    Store(voices_.size() - 1, AddedVoice(voices_.size() - 1));
    selected_ = voices_.size() - 1;
    show_(voices_[selected_].setup);
    ShowBar();
    Changed();
    return true;
}

bool VoiceBar::Duplicate() { return Copy(std::nullopt); }

bool VoiceBar::DuplicateReading(const std::string& source) { return Copy(source); }

bool VoiceBar::Copy(const std::optional<std::string>& source) {
    if (voices_.size() >= std::size_t(kMaxVoices)) return false;
    Store(selected_, readShown_());
    VoiceSetup copy = voices_[selected_].setup;
    if (source) copy.source = *source;
    // Seventeen entries let channels 1 to 16 be the index. With voices on 1, 2 and 10 the copy
    // gets 3; with all sixteen taken it keeps the channel of its original.
    std::array<bool, 17> taken{};
    for (const StoredVoice& v : voices_)
        if (v.setup.channel >= 1 && v.setup.channel <= 16) taken[std::size_t(v.setup.channel)] = true;
    // The percussion channel last: a copy of a melody should stay one.
    for (const int channel : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 10}) {
        if (!taken[std::size_t(channel)]) {
            copy.channel = channel;
            break;
        }
    }
    copy.mute = copy.solo = false;
    voices_.emplace_back();
    Store(voices_.size() - 1, std::move(copy));
    if (!source) {
        selected_ = voices_.size() - 1;
        show_(voices_[selected_].setup);
    }
    ShowBar();
    Changed();
    return true;
}

bool VoiceBar::Remove() {
    if (voices_.size() <= 1) return false;
    voices_.erase(voices_.begin() + std::ptrdiff_t(selected_));
    // Removing index 2 shows index 1; removing index 0 keeps 0, where the erase has moved the
    // former index 1.
    selected_ = selected_ > 0 ? selected_ - 1 : 0;
    show_(voices_[selected_].setup);
    ShowBar();
    Changed();
    return true;
}

void VoiceBar::ShowBar() {
    const bool several = voices_.size() > 1;
    {
        // Filling the chooser is no choice of the user's.
        const QSignalBlocker quiet(ui_.ComboVoice);
        // Names depend on position alone, so an equal count means the entries are already right.
        if (ui_.ComboVoice->count() != int(voices_.size())) {
            ui_.ComboVoice->clear();
            for (std::size_t i = 0; i < voices_.size(); ++i) ui_.ComboVoice->addItem(VoiceName(i));
        }
        ui_.ComboVoice->setCurrentIndex(int(selected_));
    }
    // With one voice the window is as it always was, plus Add voice.
    ui_.ComboVoice->setVisible(several);
    ui_.BtnAddVoice->setEnabled(voices_.size() < std::size_t(kMaxVoices));
    ui_.BtnDuplicateVoice->setEnabled(voices_.size() < std::size_t(kMaxVoices));
    ShowSource();
    ui_.BtnRemoveVoice->setVisible(several);
    // One voice on another channel (drums on 10) says so.
    ui_.VoiceFields->setVisible(several || ui_.SpinVoiceChannel->value() != 1);
}

void VoiceBar::ShowSource() {
    // Unblocked, the new text would be written back into the stored voice as if typed.
    const QSignalBlocker quiet(ui_.ComboVoiceSource);
    const QString source = selected_ < voices_.size() ? QString::fromStdString(voices_[selected_].setup.source) : QString();
    ui_.ComboVoiceSource->setCurrentText(source);
}

void VoiceBar::Changed() {
    if (changed_) changed_();
}

}  // namespace sonorix
