// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/midi_export_command.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "common/error.h"
#include "score/voices.h"
#include "smf/midi_writer.h"

namespace sonorix {

namespace {

// The window tells a failed save in its own words, without the reason.
template <typename Written>
bool Saved(const Written& written, const std::filesystem::path& file) {
    try {
        written.SaveToFile(file);
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

std::optional<std::int64_t> ExportMidiFromWindow(bool heard, TMIDIWriter& fixedWriter, const RunParameters& range,
                                                 std::int32_t dataSize, ExportHooks hooks,
                                                 const std::function<void(const QString&)>& show,
                                                 const std::filesystem::path& file) {
    // Repainting the panel after every position would cost far more than
    // the export itself.
    QElapsedTimer sinceShown;
    hooks.progress = [&show, &sinceShown](std::int64_t k, std::int64_t n) {
        if (k != 1 && k != n && sinceShown.isValid() && sinceShown.elapsed() < 16) return;
        sinceShown.start();
        show(QString::fromStdString(ExportProgressText(k, n)));
    };
    hooks.processEvents = [] { QCoreApplication::processEvents(); };
    std::int64_t notes = 0;
    if (heard) {
        // Its own writer: the heard track has no size limit and another
        // tick length, and a later Export MIDI must not inherit either.
        TMIDIWriter writer = MakeHeardWriter();
        notes = ExportTrackHeard(writer, range, dataSize, hooks);
        show(QString());
        if (!Saved(writer, file)) return std::nullopt;
    } else {
        // The export keeps its own last instrument: a playback it
        // interrupts must go on knowing which program the device has.
        std::int32_t exportLastInstrument = -1;
        notes = ExportTrack(fixedWriter, range, dataSize, exportLastInstrument, hooks);
        show(QString());
        if (!Saved(fixedWriter, file)) return std::nullopt;
    }
    return notes;
}

std::optional<std::int64_t> ExportVoicesFromWindow(bool heard, const std::string& data, const Setup& setup,
                                                   const std::function<void(const QString&)>& show,
                                                   const std::filesystem::path& file) {
    QElapsedTimer sinceShown;
    const ExportProgress progress = [&show, &sinceShown](std::int64_t k, std::int64_t n) {
        if (k != 1 && k != n && sinceShown.isValid() && sinceShown.elapsed() < 16) return;
        sinceShown.start();
        show(QString::fromStdString(ExportProgressText(k, n)));
        QCoreApplication::processEvents();
    };
    VoiceScores voices(data, setup);
    const VoiceExport exported = heard ? ExportVoicesHeard(voices, progress) : ExportVoices(voices, progress);
    show(QString());
    if (!Saved(exported, file)) return std::nullopt;
    return exported.notes;
}

}  // namespace sonorix
