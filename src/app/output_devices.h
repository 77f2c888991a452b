// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the window's notes go: the list of MIDI output devices and the one
// open, the SoundFont of the built-in synth, the clock a run keeps by, the
// test note, and a sound server that went away.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

QT_BEGIN_NAMESPACE
class QWidget;
namespace Ui {
class TForm1;
}
QT_END_NAMESPACE

namespace sonorix {

class DialogService;
class FileChooser;
class MidiNoteOutput;
class MidiOut;
class MidiOutSystem;
class NoteOutput;
class QtRunClock;
class Transport;
class TransportClock;

class OutputDevices {
public:
    // What the devices reach; the window owns all of it.
    struct Parts {
        Ui::TForm1& ui;
        QWidget& window;  // the error box's parent
        DialogService& dialogs;
        FileChooser& files;
        MidiOutSystem& system;
        TransportClock* runClock;  // none: a precise timer of the window's own
        QString& soundFont;      // the window's choice (UTF-8; empty for the default)
        std::function<void(const QString&)> showDevice;  // status panel 2
        std::function<void(const QString&, int timeoutMs)> tell;
    };
    explicit OutputDevices(Parts parts);
    ~OutputDevices();

    NoteOutput& noteOutput();
    TransportClock& clock();
    // Once the run exists: a due wake of the window's own clock calls `wake`.
    void Attach(Transport& transport, std::function<void()> wake);

    // Lists the devices and opens the first.
    void ListDevices();
    void OpenSelectedDevice();
    const QStringList& deviceList() const { return deviceList_; }
    // Runs from now on keep time by the open device's clock when it has one.
    void KeepTimeByDevice();
    // A sound server that went away is asked again.
    void ReconnectLostOutput();
    // After a run's wake: says once that the output was lost.
    void NoticeLostOutput();
    // The test note of the Tools tab's fields.
    void PlayTestNote();

    // See TForm1::ChooseSoundFont.
    bool ChooseSoundFont(const QString& file);
    void BtnSoundFontClick();

private:
    void UseSoundFont(const QString& file);
    // Once the synth has loaded a chosen SoundFont: if it could not, the
    // one before (kept here meanwhile) is taken again.
    void CheckSoundFontLoad();

    Parts p_;
    std::unique_ptr<MidiOut> midi_;
    std::unique_ptr<MidiNoteOutput> noteOut_;
    std::unique_ptr<QtRunClock> ownClock_;
    Transport* transport_ = nullptr;
    QStringList deviceList_;
    std::optional<QString> soundFontLoad_;
    bool lostShown_ = false;
    QObject timers_;  // a load's check goes with this object
};

}  // namespace sonorix
