// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tform1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "app/application.h"
#include "app/dialogs.h"
#include "app/export_commands.h"
#include "app/field_guidance.h"
#include "app/form_transport_host.h"
#include "app/info_view.h"
#include "app/numbers_loader.h"
#include "app/piano_roll.h"
#include "app/run_clock.h"
#include "app/scale_fill.h"
#include "app/setup_fields.h"
#include "app/window_dress.h"
#include "app/window_events.h"
#include "cli/command_line.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "common/install_paths.h"
#include "common/path_text.h"
#include "data/data_text.h"
#include "data/random_data.h"
#include "info/info_pages.h"
#include "info/open_url.h"
#include "mapping/instrument_names.h"
#include "mapping/int_read.h"
#include "mapping/note_names.h"
#include "mapping/scales.h"
#include "midi/midi_out.h"
#include "midi/playback.h"
#include "numbers/numbers_file.h"
#include "render/render.h"
#include "score/checks.h"
#include "score/clip.h"
#include "score/navigation.h"
#include "score/note_event.h"
#include "score/timeline.h"
#include "settings/presets.h"
#include "settings/settings_file.h"
#include "smf/export.h"
#include "smf/midi_writer.h"
#include "ui_TForm1.h"

namespace sonorix {

namespace {

// A file name as the operating system spells it (wide on Windows, UTF-8
// elsewhere), whatever the local 8-bit code page.
std::filesystem::path ToPath(const QString& fileName) { return std::filesystem::path(fileName.toStdU16String()); }

// What a message calls a chosen file: its name, without the folder.
QString FileNameText(const std::filesystem::path& file) { return QString::fromStdString(PathText(file.filename())); }
QString FileNameText(const QString& fileName) { return FileNameText(ToPath(fileName)); }

// The error box text of a core error: what failed, and why.
QString ErrorText(const Error& e) {
    QString text = QString::fromUtf8(e.what());
    if (!e.reason().empty()) text += QStringLiteral(": ") + QString::fromUtf8(e.reason());
    return text;
}

// Every number typed into a field is read leniently.
std::int32_t ReadField(const QLineEdit* edit) { return ReadIntLenient(edit->text().toStdString()); }

// Runs a handler and shows any error it raises in the application's error
// box. Errors are caught here, at the handler, rather than unwinding
// through Qt's signal dispatch, which does not release its own state when
// an exception passes through it.
template <typename... Args>
auto Guarded(TForm1* form, void (TForm1::*handler)(Args...)) {
    return [form, handler](Args... args) {
        try {
            (form->*handler)(args...);
        } catch (...) {
            ShowCurrentException();
        }
    };
}

}  // namespace

TForm1::TForm1(const FormDependencies& deps, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()), deps_(deps), files_(*deps.dialogs, this) {
    ui_->setupUi(this);
    const WindowParts parts = DressWindow(*ui_, *this);
    statusPanels_ = parts.statusPanels;
    positionLabel_ = parts.positionLabel;
    roll_ = parts.roll;
    rndModeGroup_ = parts.randomModes;
    connect(parts.fillFromScale, &QAction::triggered, this, Guarded(this, &TForm1::AcFillFromScaleExecute));
    connect(parts.fillFromScaleButton, &QToolButton::clicked, parts.fillFromScale, &QAction::trigger);
    rollTimer_ = new QTimer(this);
    rollTimer_->setSingleShot(true);
    rollTimer_->setInterval(200);
    // After an edit the roll builds its view on a thread of its own: a
    // million positions would hold the window for a tenth of a second.
    connect(rollTimer_, &QTimer::timeout, this, Guarded(this, &TForm1::RebuildRollInBackground));
    connect(roll_, &TPianoRoll::sourceReady, this, Guarded(this, &TForm1::UpdatePositionReadout));
    // Before any handler: the tables must be marked stale before a memo's
    // other watchers read them.
    fields_ = new SetupFields(*ui_, this);
    // Another voice shown, added or removed: the roll and what a run has
    // handed ahead follow.
    fields_->setOnVoicesChanged([this] { ScheduleRollRebuild(); });
    numbers_ = std::make_unique<NumbersLoader>(*this, *deps_.dialogs);
    connect(numbers_->AddAction(ui_->File1, ui_->AcLoad2), &QAction::triggered, this,
            Guarded(this, &TForm1::AcLoadNumbersExecute));
    roll_->setValueText([this](std::int64_t position) { return numbers_->valueText(position); });
    connectHandlers();
    FormCreate();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::connectHandlers() {
    const std::pair<QAction*, void (TForm1::*)()> actions[] = {
        {ui_->AcLoad1, &TForm1::AcLoad1Execute},       {ui_->AcLoad2, &TForm1::AcLoad2Execute},
        {ui_->AcClose, &TForm1::AcCloseExecute},       {ui_->AcPlay, &TForm1::AcPlayExecute},
        {ui_->AcStop, &TForm1::AcStopExecute},         {ui_->AcAbout, &TForm1::AcAboutExecute},
        {ui_->AcExportMidi, &TForm1::AcExportMidiExecute}, {ui_->AcExportMidiHeard, &TForm1::AcExportMidiHeardExecute},
        {ui_->AcExportAudio, &TForm1::AcExportAudioExecute}, {ui_->AcExportClip, &TForm1::AcExportClipExecute},
        {ui_->AcLoad, &TForm1::AcLoadExecute},
        {ui_->AcSave, &TForm1::AcSaveExecute},         {ui_->AcPause, &TForm1::AcPauseExecute},
        {ui_->AcGoto, &TForm1::AcGotoExecute},         {ui_->AcFind, &TForm1::AcFindExecute},
        {ui_->AcFindNext, &TForm1::AcFindNextExecute}};
    for (const auto& [action, handler] : actions) connect(action, &QAction::triggered, this, Guarded(this, handler));
    const std::pair<QPushButton*, void (TForm1::*)()> buttons[] = {
        {ui_->BitBtn4, &TForm1::BitBtn4Click}, {ui_->BitBtn2, &TForm1::BitBtn2Click},
        {ui_->BitBtn3, &TForm1::BitBtn3Click}, {ui_->BitBtn5, &TForm1::BitBtn5Click},
        {ui_->BitBtn6, &TForm1::BitBtn6Click}};
    for (const auto& [button, handler] : buttons) connect(button, &QPushButton::clicked, this, Guarded(this, handler));
    connect(ui_->BtnSoundFont, &QToolButton::clicked, this, Guarded(this, &TForm1::BtnSoundFontClick));
    // A choice by the user, not a selection made by code.
    connect(ui_->ComboBoxDev, &QComboBox::activated, this, Guarded(this, &TForm1::ComboBoxDevChange));
    connect(rndModeGroup_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) Guarded(this, &TForm1::RGRndModeClick)(id);
    });
    connect(ui_->EditNote, &QLineEdit::textChanged, this, Guarded(this, &TForm1::EditNoteChange));
    connect(ui_->EditIns, &QLineEdit::textChanged, this, Guarded(this, &TForm1::EditInsChange));
    const QPlainTextEdit* memos[4] = {ui_->MemoDef, ui_->MemoDur, ui_->MemoInst, ui_->MemoVolume};
    for (int k = 0; k < 4; ++k)
        connect(memos[k], &QPlainTextEdit::textChanged, this, &TForm1::ScheduleRollRebuild);
    // Whatever changes the setup changes the roll.
    for (QCheckBox* box : {ui_->cbDuration, ui_->cbInstrument, ui_->cbVolume})
        connect(box, &QCheckBox::toggled, this, &TForm1::ScheduleRollRebuild);
    for (QLineEdit* edit : {ui_->EditDuration, ui_->EditVol, ui_->EditNoteFrom, ui_->EditNoteTo, ui_->EditDFrom,
                            ui_->EditIFrom, ui_->EditVFrom})
        connect(edit, &QLineEdit::textChanged, this, &TForm1::ScheduleRollRebuild);
    connect(ui_->ComboBoxIns, &QComboBox::currentIndexChanged, this, &TForm1::ScheduleRollRebuild);
    connect(roll_, &TPianoRoll::positionClicked, this, [this](std::int64_t p) { Guarded(this, &TForm1::GoToPosition)(p); });
    connect(roll_, &TPianoRoll::stepRequested, this, [this](int delta) { Guarded(this, &TForm1::StepPosition)(delta); });
    connect(roll_, &TPianoRoll::homeRequested, this, [this] { Guarded(this, &TForm1::GoToRangeEnd)(false); });
    connect(roll_, &TPianoRoll::endRequested, this, [this] { Guarded(this, &TForm1::GoToRangeEnd)(true); });
    connect(roll_, &TPianoRoll::pauseToggled, ui_->AcPause, &QAction::trigger);
    SetUpGuidance();
}

void TForm1::FormCreate() {
    midi_ = std::make_unique<MidiOut>(*deps_.midiSystem);  // no device open yet
    noteOut_ = std::make_unique<MidiNoteOutput>(*midi_);
    TransportClock* clock = deps_.runClock;
    if (!clock) {
        ownClock_ = std::make_unique<QtRunClock>();
        clock = ownClock_.get();
    }
    transportHost_ = std::make_unique<FormTransportHost>(*this);
    transport_ = std::make_unique<Transport>(*transportHost_, *noteOut_, *clock);
    if (ownClock_) ownClock_->setOnWake([this] { Guarded(this, &TForm1::AdvanceRun)(); });
    MidiWriter = std::make_unique<TMIDIWriter>();
    exports_ = std::make_unique<ExportCommands>(*this, *deps_.dialogs, files_, deps_.synthEngine);
    deviceList_.clear();
    InfoEdit = new TInfoView(ui_->TabSheetInfo);
    InfoEdit->setObjectName(QStringLiteral("InfoEdit"));
    InfoEdit->setAccessibleName(QStringLiteral("Info page"));
    ui_->TabSheetInfoLayout->addWidget(InfoEdit, 1);
    connect(InfoEdit, &TInfoView::urlClicked, this, Guarded(this, &TForm1::InfoURLClick));

    appPath_ = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    FillPresetsMenu();
    // Fields that take dropped text hand files on to the window.
    HandFileDropsTo(*this, Guarded(this, &TForm1::OpenFile));

    std::vector<std::string> devices;
    midi_->GetMidiOutDevices(&devices);
    for (const auto& caption : devices) deviceList_ << QString::fromStdString(caption);
    ui_->ComboBoxDev->clear();
    ui_->ComboBoxDev->addItems(deviceList_);
    ui_->ComboBoxDev->setCurrentIndex(deviceList_.isEmpty() ? -1 : 0);
    OpenSelectedDevice();

    ui_->ComboBoxIns->clear();
    for (const auto caption : InstrumentNames) ui_->ComboBoxIns->addItem(QString::fromLatin1(caption.data(), qsizetype(caption.size())));
    ui_->ComboBoxIns->setCurrentIndex(0);

    ui_->LabelDataFile->setText(QString());
    ui_->LabelDataSize->setText(QString::number(DataSize()));
    setStatusPanel(1, QStringLiteral("STOP"));
    EditInsChange();
    EditNoteChange();
    ShowInfoPage(0);
    UpdatePositionReadout();
}

void TForm1::FormDestroy() {
    // Jobs first: a render still under way is cancelled, a sounding note ends.
    exports_.reset();
    transport_.reset();
    delete InfoEdit;
    InfoEdit = nullptr;
    if (midi_) midi_->MidiCloseDevice();
    deviceList_.clear();
    MidiWriter.reset();
    if (roll_) roll_->clearSource();
    dataText_.clear();
}

void TForm1::AcExportMidiExecute() { exports_->RunExport(false); }

void TForm1::AcExportMidiHeardExecute() { exports_->RunExport(true); }

bool TForm1::audioExportRunning() const { return exports_->audioExportRunning(); }

void TForm1::AcExportAudioExecute() { exports_->AcExportAudioExecute(); }

bool TForm1::videoExportRunning() const { return exports_->videoExportRunning(); }

void TForm1::AcExportClipExecute() { exports_->AcExportClipExecute(); }

bool TForm1::ChooseSoundFont(const QString& file) {
    if (!file.isEmpty()) {
        try {
            CheckSoundFont(ToPath(file));
        } catch (const Error& e) {
            deps_.dialogs->showError(this, ErrorBoxText(ErrorText(e)));
            return false;
        }
    }
    if (file == soundFont_) return true;
    const QString previous = soundFont_;
    UseSoundFont(file);
    // Checked, but it may still go, shrink or turn into a folder before the
    // synth has read it: then the one before comes back.
    soundFontLoad_ = previous;
    CheckSoundFontLoad();
    return true;
}

void TForm1::UseSoundFont(const QString& file) {
    soundFont_ = file;
    ui_->EditSoundFont->setText(file);
    deps_.midiSystem->SetSoundFont(file.toStdString());
    // The open device takes it now; a port that is no synth ignores it.
    OpenSelectedDevice();
}

void TForm1::CheckSoundFontLoad() {
    if (!soundFontLoad_) return;
    if (midi_->Loading()) {
        QTimer::singleShot(50, this, Guarded(this, &TForm1::CheckSoundFontLoad));
        return;
    }
    const QString previous = *std::exchange(soundFontLoad_, std::nullopt);
    const auto problem = midi_->LoadProblem();
    if (!problem) return;
    UseSoundFont(previous);
    deps_.dialogs->showError(this, ErrorBoxText(QString::fromStdString(*problem) + QStringLiteral(". The SoundFont before it stays in use.")));
}

void TForm1::BtnSoundFontClick() {
    const auto chosen = files_.Open(FileChooser::Kind::SoundFont, QStringLiteral("SoundFonts (*.sf2 *.sf3)|*.sf2;*.sf3|All files (*)|*"));
    if (!chosen) return;
    ChooseSoundFont(*chosen);
}

void TForm1::OpenSelectedDevice() {
    // A run goes on on the new device. What it handed ahead to the old one
    // is taken back first; those times mean nothing on another clock.
    if (transport_) transport_->Hold();
    midi_->MidiCloseDevice();
    // The device id comes from the caption: a device whose capabilities
    // could not be read leaves a gap in the list.
    midi_->MidiOpenDevice(DeviceIdFromCaption(ui_->ComboBoxDev->currentText().toStdString()));
    setStatusPanel(2, QString::fromStdString(midi_->ProductName()));
    if (!transport_) return;
    transport_->ClockChanged();
    // A synth still loading keeps no time: the run goes on by the steady clock.
    if (ownClock_) ownClock_->UseSchedule(transport_->Idle() ? midi_->Schedule() : nullptr);
    transport_->Release();
}

void TForm1::KeepTimeByDevice() {
    // The synth keeps time once its load has ended; a run started before
    // keeps the steady clock to its end.
    if (ownClock_ && transport_ && transport_->Idle()) ownClock_->UseSchedule(midi_->Schedule());
}

void TForm1::ReconnectLostOutput() {
    if (!midi_->OutputLost()) return;
    if (midi_->ReconnectOutput()) {
        lostShown_ = false;
        tellUser(QStringLiteral("The sound output is connected again"), 5000);
    } else {
        tellUser(QStringLiteral("No sound: the sound server does not answer"), 5000);
    }
}

void TForm1::ComboBoxDevChange() { OpenSelectedDevice(); }

void TForm1::AcPlayExecute() {
    if (exports_->midiExportRunning()) return;  // an export's event processing does not start playback
    ExplainRun();
    ReconnectLostOutput();
    KeepTimeByDevice();
    const Setup setup = ReadSetup();
    const bool several = VoiceCount(setup) > 1;
    ui_->ListView1->setColumnHidden(kVoiceColumn, !several);
    std::vector<RunVoice> voices;
    for (const std::size_t index : SoundingVoices(setup)) {
        const VoiceSetup& voice = VoiceAt(setup, index);
        voices.push_back(RunVoice{index, voice.range, voice.delayMs, NoteRule(voice, several)});
    }
    transport_->Play(voices);
}

void TForm1::AdvanceRun() {
    transport_->Advance();
    if (!lostShown_ && midi_->OutputLost()) {
        lostShown_ = true;
        tellUser(QStringLiteral("The sound output was lost: the run goes on silently; Play connects again once the sound "
                                "server is back"),
                 0);
    }
}

void TForm1::BitBtn4Click() {
    KeepTimeByDevice();
    if (ownClock_ && ownClock_->schedule() && !playing()) {
        // On the synth's clock, as a step: the window stays free meanwhile.
        NoteEvent note;
        note.note = ReadField(ui_->EditNote);
        note.noteText = ui_->EditNote->text().toStdString() + " ";
        note.volume = ReadField(ui_->Edit3);
        note.instrument = ReadField(ui_->EditIns);
        note.duration = kTestNoteMs;
        transport_->UseStepRule(NoteRule());  // the test note is channel 1's
        transport_->Audition(note, kTestNoteMs, true);
        return;
    }
    PlayTestNote(*midi_, *deps_.waiter, ReadField(ui_->EditNote), ReadField(ui_->Edit3), ReadField(ui_->EditIns));
}

QString TForm1::statusPanelText(int panel) const { return statusPanels_[panel]->text(); }

void TForm1::setStatusPanel(int panel, const QString& text) { statusPanels_[panel]->setText(text); }

void TForm1::LoadData(const QString& fileName) {
    numbers_->Forget();
    roll_->clearSource();  // it views the text about to be replaced
    rollText_.reset();
    std::string text;
    if (LoadDataText(ToPath(fileName), text)) {
        dataText_ = std::move(text);
        ui_->LabelDataFile->setText(QString::fromStdString(FileNameWithoutFolder(fileName.toStdString())));
    } else {
        dataText_.clear();
        ui_->LabelDataFile->setText(QStringLiteral("Data error"));
    }
    ui_->LabelDataSize->setText(QString::number(DataSize()));
    setWindowTitle(DataSize() > 0 ? ui_->LabelDataFile->text() + QStringLiteral(" \u2013 Sonorix") : QStringLiteral("Sonorix"));
    UpdateDataSummary();
    transport_->Rescore();
    RebuildRollInBackground();
}

void TForm1::AcLoadNumbersExecute() {
    const auto chosen = files_.Open(FileChooser::Kind::Data,
                                    QStringLiteral("Numbers (*.csv *.tsv *.txt)|*.csv;*.tsv;*.txt|All files (*)|*"));
    if (!chosen) return;
    if (auto text = numbers_->Ask(*chosen)) UseNumbers(std::move(*text));
}

void TForm1::UseNumbers(std::string text) {
    roll_->clearSource();  // it views the text about to be replaced
    rollText_.reset();
    dataText_ = std::move(text);
    ui_->LabelDataFile->setText(numbers_->caption());
    // Fill from scale offers the symbols the bands became.
    if (const auto& rules = numbers_->rules()) scaleRequest_.symbols = QString::fromStdString(BandSymbols(rules->bands));
    // Room for "7 (1013.25)" in the Value column.
    ui_->ListView1->horizontalHeader()->resizeSection(1, std::max(ui_->ListView1->columnWidth(1), 110));
    ui_->LabelDataSize->setText(QString::number(DataSize()));
    setWindowTitle(ui_->LabelDataFile->text() + QStringLiteral(" \u2013 Sonorix"));
    UpdateDataSummary();
    transport_->Rescore();
    RebuildRollInBackground();
}

void TForm1::AcLoad1Execute() {
    // Beside the program first; an installed program keeps it in its data folder.
    QString file = appPath_ + QStringLiteral("pi.dat");
    if (!QFileInfo::exists(file))
        if (const auto found = FindDataFile("pi.dat")) file = QString::fromStdU16String(found->u16string());
    LoadData(file);
}

void TForm1::AcLoad2Execute() {
    const auto chosen = files_.Open(FileChooser::Kind::Data, QStringLiteral("Data files (*.dat)|*.dat|Text files (*.txt)|*.txt|All files (*)|*"));
    if (!chosen) return;
    LoadData(*chosen);
}

MapResult TForm1::MapSymbol(std::int64_t position, TMapKind kind) { return fields_->Map(dataText_, position, kind); }

MapResult TForm1::MapVoice(std::size_t index, std::int64_t position, TMapKind kind) {
    return fields_->MapVoice(index, dataText_, position, kind);
}

RunParameters TForm1::ReadRunParameters() const { return fields_->Range(); }

void TForm1::AcFillFromScaleExecute() {
    const auto answer = deps_.dialogs->askScale(this, scaleRequest_);
    if (!answer) return;
    scaleRequest_ = *answer;
    bool filled = false;
    tellUser(FillNoteTable(*ui_->MemoDef, *answer, &filled));
    // General MIDI plays drums on channel 10 only.
    if (filled && answer->drums) ui_->SpinVoiceChannel->setValue(kDrumChannel);
}

void TForm1::EditNoteChange() {
    const std::int64_t shown = std::int64_t{ReadIntLenient(ui_->EditNote->text().toStdString())} - 12;
    // Wraps like the 32-bit arithmetic it stands for.
    ui_->LabelDebugNote->setText(QStringLiteral("= ") +
                                 QString::fromStdString(NoteNumberToName(static_cast<std::int32_t>(static_cast<std::uint32_t>(shown)))));
}

void TForm1::EditInsChange() {
    const int index = ReadIntLenient(ui_->EditIns->text().toStdString());
    const QString caption = index >= 0 && index < ui_->ComboBoxIns->count() ? ui_->ComboBoxIns->itemText(index) : QString();
    ui_->LabelDebugInstr->setText(QStringLiteral("= ") + caption);
}

Setup TForm1::ReadSetup() const {
    Setup setup = fields_->Read();
    setup.soundFont = soundFont_.toStdString();
    setup.numbers = numbers_->rules();
    return setup;
}

void TForm1::ApplySetup(const Setup& setup) {
    fields_->Apply(setup);
    ChooseSoundFont(QString::fromStdString(setup.soundFont));
    // Rules made for a data set apply to the numbers loaded and the next load.
    if (setup.numbers) {
        numbers_->setRules(*setup.numbers);
        if (auto text = numbers_->Reload(*setup.numbers)) UseNumbers(std::move(*text));
    }
}

void TForm1::LoadSettingsFile(const QString& fileName) {
    // A file that cannot be read changes nothing, a run under way included.
    const std::optional<Setup> setup = ReadSettingsFile(fileName);
    if (!setup) return;
    ui_->AcStop->trigger();
    setStatusPanel(0, QString());
    ApplySetup(*setup);
}

void TForm1::ApplySettingsFile(const QString& fileName) {
    if (const std::optional<Setup> setup = ReadSettingsFile(fileName)) {
        setStatusPanel(0, QString());
        ApplySetup(*setup);
    }
}

std::optional<Setup> TForm1::ReadSettingsFile(const QString& fileName) {
    try {
        Setup setup = LoadSetup(ToPath(fileName));
        settingsName_ = QFileInfo(fileName).fileName();
        return setup;
    } catch (const Error& e) {
        deps_.dialogs->showError(this, ErrorBoxText(ErrorText(e)));
        return std::nullopt;
    }
}

void TForm1::FillPresetsMenu() {
    std::filesystem::path folder = deps_.presetsFolder;
    if (folder.empty())
        if (const auto found = FindDataFile("presets")) folder = *found;
    ui_->Presets1->clear();
    for (const Preset& preset : ListPresets(folder)) {
        QAction* action = ui_->Presets1->addAction(QString::fromStdString(preset.name));
        const QString description = QString::fromStdString(preset.description);
        if (!description.isEmpty()) {
            action->setToolTip(description);
            action->setStatusTip(description);
        }
        const QString file = QString::fromStdU16String(preset.file.u16string());
        // A preset leaves a run playing, so that presets can be auditioned:
        // its tables are heard from the next position.
        connect(action, &QAction::triggered, this, [load = Guarded(this, &TForm1::ApplySettingsFile), file] { load(file); });
    }
    ui_->Presets1->setEnabled(!ui_->Presets1->isEmpty());
}

void TForm1::OpenFile(const QString& fileName) {
    if (fileName.endsWith(QLatin1String(".314"), Qt::CaseInsensitive)) {
        LoadSettingsFile(fileName);
    } else {
        LoadData(fileName);
    }
}

void TForm1::AcLoadExecute() {
    const auto chosen = files_.Open(FileChooser::Kind::Settings, QStringLiteral("Settings files (*.314)|*.314"));
    if (!chosen) return;
    LoadSettingsFile(*chosen);
}

void TForm1::AcSaveExecute() {
    const auto chosen = files_.Save(FileChooser::Kind::Settings, QStringLiteral("Settings files (*.314)|*.314"), QStringLiteral("314"));
    if (!chosen) return;
    try {
        SaveSetup(ToPath(*chosen), ReadSetup());
    } catch (const Error& e) {
        // With the system's reason: a full disk says so.
        deps_.dialogs->showError(this, ErrorBoxText(ErrorText(e)));
        return;
    }
    settingsName_ = QFileInfo(*chosen).fileName();
    tellUser(QStringLiteral("Saved ") + FileNameText(*chosen));
}

void TForm1::OpenStartFiles(const cli::Options& options) {
    auto readable = [this](const std::filesystem::path& file, const QString& what) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return true;
        deps_.dialogs->showError(this, QStringLiteral("Cannot open %1 %2")
                                           .arg(what, QString::fromStdU16String(file.u16string())));
        return false;
    };
    if (options.settings && readable(*options.settings, QStringLiteral("settings file")))
        LoadSettingsFile(QString::fromStdU16String(options.settings->u16string()));
    if (options.pi) AcLoad1Execute();
    if (options.data) LoadData(QString::fromStdU16String(options.data->u16string()));
    if (options.numbers)
        if (auto text = numbers_->Load(QString::fromStdU16String(options.numbers->u16string()),
                                       cli::NumberRulesOf(options, numbers_->rules())))
            UseNumbers(std::move(*text));
    if (options.from) ui_->EditNoteFrom->setText(QString::number(*options.from));
    if (options.to) ui_->EditNoteTo->setText(QString::number(*options.to));
    if (options.soundFont) ChooseSoundFont(QString::fromStdU16String(options.soundFont->u16string()));
}

int TForm1::RGRndModeItemIndex() const { return rndModeGroup_->checkedId(); }

void TForm1::RGRndModeClick(int mode) {
    if (const auto range = RandomModeDefaultRange(mode)) {
        ui_->EditRndMin->setText(QString::fromLatin1(range->min.data(), qsizetype(range->min.size())));
        ui_->EditRndMax->setText(QString::fromLatin1(range->max.data(), qsizetype(range->max.size())));
    }
}

namespace {

// The 8-bit text of a field, as an ANSI conversion gives it: a character
// the code page lacks becomes '?'.
std::string FieldBytes(const QString& text) {
    std::string out;
    out.reserve(size_t(text.size()));
    for (const char32_t cp : text.toUcs4()) out += static_cast<char>(CodePointToCp1252(cp).value_or('?'));
    return out;
}

}  // namespace

void TForm1::BitBtn2Click() {
    const auto chosen = files_.Save(FileChooser::Kind::Data, QStringLiteral("Data files (*.dat)|*.dat"), QStringLiteral("dat"));
    if (!chosen) return;
    RandomDataFields fields;
    fields.count = FieldBytes(ui_->EditRndCnt->text());
    fields.mode = RGRndModeItemIndex();
    fields.min = FieldBytes(ui_->EditRndMin->text());
    fields.max = FieldBytes(ui_->EditRndMax->text());
    fields.subset = FieldBytes(ui_->EditRndSubset->text());
    SaveRandomData(ToPath(*chosen), fields, RandomSeedFromClock());
    tellUser(QStringLiteral("Generated ") + FileNameText(*chosen));
}

void TForm1::ShowInfoPage(int page) {
    InfoEdit->clearLines();
    for (const InfoLine& line : InfoPageLines(page)) InfoEdit->addLine(QString::fromStdString(line.text), line.style);
}

void TForm1::InfoURLClick(const QString& url, Qt::MouseButton) {
    if (deps_.browserLookup && deps_.starter) OpenURL(url.toStdString(), *deps_.browserLookup, *deps_.starter);
}

void TForm1::AcCloseExecute() { close(); }

void TForm1::AcStopExecute() {
    transport_->Stop();
    ui_->AcPause->setChecked(false);
}

void TForm1::AcPauseExecute() {
    // The action toggles its own check; the transport says what holds.
    transport_->SetPaused(!transport_->Paused());
    ui_->AcPause->setChecked(transport_->Paused());
}

std::int64_t TForm1::RangeFirst() const { return ReadRunParameters().noteFrom; }

std::int64_t TForm1::RangeLast() const { return LastNotePosition(ReadRunParameters(), DataSize()); }

void TForm1::SetCurrentPosition(std::int64_t position, bool follow) {
    roll_->setCurrentPosition(position, follow);
    UpdatePositionReadout();
}

void TForm1::GoToPosition(std::int64_t position) { MoveToPosition(position, QString()); }

void TForm1::MoveToPosition(std::int64_t position, const QString& found) {
    const RunParameters range = ReadRunParameters();
    const bool outside = position < range.noteFrom || position > LastNotePosition(range, DataSize());
    if (playing()) transport_->JumpTo(position);
    // Stopped, the position becomes "Note from"; playing, only a jump out of
    // the range moves it, for the next pass as the run does.
    const RunParameters moved = RangeMovedTo(range, position, DataSize());
    QString said = found;
    if (!playing() || outside) {
        ui_->EditNoteFrom->setText(QString::number(moved.noteFrom));
        if (moved.noteTo != range.noteTo) {
            ui_->EditNoteTo->setText(QString::number(moved.noteTo));
            const QString text = QStringLiteral("Range moved to %1\u2013%2")
                                     .arg(QString::fromStdString(FormatCount(moved.noteFrom)),
                                          QString::fromStdString(FormatCount(moved.noteTo)));
            said = said.isEmpty() ? text : said + QStringLiteral(" \u00B7 ") + text;
        }
    }
    if (!said.isEmpty()) tellUser(said);
    SetCurrentPosition(position, true);
}

void TForm1::ShowRollFocused() {
    ui_->PageControl1->setCurrentWidget(ui_->TabSheet2);
    roll_->setFocus(Qt::OtherFocusReason);
}

void TForm1::GoToRangeEnd(bool last) { GoToPosition(last ? RangeLast() : RangeFirst()); }

void TForm1::StepPosition(int delta) {
    const std::int64_t from = roll_->currentPosition() > 0 ? roll_->currentPosition() : RangeFirst() - delta;
    const std::int64_t position = std::clamp<std::int64_t>(from + delta, std::min(RangeFirst(), RangeLast()),
                                                           std::max(RangeFirst(), RangeLast()));
    if (playing()) {
        GoToPosition(position);
        return;
    }
    // Sounds as Play would, cut at a second so stepping stays quick; the
    // next step cuts it sooner. The transport marks the position.
    KeepTimeByDevice();
    // On the shown voice's channel, as Play sounds that voice.
    const Setup setup = ReadSetup();
    transport_->UseStepRule(NoteRule(VoiceAt(setup, fields_->SelectedVoice()), VoiceCount(setup) > 1));
    transport_->Audition(ResolveEvent(*transportHost_, ReadRunParameters(), position), 1000);
}

void TForm1::AcGotoExecute() {
    const QString current = QString::number(roll_->currentPosition() > 0 ? roll_->currentPosition() : RangeFirst());
    const auto answer = deps_.dialogs->askText(this, QStringLiteral("Go to position:"), current);
    if (!answer) return;
    bool ok = false;
    const qlonglong position = answer->trimmed().toLongLong(&ok);
    if (!ok || position < 1 || position > std::max<qlonglong>(DataSize(), 1)) {
        tellUser(QStringLiteral("No position %1: the data has positions 1 to %2")
                              .arg(answer->trimmed(), QString::fromStdString(FormatCount(DataSize()))));
        return;
    }
    GoToPosition(position);
    ShowRollFocused();
}

void TForm1::AcFindExecute() {
    const auto answer = deps_.dialogs->askText(this, QStringLiteral("Find symbols:"), findText_);
    if (!answer || answer->isEmpty()) return;
    findText_ = *answer;
    AcFindNextExecute();
}

void TForm1::AcFindNextExecute() {
    if (findText_.isEmpty()) {
        AcFindExecute();
        return;
    }
    const auto symbols = Utf8ToCp1252(findText_.toStdString());
    const auto hit = symbols ? FindSymbols(dataText_, *symbols, roll_->currentPosition()) : std::nullopt;
    if (!hit) {
        tellUser(QStringLiteral("\"%1\" not found").arg(findText_));
        return;
    }
    MoveToPosition(hit->position, hit->wrapped ? QStringLiteral("\"%1\" at %2 (from the start again)")
                                                   .arg(findText_, QString::fromStdString(FormatCount(hit->position)))
                                             : QStringLiteral("\"%1\" at %2")
                                                   .arg(findText_, QString::fromStdString(FormatCount(hit->position))));
    ShowRollFocused();
}

void TForm1::ScheduleRollRebuild() {
    rollTimer_->start();
    // Notes handed ahead were resolved before the edit.
    if (transport_) transport_->Rescore();
}

void TForm1::SetUpGuidance() {
    OpenMenusFromKeyboard(*ui_, *this);
    auto* guide = new QAction(QStringLiteral("Quick guide"), this);
    guide->setObjectName(QStringLiteral("AcQuickGuide"));
    guide->setShortcut(QKeySequence::HelpContents);
    ui_->Help1->insertAction(ui_->AcAbout, guide);
    connect(guide, &QAction::triggered, this, Guarded(this, &TForm1::ShowQuickGuide));

    LetShortcutsThroughFields(*this);
    dataSummary_ = ui_->LabelDataSummary;

    guidance_ = new FieldGuidance(*ui_, this);
    QPlainTextEdit* memos[4] = {ui_->MemoDef, ui_->MemoDur, ui_->MemoInst, ui_->MemoVolume};
    connect(memos[mkNote], &QPlainTextEdit::textChanged, this, &TForm1::UpdateDataSummary);
    UpdateDataSummary();
}

void TForm1::UpdateDataSummary() {
    if (!dataSummary_) return;
    dataSummary_->setText(DataSize() == 0 ? QString()
                                          : QString::fromStdString(DataSummaryText(SummarizeData(dataText_, fields_->Table(mkNote)))));
}

void TForm1::ExplainRun() {
    if (DataSize() == 0) {
        tellUser(QStringLiteral("No data loaded: File \u2192 Load predefined PI data (Ctrl+Q)"));
        return;
    }
    const RunParameters p = ReadRunParameters();
    if (LastNotePosition(p, DataSize()) < p.noteFrom) {
        // With Loop on such a run goes on until Stop: the message stays as long.
        lastingMessage_ = ui_->cbLoop->isChecked();
        tellUser(QStringLiteral("The range %1\u2013%2 holds no position").arg(p.noteFrom).arg(p.noteTo),
                 lastingMessage_ ? 0 : 8000);
    }
}

void TForm1::tellUser(const QString& text, int timeoutMs) { ui_->StatusBar1->showMessage(text, timeoutMs); }

QString TForm1::statusMessage() const { return ui_->StatusBar1->currentMessage(); }

void TForm1::ShowQuickGuide() {
    ui_->PageControl1->setCurrentWidget(ui_->TabSheetInfo);
    InfoEdit->clearLines();
    for (const InfoLine& line : QuickGuideLines()) InfoEdit->addLine(QString::fromStdString(line.text), line.style);
}

void TForm1::RebuildRollInBackground() {
    rollTimer_->stop();
    // Copied once per data text: a table edit hands the same text on.
    if (!rollText_) rollText_ = std::make_shared<const std::string>(dataText_);
    roll_->setSourceAsync(rollText_, ReadSetup());
    UpdatePositionReadout();
}

void TForm1::RebuildRoll() {
    rollTimer_->stop();
    roll_->setSource(dataText_, ReadSetup());
    UpdatePositionReadout();
}

void TForm1::UpdatePositionReadout() {
    if (DataSize() == 0) {
        positionLabel_->setText(QStringLiteral("No data loaded"));
        return;
    }
    const Timeline* timeline = roll_->timeline();
    const std::int64_t position = roll_->currentPosition();
    // The roll's position and timeline are voice 1's, whichever voice is shown.
    const RunParameters range = fields_->VoiceRange(0);
    const std::int64_t last = LastNotePosition(range, DataSize());
    std::string text = "Position " + FormatCount(position) + " of " + FormatCount(std::max(last, position));
    // Times only from a view of the range the fields hold: a range just
    // moved, or a view still building, shows none rather than another's.
    if (timeline && timeline->First() == range.noteFrom && timeline->Last() == last)
        text += " \u00B7 " + FormatClock(roll_->startMs(position)) + " of " + FormatClock(roll_->runMs());
    positionLabel_->setText(QString::fromStdString(text));
}

void TForm1::AcAboutExecute() {
    deps_.dialogs->showMessage(this, QStringLiteral("Sonorix (3.1415926535...) via MIDI v1.0.0\r\n"
                                                    "Copyright (c) 2026 the Sonorix developers\r\n"
                                                    "Listen to the digits of pi."));
}

bool TForm1::FormClose() {
    // The question holds a run where it is, as a box that blocks always did.
    transport_->Hold();
    if (!deps_.dialogs->askYesNo(this, QStringLiteral("Close application?"))) {
        transport_->Release();
        return false;
    }
    ui_->AcStop->trigger();
    transport_->Release();
    exports_->CancelAll();
    return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (FormClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace sonorix
