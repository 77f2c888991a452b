// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's export commands: Export MIDI (both timings), Export audio
// and Export clip (audio or video), each audio and video render a job
// beside the window with its progress window.
#include <QString>
#include <filesystem>
#include <memory>

#include "app/dialogs.h"
#include "score/setup.h"

QT_BEGIN_NAMESPACE
class QProgressDialog;
QT_END_NAMESPACE

namespace sonorix {

class AudioExportJob;
struct ScoreReport;
class SynthEngine;
class TForm1;
struct RenderOptions;
struct VideoOptions;

class ExportCommands {
public:
    // `form`, `dialogs`, `files` and `engine` outlive it; a window without
    // an engine renders nothing and must not be asked to.
    ExportCommands(TForm1& form, DialogService& dialogs, FileChooser& files, SynthEngine* engine);
    // Cancels the renders under way and waits for their threads.
    ~ExportCommands();
    ExportCommands(const ExportCommands&) = delete;
    ExportCommands& operator=(const ExportCommands&) = delete;

    void RunExport(bool heard);
    void AcExportAudioExecute();
    void AcExportClipExecute();
    // File → Export score…: MusicXML, compressed MusicXML, LilyPond or PDF.
    void AcExportScoreExecute();

    // While Export MIDI processes its events: nothing else may start a run.
    bool midiExportRunning() const { return midiRunning_; }
    bool audioExportRunning() const;
    bool videoExportRunning() const;
    bool scoreExportRunning() const;
    // Asks every render under way to stop; each then finishes as cancelled.
    void CancelAll();

private:
    // One render and its progress window; audio and video each have one.
    struct Slot {
        std::unique_ptr<AudioExportJob> job;
        QProgressDialog* progress = nullptr;
    };

    // Starts the render of `setup`'s range into `target` as a job beside
    // the window, with its progress window.
    void StartAudioJob(const std::filesystem::path& target, Setup setup, const RenderOptions& options,
                       const QString& title);
    void StartVideoJob(const std::filesystem::path& target, Setup setup, const VideoOptions& options);
    void StartJob(Slot& slot, std::unique_ptr<AudioExportJob> job, const QString& title);
    // What either kind of render says when it ends: its error, its cancel,
    // or what it wrote.
    void FinishExport(Slot& slot);
    void FinishScore();
    // "Positions 764–1,003 · 1:00.000 · pi.dat · blues.314", empty when
    // the request makes no clip.
    QString DescribeClipRequest(const ClipRequest& request) const;
    // The chosen SoundFont, or the system's.
    std::filesystem::path SoundFont() const;
    std::int64_t RangeFirst() const;
    std::int64_t RangeLast() const;

    TForm1& form_;
    DialogService& dialogs_;
    FileChooser& files_;
    SynthEngine* engine_;
    bool midiRunning_ = false;
    ClipRequest clipRequest_;  // its length, format and loudness offered again
    Slot audio_;
    Slot video_;
    Slot score_;
    std::shared_ptr<ScoreReport> scoreReport_;
};

}  // namespace sonorix
