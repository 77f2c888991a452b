// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/file_commands.h"
#include "app/output_devices.h"
#include "app/position_moves.h"
#include "app/setup_fields.h"
#include "mapping/map_symbol.h"
#include "score/setup.h"
#include "score/sources.h"
#include "transport/transport.h"

QT_BEGIN_NAMESPACE
class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QTimer;
namespace Ui {
class TForm1;
}
QT_END_NAMESPACE

namespace sonorix {

class ExportCommands;
class VoiceTexts;
struct FileTags;
class FieldGuidance;
class FormTransportHost;
class SetupHistory;
class SynthEngine;
class MidiOutSystem;
class NumbersLoader;
class HandlerLookup;
class ProgramStarter;
class TInfoView;
class TPianoRoll;
class LabPanel;
namespace cli {
struct Options;
}


// What the window needs from outside; tests pass fakes.
struct FormDependencies {
    DialogService* dialogs = nullptr;
    HandlerLookup* browserLookup = nullptr;  // who opens web links
    ProgramStarter* starter = nullptr;
    MidiOutSystem* midiSystem = nullptr;     // the MIDI output devices
    SynthEngine* synthEngine = nullptr;      // renders Export audio
    TransportClock* runClock = nullptr;      // a run's time; none: the window's own precise timer
    std::filesystem::path presetsFolder;     // empty: the one installed with the program
};

// The main window: owns the controls and the handlers named after them.
// Handlers read their controls, call the plain C++ below and write results
// back.
class TForm1 : public QMainWindow {
public:
    explicit TForm1(const FormDependencies& deps, QWidget* parent = nullptr);
    ~TForm1() override;

    Ui::TForm1* ui() const { return ui_.get(); }

    // Status bar panels 0..2.
    QString statusPanelText(int panel) const;
    // A short message over the panels, for what a command did or why it did nothing.
    QString statusMessage() const;

    // Data loading (FileCommands).
    void LoadData(const QString& fileName) { commands_->LoadData(fileName); }
    void AcLoad1Execute() { commands_->AcLoad1Execute(); }
    void AcLoad2Execute() { commands_->AcLoad2Execute(); }
    // A column of numbers as data: asks for the file, then the column and bands.
    // A series plays whole: every voice's range becomes all its rows.
    void AcLoadNumbersExecute();
    NumbersLoader& numbers() { return *numbers_; }
    std::int32_t DataSize() const { return static_cast<std::int32_t>(dataText_.size()); }
    const std::string& DataText() const { return dataText_; }
    // The folder pi.dat is loaded from, with its final separator.
    void setAppPath(const QString& path) { commands_->setAppPath(path); }

    // The whole setup as the controls hold it, and the controls set from one.
    Setup ReadSetup() const;
    void ApplySetup(const Setup& setup);

    // A .314 file as Load settings, any other as data: what a file dropped
    // on the window does.
    void OpenFile(const QString& fileName) { commands_->OpenFile(fileName); }

    // What the command line asked the window to open: data, settings and
    // the range; a file that cannot be read is reported in the error box.
    void OpenStartFiles(const cli::Options& options) { commands_->OpenStartFiles(options); }

    // One lookup over the current tables, switches and constants, so edits
    // take effect at the next position of a running command.
    MapResult MapSymbol(std::int64_t position, TMapKind kind);
    // The same for voice `index` (0 is voice 1), whether shown or not.
    MapResult MapVoice(std::size_t index, std::int64_t position, TMapKind kind);
    // Undo and redo of the setup (the Edit menu).
    SetupHistory& history() { return *history_; }
    // The size of the text voice `index` reads, and whether it is rows.
    std::int32_t VoiceDataSize(std::size_t index);
    bool VoiceRows(std::size_t index);
    // The voice bar: the voices, and which of them the controls show.
    SetupFields& fields() { return *fields_; }
    // The range and offsets from their fields.
    RunParameters ReadRunParameters() const;

    // MIDI output and playback.
    void OpenSelectedDevice() { devices_->OpenSelectedDevice(); }
    void ComboBoxDevChange() { devices_->OpenSelectedDevice(); }
    void AcPlayExecute();
    void BitBtn4Click() { devices_->PlayTestNote(); }
    const QStringList& deviceList() const { return devices_->deviceList(); }
    // The program last sent by Play or a step, -1 before any.
    std::int32_t lastInstrument() const { return transport_->LastInstrument(); }
    Transport& transport() { return *transport_; }

    // Export: the range as Export MIDI writes it, and as Play sounds it.
    void AcExportMidiExecute();
    void AcExportMidiHeardExecute();

    // Export audio: renders the range on a thread of its own while a
    // progress dialog (named "AudioProgress") shows how far it is; the
    // command returns at once.
    void AcExportAudioExecute();
    bool audioExportRunning() const;
    // Export clip: asks for the start (the roll's current position), the
    // length or end, the format and loudness (and a video's size and frame
    // rate), then the file, and renders as Export audio does; a video runs
    // as a job of its own beside an audio export, its progress dialog
    // named "VideoProgress".
    void AcExportClipExecute();
    void AcExportScoreExecute();
    bool videoExportRunning() const;

    // The SoundFont of the built-in synth and of audio exports (UTF-8;
    // empty for the default). A file that is no SoundFont is reported in
    // the error box and the previous choice stays; returns whether it took.
    bool ChooseSoundFont(const QString& file) { return devices_->ChooseSoundFont(file); }
    void BtnSoundFontClick() { devices_->BtnSoundFontClick(); }
    const QString& soundFont() const { return soundFont_; }

    // Play > Listening test: a blind ABX test of the data against a
    // control in a dialog of its own (AbxDialog, abx_dialog.cpp).
    void AcListeningTestExecute();

    // The note table from a key and scale, as one edit that Ctrl+Z undoes.
    void AcFillFromScaleExecute();

    // Test-note readouts.
    void EditNoteChange();
    void EditInsChange();

    // Settings files.
    void AcLoadExecute() { commands_->AcLoadExecute(); }
    void AcOpenRecipeExecute() { commands_->AcOpenRecipeExecute(); }
    void AcSaveExecute() { commands_->AcSaveExecute(); }

    // Random data.
    void BitBtn2Click() { commands_->GenerateRandomData(RGRndModeItemIndex()); }
    void RGRndModeClick(int mode) { commands_->RGRndModeClick(mode); }
    int RGRndModeItemIndex() const;

    // Info pages and their links.
    void ShowInfoPage(int page);
    void BitBtn3Click() { ShowInfoPage(0); }
    void BitBtn5Click() { ShowInfoPage(1); }
    void BitBtn6Click() { ShowInfoPage(2); }
    void InfoURLClick(const QString& url, Qt::MouseButton button);
    TInfoView* infoView() const { return InfoEdit; }

    void AcCloseExecute();
    void AcAboutExecute();
    void AcStopExecute();
    bool stopRequested() const { return transport_->StopRequested(); }

    // Moving through the data (PositionMoves).
    void AcPauseExecute();
    // Play > Fit to length: the speed at which the range lasts a length typed.
    void AcFitLengthExecute();
    void AcGotoExecute() { moves_->AcGotoExecute(); }
    void AcFindExecute() { moves_->AcFindExecute(); }
    void AcFindNextExecute() { moves_->AcFindNextExecute(); }
    void GoToPosition(std::int64_t position) { moves_->GoToPosition(position); }
    void StepPosition(int delta) { moves_->StepPosition(delta); }
    void GoToRangeEnd(bool last) { moves_->GoToRangeEnd(last); }
    bool playing() const { return transport_->Playing(); }
    bool paused() const { return transport_->Paused(); }
    TPianoRoll* pianoRoll() const { return roll_; }
    LabPanel* lab() const { return lab_; }
    // Builds the roll's view of the data and setup now, not after the
    // pause that follows an edit.
    void RebuildRoll();

protected:
    void closeEvent(QCloseEvent* event) override;

private:

    void FormCreate();
    void FormDestroy();
    bool FormClose();
    void setStatusPanel(int panel, const QString& text);
    void connectHandlers();
    // What a due wake of the run's own clock does.
    void AdvanceRun();

    friend class FormTransportHost;
    friend class ExportCommands;
    void ScheduleRollRebuild();
    void RebuildRollInBackground();
    // Guidance for a newcomer: tooltips, field and table marks, the data
    // summary, messages where a command did nothing visible.
    void SetUpGuidance();
    void UpdateDataSummary();
    void ExplainRun();
    void ShowQuickGuide();
    void tellUser(const QString& text, int timeoutMs = 8000);
    void UpdatePositionReadout();
    void SetCurrentPosition(std::int64_t position, bool follow);
    std::int64_t RangeFirst() const;
    std::int64_t RangeLast() const;

    std::unique_ptr<Ui::TForm1> ui_;
    FormDependencies deps_;
    std::array<QLabel*, 3> statusPanels_{};

    // Every line of the loaded file followed by CR LF: the only form in
    // which the data is read.
    std::string dataText_;
    // Compiled from the memos, recompiled when a memo's text changes.
    SetupFields* fields_ = nullptr;
    std::unique_ptr<NumbersLoader> numbers_;
    QButtonGroup* rndModeGroup_ = nullptr;
    QString soundFont_;
    TInfoView* InfoEdit = nullptr;
    TPianoRoll* roll_ = nullptr;
    LabPanel* lab_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QTimer* rollTimer_ = nullptr;
    std::shared_ptr<const std::string> rollText_;  // what the roll views; none after the data changed
    ScaleRequest scaleRequest_;  // offered again the next time
    QString settingsName_;       // the file name of the settings loaded or saved last
    std::filesystem::path sourceFolder_;  // where the voices' file sources are: the settings file's folder
    // What each voice reads, resolved from its source when that, its
    // range or the data change.
    const VoiceText& VoiceTextOf(std::size_t index);
    std::unique_ptr<VoiceTexts> texts_;
    QLabel* dataSummary_ = nullptr;
    FieldGuidance* guidance_ = nullptr;
    SetupHistory* history_ = nullptr;  // a child
    bool lastingMessage_ = false;  // shown until the run ends
    FileChooser files_;
    // Run control: the window only forwards commands and shows what it is told.
    std::unique_ptr<OutputDevices> devices_;
    std::unique_ptr<FormTransportHost> transportHost_;
    std::unique_ptr<Transport> transport_;
    std::unique_ptr<PositionMoves> moves_;
    std::unique_ptr<FileCommands> commands_;
    std::unique_ptr<ExportCommands> exports_;
};

}  // namespace sonorix
