// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tform1.h"

#include <QCoreApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "app/application.h"
#include "app/dialogs.h"
#include "app/lab_panel.h"
#include "app/export_commands.h"
#include "app/field_guidance.h"
#include "app/file_commands.h"
#include "app/fit_length.h"
#include "app/handler_guard.h"
#include "app/form_transport_host.h"
#include "app/info_view.h"
#include "app/numbers_loader.h"
#include "app/output_devices.h"
#include "app/piano_roll.h"
#include "app/scale_fill.h"
#include "app/setup_fields.h"
#include "app/setup_history.h"
#include "app/theme.h"
#include "app/voice_texts.h"
#include "app/window_dress.h"
#include "app/window_events.h"
#include "common/path_text.h"
#include "info/info_pages.h"
#include "info/open_url.h"
#include "mapping/instrument_names.h"
#include "score/navigation.h"
#include "score/voices.h"
#include "mapping/int_read.h"
#include "mapping/note_names.h"
#include "mapping/scales.h"
#include "score/checks.h"
#include "ui_TForm1.h"

namespace sonorix {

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
    fields_->setOnVoicesChanged([this] {
        ShowVoiceColumn(*ui_->ListView1, fields_->VoiceCount() > 1);
        ScheduleRollRebuild();
    });
    numbers_ = std::make_unique<NumbersLoader>(*this, *deps_.dialogs);
    texts_ = std::make_unique<VoiceTexts>(
        VoiceTexts::Parts{*fields_, *numbers_, dataText_, sourceFolder_, [this](const QString& text) { tellUser(text); }});
    connect(numbers_->AddAction(ui_->File1, ui_->AcLoad2), &QAction::triggered, this,
            Guarded(this, &TForm1::AcLoadNumbersExecute));
    roll_->setValueText([this](std::int64_t position) { return numbers_->valueText(position); });
    roll_->setLabelText([this](std::int64_t position) { return numbers_->labelText(position); });
    connectHandlers();
    lab_ = new LabPanel({ui_->PageControl1, ui_->Play1, roll_, numbers_.get(),
                         [this] {
                             if (!rollText_) rollText_ = std::make_shared<const std::string>(dataText_);
                             return rollText_;
                         },
                         [this] { return ReadSetup(); },
                         [this] { return QString::fromStdString(PathText(commands_->DataFile().filename())); },
                         [this](const QString& text) { tellUser(text); },
                         // A jump keeps the range and is heard and announced as a step.
                         // Before any position, a step marks the range's first.
                         [this](std::int64_t position) {
                             if (roll_->currentPosition() <= 0) StepPosition(0);
                             if (roll_->currentPosition() > 0)
                                 StepPosition(static_cast<int>(position - roll_->currentPosition()));
                         }},
                        this);
    // The page counts what the roll shows, once the roll has it.
    connect(roll_, &TPianoRoll::sourceReady, lab_, &LabPanel::Refresh);
    connect(lab_->listeningTestAction(), &QAction::triggered, this, Guarded(this, &TForm1::AcListeningTestExecute));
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
        {ui_->AcExportScore, &TForm1::AcExportScoreExecute},
        {ui_->AcLoad, &TForm1::AcLoadExecute},         {ui_->AcOpenRecipe, &TForm1::AcOpenRecipeExecute},
        {ui_->AcSave, &TForm1::AcSaveExecute},         {ui_->AcPause, &TForm1::AcPauseExecute},
        {ui_->AcGoto, &TForm1::AcGotoExecute},         {ui_->AcFind, &TForm1::AcFindExecute},
        {ui_->AcFindNext, &TForm1::AcFindNextExecute}, {ui_->AcFitLength, &TForm1::AcFitLengthExecute}};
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
    connect(fields_->noteNamesChoice(), &QComboBox::currentIndexChanged, this, &TForm1::ScheduleRollRebuild);
    connect(ui_->ComboDurationUnit, &QComboBox::currentIndexChanged, this, &TForm1::ScheduleRollRebuild);
    connect(ui_->SpinSpeed, &QDoubleSpinBox::valueChanged, this, &TForm1::ScheduleRollRebuild);
    for (QLineEdit* edit : {ui_->EditTempo, ui_->EditMeter})
        connect(edit, &QLineEdit::textChanged, this, &TForm1::ScheduleRollRebuild);
    connect(roll_, &TPianoRoll::positionClicked, this, [this](std::int64_t p) { Guarded(this, &TForm1::GoToPosition)(p); });
    connect(roll_, &TPianoRoll::stepRequested, this, [this](int delta) { Guarded(this, &TForm1::StepPosition)(delta); });
    connect(roll_, &TPianoRoll::homeRequested, this, [this] { Guarded(this, &TForm1::GoToRangeEnd)(false); });
    connect(roll_, &TPianoRoll::endRequested, this, [this] { Guarded(this, &TForm1::GoToRangeEnd)(true); });
    connect(roll_, &TPianoRoll::pauseToggled, ui_->AcPause, &QAction::trigger);
    SetUpGuidance();
}

void TForm1::FormCreate() {
    devices_ = std::make_unique<OutputDevices>(OutputDevices::Parts{
        *ui_, *this, *deps_.dialogs, files_, *deps_.midiSystem, deps_.runClock, soundFont_,
        [this](const QString& name) { setStatusPanel(2, name); },
        [this](const QString& text, int timeoutMs) { tellUser(text, timeoutMs); }});
    transportHost_ = std::make_unique<FormTransportHost>(*this);
    transport_ = std::make_unique<Transport>(*transportHost_, devices_->noteOutput(), devices_->clock());
    devices_->Attach(*transport_, Guarded(this, &TForm1::AdvanceRun));
    moves_ = std::make_unique<PositionMoves>(PositionMoves::Parts{
        *ui_, *this, *deps_.dialogs, *fields_, *roll_, *transport_, *transportHost_, dataText_,
        [this](const QString& text) { tellUser(text); }, [this](std::int64_t p) { SetCurrentPosition(p, true); },
        [this] { devices_->KeepTimeByDevice(); }});
    exports_ = std::make_unique<ExportCommands>(*this, *deps_.dialogs, files_, deps_.synthEngine);
    InfoEdit = new TInfoView(ui_->TabSheetInfo);
    InfoEdit->setObjectName(QStringLiteral("InfoEdit"));
    InfoEdit->setAccessibleName(QCoreApplication::translate("Sonorix", "Info page"));
    ui_->TabSheetInfoLayout->addWidget(InfoEdit, 1);
    connect(InfoEdit, &TInfoView::urlClicked, this, Guarded(this, &TForm1::InfoURLClick));

    commands_ = std::make_unique<FileCommands>(FileCommands::Parts{
        *ui_, *this, *deps_.dialogs, files_, *numbers_, *roll_, dataText_, settingsName_, scaleRequest_,
        deps_.presetsFolder, [this] { return ReadSetup(); },
        [this](const Setup& setup, const QString& step) {
            if (history_) history_->Record(step, [&] { ApplySetup(setup); });
            else ApplySetup(setup);
        },
        [this](const QString& file) { return ChooseSoundFont(file); },
        [this] {
            texts_->DataChanged();  // what the voices' sources were made from is gone
            rollText_.reset();
            UpdateDataSummary();
            texts_->TellRangeBeyondData(fields_->Read());
            transport_->Rescore();
            RebuildRollInBackground();
        },
        [this](const QString& text) { tellUser(text); }, [this](const QString& notice) { setStatusPanel(0, notice); }});
    commands_->FillPresetsMenu();
    // Fields that take dropped text hand files on to the window.
    HandFileDropsTo(*this, Guarded(this, &TForm1::OpenFile));

    devices_->ListDevices();

    ui_->ComboBoxIns->clear();
    for (const auto caption : InstrumentNames) ui_->ComboBoxIns->addItem(QString::fromLatin1(caption.data(), qsizetype(caption.size())));
    ui_->ComboBoxIns->setCurrentIndex(0);

    ui_->LabelDataFile->setText(QString());
    ui_->LabelDataSize->setText(QString::number(DataSize()));
    setStatusPanel(1, QCoreApplication::translate("Sonorix", "STOP"));
    EditInsChange();
    EditNoteChange();
    ShowInfoPage(0);
    UpdatePositionReadout();
    // Once the controls hold the start-up setup. Undo restores the controls
    // only: the data and the numbers loaded stay.
    history_ = new SetupHistory({[this] { return ReadSetup(); },
                                 [this](const Setup& setup) {
                                     fields_->Apply(setup);
                                     if (QString::fromStdString(setup.soundFont) != soundFont_)
                                         ChooseSoundFont(QString::fromStdString(setup.soundFont));
                                 }},
                                this);
    history_->Watch(*ui_->TabSheet1);
    AddViewMenu(*this, AddEditMenu(*this, ui_->File1, *history_));
}

void TForm1::FormDestroy() {
    // Jobs first: a render still under way is cancelled, a sounding note ends.
    exports_.reset();
    moves_.reset();
    transport_.reset();
    delete InfoEdit;
    InfoEdit = nullptr;
    devices_.reset();  // closes the device
    if (roll_) roll_->clearSource();
    dataText_.clear();
}

void TForm1::AcExportMidiExecute() { exports_->RunExport(false); }

void TForm1::AcExportMidiHeardExecute() { exports_->RunExport(true); }

bool TForm1::audioExportRunning() const { return exports_->audioExportRunning(); }

void TForm1::AcExportAudioExecute() { exports_->AcExportAudioExecute(); }

bool TForm1::videoExportRunning() const { return exports_->videoExportRunning(); }

void TForm1::AcExportClipExecute() { exports_->AcExportClipExecute(); }
void TForm1::AcExportScoreExecute() { exports_->AcExportScoreExecute(); }

void TForm1::AcPlayExecute() {
    if (exports_->midiExportRunning()) return;  // an export's event processing does not start playback
    ExplainRun();
    devices_->ReconnectLostOutput();
    devices_->KeepTimeByDevice();
    const Setup setup = ReadSetup();
    const bool several = setup.voices.size() > 1;
    std::vector<RunVoice> voices;
    for (const std::size_t index : SoundingVoices(setup)) {
        const VoiceSetup& voice = setup.voices[index];
        voices.push_back(RunVoice{index, voice.range, HeardDelayMs(setup.time, voice), NoteRule(voice, several)});
    }
    transport_->Play(voices);
}

void TForm1::AdvanceRun() {
    transport_->Advance();
    devices_->NoticeLostOutput();
}

QString TForm1::statusPanelText(int panel) const { return statusPanels_[panel]->text(); }

void TForm1::setStatusPanel(int panel, const QString& text) { statusPanels_[panel]->setText(text); }

MapResult TForm1::MapSymbol(std::int64_t position, TMapKind kind) { return fields_->Map(dataText_, position, kind); }

MapResult TForm1::MapVoice(std::size_t index, std::int64_t position, TMapKind kind) {
    return fields_->MapVoice(index, VoiceTextOf(index).text, position, kind);
}

std::int32_t TForm1::VoiceDataSize(std::size_t index) {
    return static_cast<std::int32_t>(VoiceTextOf(index).text.size());
}

bool TForm1::VoiceRows(std::size_t index) { return VoiceTextOf(index).rows; }

const VoiceText& TForm1::VoiceTextOf(std::size_t index) { return texts_->Of(index); }

RunParameters TForm1::ReadRunParameters() const { return fields_->Range(); }

void TForm1::AcFillFromScaleExecute() {
    const auto answer = deps_.dialogs->askScale(this, scaleRequest_);
    if (!answer) return;
    scaleRequest_ = *answer;
    history_->Record(QCoreApplication::translate("Sonorix", "Fill from scale"), [&] {
        bool filled = false;
        tellUser(FillNoteTable(*ui_->MemoDef, *answer, &filled, fields_->ShownNoteNaming()));
        // General MIDI plays drums on channel 10 only.
        if (filled && answer->drums) ui_->SpinVoiceChannel->setValue(kDrumChannel);
    });
}

void TForm1::EditNoteChange() {
    ui_->LabelDebugNote->setText(QStringLiteral("= ") +
                                 QString::fromStdString(ShownNoteName(ReadIntLenient(ui_->EditNote->text().toStdString()))));
}

void TForm1::EditInsChange() {
    const int index = ReadIntLenient(ui_->EditIns->text().toStdString());
    const QString caption = index >= 0 && index < ui_->ComboBoxIns->count() ? ui_->ComboBoxIns->itemText(index) : QString();
    ui_->LabelDebugInstr->setText(QStringLiteral("= ") + caption);
}

void TForm1::AcLoadNumbersExecute() {
    history_->Record(QCoreApplication::translate("Sonorix", "Load numbers"), [this] {
        if (!commands_->AcLoadNumbersExecute()) return;
        for (const std::string& column : numbers_->takeMoreColumns())
            if (!fields_->AddVoiceReading("column:" + column)) break;
        const std::int32_t rows = DataSize();
        fields_->SetEveryRange(1, std::max(rows, 1));
        tellUser(QCoreApplication::translate("Sonorix", "%1 %2, all in the range")
                     .arg(QString::fromStdString(FormatCount(rows)),
                          rows == 1 ? QCoreApplication::translate("Sonorix", "row") : QCoreApplication::translate("Sonorix", "rows")));
    });
}

Setup TForm1::ReadSetup() const {
    Setup setup = fields_->Read();
    setup.soundFont = soundFont_.toStdString();
    setup.numbers = numbers_->rules();
    setup.sharedRows = numbers_->loaded();
    setup.numbersFile = numbers_->file();
    setup.sourceFolder = sourceFolder_;
    return setup;
}

void TForm1::ApplySetup(const Setup& setup) {
    fields_->Apply(setup);
    sourceFolder_ = setup.sourceFolder;
    ChooseSoundFont(QString::fromStdString(setup.soundFont));
    // Rules made for a data set apply to the numbers loaded and the next load.
    if (setup.numbers) {
        numbers_->setRules(*setup.numbers);
        if (auto text = numbers_->Reload(*setup.numbers)) commands_->UseNumbers(std::move(*text));
    }
}

int TForm1::RGRndModeItemIndex() const { return rndModeGroup_->checkedId(); }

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

void TForm1::AcFitLengthExecute() { FitToLength(*this, *deps_.dialogs, dataText_, ReadSetup(), *ui_->SpinSpeed, *statusBar()); }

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

void TForm1::ScheduleRollRebuild() {
    rollTimer_->start();
    // Notes handed ahead were resolved before the edit.
    if (transport_) transport_->Rescore();
}

void TForm1::SetUpGuidance() {
    OpenMenusFromKeyboard(*ui_, *this);
    auto* guide = new QAction(QCoreApplication::translate("Sonorix", "Quick guide"), this);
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
                                          : DataSummaryLine(SummarizeData(dataText_, fields_->Table(mkNote))));
}

void TForm1::ExplainRun() {
    if (DataSize() == 0) {
        tellUser(QCoreApplication::translate("Sonorix", "No data loaded: File → Load predefined PI data (Ctrl+Q)"));
        return;
    }
    const RunParameters p = ReadRunParameters();
    if (LastNotePosition(p, DataSize()) < p.noteFrom) {
        // With Loop on such a run goes on until Stop: the message stays as long.
        lastingMessage_ = ui_->cbLoop->isChecked();
        tellUser(QCoreApplication::translate("Sonorix", "The range %1–%2 holds no position").arg(p.noteFrom).arg(p.noteTo),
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
    lab_->Refresh();
}

void TForm1::UpdatePositionReadout() {
    if (DataSize() == 0) {
        positionLabel_->setText(QCoreApplication::translate("Sonorix", "No data loaded"));
        return;
    }
    const Timeline* timeline = roll_->timeline();
    const std::int64_t position = roll_->currentPosition();
    // The roll's position and timeline are voice 1's, whichever voice is shown.
    const RunParameters range = fields_->VoiceRange(0);
    const std::int64_t last = LastNotePosition(range, DataSize());
    QString text = QCoreApplication::translate("Sonorix", "Position %1 of %2")
                       .arg(QString::fromStdString(FormatCount(position)),
                            QString::fromStdString(FormatCount(std::max(last, position))));
    // Times only from a view of the range the fields hold: a range just
    // moved, or a view still building, shows none rather than another's.
    if (timeline && timeline->First() == range.noteFrom && timeline->Last() == last)
    {
        text += QStringLiteral(" \u00B7 ") + QCoreApplication::translate("Sonorix", "%1 of %2")
                                                 .arg(QString::fromStdString(FormatClock(roll_->startMs(position))),
                                                      QString::fromStdString(FormatClock(roll_->runMs())));
        const std::string bar = BarBeatText(roll_->startMs(position), fields_->Time());
        if (!bar.empty()) text += QStringLiteral(" \u00B7 ") + QString::fromStdString(bar);
    }
    positionLabel_->setText(text);
}

void TForm1::AcAboutExecute() {
    deps_.dialogs->showMessage(this, QCoreApplication::translate("Sonorix", "Sonorix (3.1415926535...) via MIDI v1.0.0\r\n"
                                                                         "Copyright (c) 2026 the Sonorix developers\r\n"
                                                                         "Listen to the digits of pi."));
}

bool TForm1::FormClose() {
    // The question holds a run where it is, as a box that blocks always did.
    transport_->Hold();
    if (!deps_.dialogs->askYesNo(this, QCoreApplication::translate("Sonorix", "Close application?"))) {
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
