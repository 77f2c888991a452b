// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/output_devices.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/dialogs.h"
#include "app/handler_guard.h"
#include "app/run_clock.h"
#include "mapping/int_read.h"
#include "midi/midi_out.h"
#include "midi/playback.h"
#include "render/render.h"
#include "score/note_event.h"
#include "score/note_output.h"
#include "transport/transport.h"
#include "ui_TForm1.h"

namespace sonorix {

namespace {

std::int32_t ReadField(const QLineEdit* edit) { return ReadIntLenient(edit->text().toStdString()); }

}  // namespace

OutputDevices::OutputDevices(Parts parts)
    : p_(std::move(parts)),
      midi_(std::make_unique<MidiOut>(p_.system)),  // no device open yet
      noteOut_(std::make_unique<MidiNoteOutput>(*midi_)) {
    if (!p_.runClock) ownClock_ = std::make_unique<QtRunClock>();
}

OutputDevices::~OutputDevices() { midi_->MidiCloseDevice(); }

NoteOutput& OutputDevices::noteOutput() { return *noteOut_; }

TransportClock& OutputDevices::clock() { return ownClock_ ? *ownClock_ : *p_.runClock; }

void OutputDevices::Attach(Transport& transport, std::function<void()> wake) {
    transport_ = &transport;
    if (ownClock_) ownClock_->setOnWake(std::move(wake));
}

void OutputDevices::ListDevices() {
    std::vector<std::string> devices;
    midi_->GetMidiOutDevices(&devices);
    for (const auto& caption : devices) deviceList_ << QString::fromStdString(caption);
    p_.ui.ComboBoxDev->clear();
    p_.ui.ComboBoxDev->addItems(deviceList_);
    p_.ui.ComboBoxDev->setCurrentIndex(deviceList_.isEmpty() ? -1 : 0);
    OpenSelectedDevice();
}

bool OutputDevices::ChooseSoundFont(const QString& file) {
    if (!file.isEmpty()) {
        try {
            CheckSoundFont(std::filesystem::path(file.toStdU16String()));
        } catch (const Error& e) {
            p_.dialogs.showError(&p_.window, ErrorBoxText(ErrorText(e)));
            return false;
        }
    }
    if (file == p_.soundFont) return true;
    const QString previous = p_.soundFont;
    UseSoundFont(file);
    // Checked, but it may still go, shrink or turn into a folder before the
    // synth has read it: then the one before comes back.
    soundFontLoad_ = previous;
    CheckSoundFontLoad();
    return true;
}

void OutputDevices::UseSoundFont(const QString& file) {
    p_.soundFont = file;
    p_.ui.EditSoundFont->setText(file);
    p_.system.SetSoundFont(file.toStdString());
    // The open device takes it now; a port that is no synth ignores it.
    OpenSelectedDevice();
}

void OutputDevices::CheckSoundFontLoad() {
    if (!soundFontLoad_) return;
    if (midi_->Loading()) {
        QTimer::singleShot(50, &timers_, Guarded(this, &OutputDevices::CheckSoundFontLoad));
        return;
    }
    const QString previous = *std::exchange(soundFontLoad_, std::nullopt);
    const auto problem = midi_->LoadProblem();
    if (!problem) return;
    UseSoundFont(previous);
    p_.dialogs.showError(&p_.window, ErrorBoxText(QCoreApplication::translate("Sonorix", "%1. The SoundFont before it stays in use.").arg(QString::fromStdString(*problem))));
}

void OutputDevices::BtnSoundFontClick() {
    const auto chosen = p_.files.Open(FileChooser::Kind::SoundFont, QCoreApplication::translate("Sonorix", "SoundFonts (*.sf2 *.sf3)|*.sf2;*.sf3|All files (*)|*"));
    if (!chosen) return;
    ChooseSoundFont(*chosen);
}

void OutputDevices::OpenSelectedDevice() {
    // A run goes on on the new device. What it handed ahead to the old one
    // is taken back first; those times mean nothing on another clock.
    if (transport_) transport_->Hold();
    midi_->MidiCloseDevice();
    // The device id comes from the caption: a device whose capabilities
    // could not be read leaves a gap in the list.
    midi_->MidiOpenDevice(DeviceIdFromCaption(p_.ui.ComboBoxDev->currentText().toStdString()));
    p_.showDevice(QString::fromStdString(midi_->ProductName()));
    if (!transport_) return;
    transport_->ClockChanged();
    // A synth still loading keeps no time: the run goes on by the steady clock.
    if (ownClock_) ownClock_->UseSchedule(transport_->Idle() ? midi_->Schedule() : nullptr);
    transport_->Release();
}

void OutputDevices::KeepTimeByDevice() {
    // The synth keeps time once its load has ended; a run started before
    // keeps the steady clock to its end.
    if (ownClock_ && transport_ && transport_->Idle()) ownClock_->UseSchedule(midi_->Schedule());
}

void OutputDevices::ReconnectLostOutput() {
    if (!midi_->OutputLost()) return;
    if (midi_->ReconnectOutput()) {
        lostShown_ = false;
        p_.tell(QCoreApplication::translate("Sonorix", "The sound output is connected again"), 5000);
    } else {
        p_.tell(QCoreApplication::translate("Sonorix", "No sound: the sound server does not answer"), 5000);
    }
}

void OutputDevices::NoticeLostOutput() {
    if (!lostShown_ && midi_->OutputLost()) {
        lostShown_ = true;
        p_.tell(QCoreApplication::translate("Sonorix", "The sound output was lost: the run goes on silently; Play connects "
                                                       "again once the sound server is back"),
                0);
    }
}

void OutputDevices::PlayTestNote() {
    KeepTimeByDevice();
    // As a step, on whichever clock: the window stays free while it sounds.
    if (transport_) transport_->TestNote(ReadField(p_.ui.EditNote), ReadField(p_.ui.Edit3), ReadField(p_.ui.EditIns));
}

}  // namespace sonorix
