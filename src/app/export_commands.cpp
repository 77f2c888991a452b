// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export_commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <algorithm>
#include <optional>
#include <utility>

#include "app/application.h"
#include "app/audio_export_job.h"
#include "app/clip_dialog.h"
#include "app/midi_export_command.h"
#include "app/piano_roll.h"
#include "app/tform1.h"
#include "common/error.h"
#include "common/path_text.h"
#include "jobs/score_job.h"
#include "notation/score_export.h"
#include "render/render.h"
#include "score/clip.h"
#include "score/navigation.h"
#include "video/render_video.h"
#include "ui_TForm1.h"

namespace sonorix {

namespace {

// A file name as the operating system spells it (wide on Windows, UTF-8
// elsewhere), whatever the local 8-bit code page.
std::filesystem::path ToPath(const QString& fileName) { return std::filesystem::path(fileName.toStdU16String()); }

// What a message calls a chosen file: its name, without the folder.
QString FileNameText(const std::filesystem::path& file) { return QString::fromStdString(PathText(file.filename())); }

// The error box text of a core error: what failed, and why.
QString ErrorText(const Error& e) {
    // "Cannot write" with the reason "disk full" gives "Cannot write: disk full"; without a reason
    // no colon is added.
    QString text = QString::fromUtf8(e.what());
    if (!e.reason().empty()) text += QStringLiteral(": ") + QString::fromUtf8(e.reason());
    return text;
}

}  // namespace

ExportCommands::ExportCommands(TForm1& form, DialogService& dialogs, FileChooser& files, SynthEngine* engine)
    : form_(form), dialogs_(dialogs), files_(files), engine_(engine) {}

// A job still held in a slot goes here too, and its own destructor cancels the render and waits
// for the thread.
ExportCommands::~ExportCommands() = default;

// Read from the form at each call, so it follows edits. It may be below 1, which is why callers
// raise it to 1 before using it as a position.
std::int64_t ExportCommands::RangeFirst() const { return form_.ReadRunParameters().noteFrom; }

// Takes the data's size into account as well as the range typed; callers treat a value below the
// first position as an empty range.
std::int64_t ExportCommands::RangeLast() const {
    return LastNotePosition(form_.ReadRunParameters(), form_.DataSize());
}

std::filesystem::path ExportCommands::SoundFont() const {
    return form_.soundFont().isEmpty() ? DefaultSoundFontFile() : ToPath(form_.soundFont());
}

// Writes the MIDI file within this call, not in a job with a thread as the other exports do. The
// export reaches the voices through callbacks into the form and shows its progress in the status
// panel.
void ExportCommands::RunExport(bool heard) {
    // Commands stay enabled; a second export started from this export's
    // event processing is ignored, as Play is meanwhile.
    if (midiRunning_) return;
    const auto chosen = files_.Save(FileChooser::Kind::Midi, QCoreApplication::translate("Sonorix", "MIDI files (*.mid)|*.mid"), QStringLiteral("mid"));
    if (!chosen) return;

    // Set after the file dialog, so cancelling that leaves nothing to undo.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    midiRunning_ = true;
    std::optional<std::int64_t> notes;
    {
        // Undoes the cursor, the status text and the running flag on every way out, an exception
        // included. The block ends before the messages below, so they appear with the normal
        // cursor and a new export possible.
        struct Restore {
            ExportCommands& commands;
            ~Restore() {
                commands.form_.setStatusPanel(0, QString());
                commands.midiRunning_ = false;
                QGuiApplication::restoreOverrideCursor();
            }
        } restore{*this};
        const auto show = [this](const QString& text) { form_.setStatusPanel(0, text); };
        // One reading of the setup serves both the notes and the recipe written with them, so the
        // two agree.
        const Setup setup = form_.ReadSetup();
        notes = ExportMidiFromWindow(
            heard, setup, [this](std::size_t index) { return form_.VoiceDataSize(index); },
            [this](std::size_t index) { return form_.VoiceRows(index); },
            [this](std::size_t index, std::int64_t position, TMapKind kind) { return form_.MapVoice(index, position, kind); },
            show, ToPath(*chosen), heard ? form_.commands_->RecipeOf(setup, std::nullopt) : std::string());
    }
    // No value means the export failed; a count of 0 is a value and is reported as "0 notes".
    if (!notes) {
        dialogs_.showMessage(&form_, QCoreApplication::translate("Sonorix", "ERROR?"));
        return;
    }
    form_.tellUser(QCoreApplication::translate("Sonorix", "Exported %1 %2 to %3")
                       .arg(QString::fromStdString(FormatCount(*notes)),
                            *notes == 1 ? QCoreApplication::translate("Sonorix", "note") : QCoreApplication::translate("Sonorix", "notes"), FileNameText(ToPath(*chosen))));
}

// Needs the job as well as its state: the slot is empty before the first export and again once a
// finished job has been taken out.
bool ExportCommands::audioExportRunning() const { return audio_.job && audio_.job->running(); }

bool ExportCommands::videoExportRunning() const { return video_.job && video_.job->running(); }

bool ExportCommands::scoreExportRunning() const { return score_.job && score_.job->running(); }

// Asks each job to stop and leaves the slots filled: they are emptied when the job's finished
// signal arrives.
void ExportCommands::CancelAll() {
    for (Slot* slot : {&audio_, &video_, &score_})
        if (slot->job) slot->job->cancel();
}

// Everything that can be refused (a busy slot, an empty range, a bad target) is dealt with before
// a job exists, so no thread has to be stopped for it.
void ExportCommands::AcExportAudioExecute() {
    // One at a time: a second would race this one for its progress window.
    if (audioExportRunning()) return;
    Setup setup = form_.ReadSetup();
    // With first and last both 0, comparing 0 with 0 would let the range pass; raising the first
    // to 1 makes it 0 < 1, which is empty. The message shows the range as typed.
    if (RangeLast() < std::max<std::int64_t>(RangeFirst(), 1)) {
        dialogs_.showMessage(&form_, QCoreApplication::translate("Sonorix", "The range %1–%2 holds no position of the data: nothing to export.")
                                         .arg(QString::fromStdString(FormatCount(setup.voices.front().range.noteFrom)),
                                              QString::fromStdString(FormatCount(setup.voices.front().range.noteTo))));
        return;
    }
    QString filters;
    for (const AudioFormat f : WritableAudioFormats()) {
        const QString ext = QString::fromStdString(AudioExtension(f)).mid(1);
        // Builds "caption|pattern" pairs, as in "FLAC files (*.flac)|*.flac", with a bar between
        // pairs but none in front. The extension fills both places marked %2.
        filters += (filters.isEmpty() ? QString() : QStringLiteral("|")) +
                   QCoreApplication::translate("Sonorix", "%1 files (*.%2)|*.%2").arg(QString::fromStdString(AudioFormatName(f)), ext);
    }
    const auto chosen = files_.Save(FileChooser::Kind::Audio, filters, QStringLiteral("flac"));
    if (!chosen) return;
    const std::filesystem::path target = ToPath(*chosen);
    // The check throws for a target that cannot be written. Caught here, it becomes an error box
    // while the slot and the progress window are still untouched.
    try {
        AudioExportJob::CheckTarget(target);
    } catch (const Error& e) {
        dialogs_.showError(&form_, ErrorBoxText(ErrorText(e)));
        return;
    }
    RenderOptions options;
    options.soundFont = SoundFont();
    // The tags are made before the next line moves the setup away.
    options.tags = form_.commands_->TagsOf(setup, std::nullopt);
    StartAudioJob(target, std::move(setup), options, QCoreApplication::translate("Sonorix", "Export audio"));
}

// Shared by the export of the whole range and that of an audio clip, which differ in setup,
// options and title.
void ExportCommands::StartAudioJob(const std::filesystem::path& target, Setup setup, const RenderOptions& options,
                                   const QString& title) {
    // The job renders from copies, so edits made meanwhile do not reach it.
    auto job = std::make_unique<AudioExportJob>(*engine_, form_.DataText(), std::move(setup), target, options);
    // Set before the job starts, because the render may ask as soon as it runs; it waits while the
    // box is open. A No ends it as a cancelled export.
    job->setSpaceQuestion([this](const QString& text) { return dialogs_.askYesNo(&form_, text); });
    StartJob(audio_, std::move(job), title);
}

// Sets no question about disk space, and a job without one goes on when space is short.
void ExportCommands::StartVideoJob(const std::filesystem::path& target, Setup setup, const VideoOptions& options) {
    StartJob(video_, std::make_unique<AudioExportJob>(*engine_, form_.DataText(), std::move(setup), target, options),
             QCoreApplication::translate("Sonorix", "Export video"));
}

// Callers make sure that the slot has no running job: assigning a new one destroys the old, which
// would cancel it and block the window until its thread ends.
void ExportCommands::StartJob(Slot& slot, std::unique_ptr<AudioExportJob> job, const QString& title) {
    form_.setStatusPanel(0, QString());
    slot.job = std::move(job);
    delete slot.progress;
    slot.progress = ShowProgress(*slot.job, &form_);
    // ShowProgress knows just audio and video; this gives a clip or a score its own title.
    slot.progress->setWindowTitle(title);
    // Connected before the start, so the end cannot be missed. The slot is captured by reference
    // and has to be a member, not a local of the caller. With the form as context, the connection
    // goes when the form does.
    QObject::connect(slot.job.get(), &AudioExportJob::finished, &form_, [this, &slot] {
        // Caught here rather than unwinding through Qt's signal dispatch.
        try {
            FinishExport(slot);
        } catch (...) {
            ShowCurrentException();
        }
    });
    slot.job->start();
}

// Called again for each change in the clip dialog, so it works from the form's present data and
// setup. An empty text tells the dialog that there is nothing to export.
QString ExportCommands::DescribeClipRequest(const ClipRequest& request) const {
    const WindowClip clip = ClipOf(form_.DataText(), form_.ReadSetup(), request);
    if (clip.Empty()) return {};
    Clip shown = clip.clip;
    // The clip is that of one voice; the length shown is that of the whole clip, all voices
    // together.
    shown.lengthMs = clip.lengthMs;
    return QString::fromStdString(DescribeClip(shown, form_.ui()->LabelDataFile->text().toStdString(),
                                               form_.settingsName_.toStdString()));
}

void ExportCommands::AcExportClipExecute() {
    // One audio job and one video job at a time, each with its progress window.
    if (audioExportRunning() && videoExportRunning()) return;
    ClipRequest offered = clipRequest_;
    // Where the roll is: found, clicked or stepped to; else the range's start.
    const std::int64_t current = form_.pianoRoll()->currentPosition();
    // Without a current position, a range that starts at 0 offers position 1.
    offered.start = current > 0 ? current : std::max<std::int64_t>(RangeFirst(), 1);
    // The last end is kept only if it was in use and is not before the new start: 1,003 stays for
    // a start of 764, but for 2,000 the end becomes the range's last position, or 2,000 if that is
    // larger.
    if (!offered.toPosition || offered.end < offered.start) offered.end = std::max<std::int64_t>(RangeLast(), offered.start);
    const auto answer =
        dialogs_.askClip(&form_, offered, ClipFormats(), [this](const ClipRequest& r) { return DescribeClipRequest(r); });
    if (!answer) return;
    // Kept before the checks below, so the choices are offered again even if the file dialog is
    // cancelled.
    clipRequest_ = *answer;
    const bool video = IsVideoChoice(answer->format);
    // Tested after the answer, since the chosen format decides which slot is needed.
    if (video ? videoExportRunning() : audioExportRunning()) {
        dialogs_.showMessage(&form_, video ? QCoreApplication::translate("Sonorix", "A video is being exported: wait for it or cancel it.")
                                           : QCoreApplication::translate("Sonorix", "Audio is being exported: wait for it or cancel it."));
        return;
    }
    const Setup setup = form_.ReadSetup();
    WindowClip clip = ClipOf(form_.DataText(), setup, *answer);
    // The Qt dialog disables Export for an empty clip, but another DialogService may still answer
    // with one.
    if (clip.Empty()) {
        dialogs_.showMessage(&form_, QCoreApplication::translate("Sonorix", "No position from %1 on has a note: the clip would be empty.")
                                         .arg(QString::fromStdString(FormatCount(answer->start))));
        return;
    }
    QString label = answer->format;
    // Finds the caption for the filter, "FLAC audio" for "flac"; the bare extension stands in if
    // no entry matches.
    for (const ClipFormatChoice& f : ClipFormats())
        if (f.extension == answer->format) label = f.label;
    // Videos use the audio kind too, so both start in the same last folder.
    const auto chosen = files_.Save(FileChooser::Kind::Audio,
                                    QCoreApplication::translate("Sonorix", "%1 files (*.%2)|*.%2").arg(label, answer->format), answer->format);
    if (!chosen) return;
    const std::filesystem::path target = ToPath(*chosen);
    try {
        // The format chosen in the dialog decides the check, not the extension typed in the file
        // dialog.
        if (video) {
            AudioExportJob::CheckVideoTarget(target);
        } else {
            AudioExportJob::CheckTarget(target);
        }
    } catch (const Error& e) {
        dialogs_.showError(&form_, ErrorBoxText(ErrorText(e)));
        return;
    }
    Setup clipped = std::move(clip.setup);
    RenderOptions options;
    options.soundFont = SoundFont();
    options.clipMs = clip.lengthMs;
    // As the command line's --from and --seconds would make it.
    Setup made = setup;
    // The tags describe the request: each voice gets the asked start, while the render uses the
    // clipped ranges. The cast fits, as the dialog limits the start to the largest int.
    for (VoiceSetup& v : made.voices) v.range.noteFrom = static_cast<std::int32_t>(answer->start);
    options.tags = form_.commands_->TagsOf(made, clip.lengthMs);
    if (answer->normalise) options.loudnessTarget = kDefaultLoudnessTarget;
    if (!video) {
        StartAudioJob(target, std::move(clipped), options, QCoreApplication::translate("Sonorix", "Export clip"));
        return;
    }
    VideoOptions videoOptions;
    // The video takes over the audio options whole, so sound font, length, tags and loudness hold
    // for its sound as well.
    videoOptions.audio = options;
    videoOptions.video.size = {answer->videoWidth, answer->videoHeight};
    videoOptions.video.fps = answer->fps;
    videoOptions.caption = {form_.ui()->LabelDataFile->text().toStdString(), form_.settingsName_.toStdString()};
    videoOptions.header.title = answer->title.toStdString();
    StartVideoJob(target, std::move(clipped), videoOptions);
}

// Runs on the window's thread when a job has ended. The error text is tested first, because a
// failed job comes with a default result that says nothing about the failure.
void ExportCommands::FinishExport(Slot& slot) {
    // The slot is told by its address: a score also has a report to show, which FinishScore reads.
    if (&slot == &score_) {
        FinishScore();
        return;
    }
    // Taking the job out frees the slot before any box opens, so a new export can start meanwhile.
    // The job is deleted on return, inside its own finished signal, so AudioExportJob::finish must
    // emit that last.
    const std::unique_ptr<AudioExportJob> job = std::move(slot.job);
    if (slot.progress) {
        // Closing the window calls cancel() on the job, through canceled and the hide filter. The
        // job must therefore still exist here; its result was stored before the signal and does
        // not change.
        slot.progress->close();
        slot.progress->deleteLater();
        slot.progress = nullptr;
    }
    if (!job->errorText().isEmpty()) {
        dialogs_.showError(&form_, ErrorBoxText(job->errorText()));
        return;
    }
    const RenderResult& result = job->result();
    // Reached by Cancel and by a No to the question about space.
    if (!result.completed) {
        form_.setStatusPanel(0, job->isVideo() ? QCoreApplication::translate("Sonorix", "Video export cancelled")
                                                : QCoreApplication::translate("Sonorix", "Audio export cancelled"));
        return;
    }
    const QString name = FileNameText(job->target());
    // A video of silence still shows its roll; silent audio is worth a word.
    if (result.notes == 0 && !job->isVideo()) {
        form_.setStatusPanel(0, QCoreApplication::translate("Sonorix", "Audio exported: silent"));
        form_.tellUser(QCoreApplication::translate("Sonorix", "Warning: no position of %1–%2 has a note; %3 is silent")
                           .arg(QString::fromStdString(FormatCount(job->setup().voices.front().range.noteFrom)),
                                QString::fromStdString(FormatCount(LastNotePosition(job->setup().voices.front().range, form_.DataSize()))),
                                name),
                       0);
        return;
    }
    form_.setStatusPanel(0, job->isVideo() ? QCoreApplication::translate("Sonorix", "Video exported") : QCoreApplication::translate("Sonorix", "Audio exported"));
    form_.tellUser(QString::fromStdString(ExportedText(result, name.toStdString())));
}


// The engine is tested because the job below takes it by reference.
void ExportCommands::AcExportScoreExecute() {
    if (scoreExportRunning() || engine_ == nullptr) return;
    Setup setup = form_.ReadSetup();
    if (RangeLast() < std::max<std::int64_t>(RangeFirst(), 1)) {
        dialogs_.showMessage(&form_, QCoreApplication::translate("Sonorix", "The range %1\u2013%2 holds no position of the data: nothing to export.")
                                         .arg(QString::fromStdString(FormatCount(setup.voices.front().range.noteFrom)),
                                              QString::fromStdString(FormatCount(setup.voices.front().range.noteTo))));
        return;
    }
    const QString filters = QCoreApplication::translate("Sonorix", "MusicXML files (*.musicxml)|*.musicxml|Compressed MusicXML files (*.mxl)|*.mxl|"
                               "LilyPond files (*.ly)|*.ly|PDF files (*.pdf)|*.pdf");
    const auto chosen = files_.Save(FileChooser::Kind::Midi, filters, QStringLiteral("musicxml"));
    if (!chosen) return;
    const std::filesystem::path target = ToPath(*chosen);
    // The extension of the chosen name decides, not the filter picked in the dialog.
    const auto format = ScoreFormatOf(target);
    if (!format) {
        dialogs_.showError(&form_, QCoreApplication::translate("Sonorix", "A score is written as .musicxml, .mxl, .ly or .pdf."));
        return;
    }
    // Asked for a PDF alone; the other three formats go on without LilyPond.
    if (*format == ScoreFormat::Pdf && !FindLilyPond()) {
        dialogs_.showError(&form_, QCoreApplication::translate("Sonorix", "Making a PDF needs LilyPond: install the package lilypond."));
        return;
    }
    // Each sounding position is at most a note: more than a notation program opens is asked about first.
    std::int64_t positions = 0;
    for (std::size_t index : SoundingVoices(setup)) {
        const RunParameters& range = setup.voices[index].range;
        // Positions 101 to 1,000 count 900, and two such voices 1,800. A voice whose range lies
        // past the data counts 0 rather than taking from the others.
        positions += std::max<std::int64_t>(0, LastNotePosition(range, form_.DataSize()) - std::max(range.noteFrom, 1) + 1);
    }
    if (positions > kScoreNoteWarning &&
        !dialogs_.askYesNo(&form_, QCoreApplication::translate("Sonorix", "The range holds up to %1 notes, more than a notation program opens well. "
                                      "Export the score anyway?")
                                       .arg(QString::fromStdString(FormatCount(positions)))))
        return;
    ScoreInfo info;
    // "pi.dat" gives the title "pi"; only the last extension is dropped.
    info.title = QFileInfo(form_.ui()->LabelDataFile->text()).completeBaseName().toStdString();
    info.setupName = form_.settingsName_.toStdString();
    info.range = FormatCount(RangeFirst()) + "\u2013" + FormatCount(RangeLast());
    // Shared with the job's work, which fills it in for FinishScore to read. A new one for each
    // export keeps an earlier rounding out of the next message.
    scoreReport_ = std::make_shared<ScoreReport>();
    // The tempo and meter the setup is notated in.
    const NotationTime time = NotationTimeOf(setup.time);
    StartJob(score_,
             std::make_unique<AudioExportJob>(*engine_, form_.DataText(), std::move(setup), target,
                                              ScoreWork(*format, std::move(info), time, scoreReport_), false),
             QCoreApplication::translate("Sonorix", "Export score"));
}

// Follows the order of FinishExport: free the slot, close the window, then error, cancelled or
// done.
void ExportCommands::FinishScore() {
    const std::unique_ptr<AudioExportJob> job = std::move(score_.job);
    if (score_.progress) {
        score_.progress->close();
        score_.progress->deleteLater();
        score_.progress = nullptr;
    }
    if (!job->errorText().isEmpty()) {
        dialogs_.showError(&form_, ErrorBoxText(job->errorText()));
        return;
    }
    if (!job->result().completed) {
        form_.setStatusPanel(0, QCoreApplication::translate("Sonorix", "Score export cancelled"));
        return;
    }
    // The job has ended by now, so its report is complete. An empty rounding gives the plain
    // "Score exported".
    const QString rounding = QString::fromStdString(scoreReport_ ? scoreReport_->rounding : std::string());
    form_.setStatusPanel(0, rounding.isEmpty() ? QCoreApplication::translate("Sonorix", "Score exported") : QCoreApplication::translate("Sonorix", "Score exported: %1").arg(rounding));
    form_.tellUser(QCoreApplication::translate("Sonorix", "%1 notes written to %2")
                       .arg(QString::fromStdString(FormatCount(job->result().notes)), FileNameText(job->target())));
}

}  // namespace sonorix
