// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/midi_export_command.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <vector>

#include "common/error.h"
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

// Voice `index` as the controls hold it at the moment of each call.
class ControlsLookup final : public SetupLookup {
public:
    ControlsLookup(std::size_t index, const VoiceSizeNow& dataSize, const VoiceRowsNow& rows, const VoiceMap& map,
                   const VoiceTime& time)
        : index_(index), dataSize_(dataSize), rows_(rows), map_(map), time_(time) {}
    std::int32_t DataSize() override { return dataSize_(index_); }
    MapResult Map(std::int64_t position, TMapKind kind) override { return map_(index_, position, kind); }
    bool Rows() override { return rows_(index_); }
    // The time as the export started: the written tempo is one for the whole file.
    VoiceTime Time() override { return time_; }

private:
    std::size_t index_;
    const VoiceSizeNow& dataSize_;
    const VoiceRowsNow& rows_;
    const VoiceMap& map_;
    VoiceTime time_;
};

}  // namespace

std::optional<std::int64_t> ExportMidiFromWindow(bool heard, const Setup& setup, const VoiceSizeNow& dataSize,
                                                 const VoiceRowsNow& rows, const VoiceMap& map,
                                                 const std::function<void(const QString&)>& show,
                                                 const std::filesystem::path& file, const std::string& recipe) {
    std::vector<ControlsLookup> lookups;
    const std::vector<std::size_t> sounding = SoundingVoices(setup);
    lookups.reserve(sounding.size());
    ExportRun run;
    for (const std::size_t index : sounding) {
        ExportVoice& v = run.voices.emplace_back();
        v.index = index;
        v.voice = setup.voices[index];
        v.lookup = &lookups.emplace_back(index, dataSize, rows, map, VoiceTimeOf(setup.time, setup.voices[index]));
        v.dataSizeAtStart = dataSize(index);
    }
    run.several = setup.voices.size() > 1;
    run.time = setup.time;
    run.dataSizeAtStart = sounding.empty() ? 0 : dataSize(sounding.front());
    run.recipe = recipe;
    // Repainting the panel after every position would cost far more than
    // the export itself.
    QElapsedTimer sinceShown;
    run.progress = [&show, &sinceShown](std::int64_t k, std::int64_t n) {
        if (k != 1 && k != n && sinceShown.isValid() && sinceShown.elapsed() < 16) return;
        sinceShown.start();
        show(QString::fromStdString(ExportProgressText(k, n)));
    };
    run.processEvents = [] { QCoreApplication::processEvents(); };
    const VoiceExport exported = ExportMidi(run, heard ? ExportTiming::Heard : ExportTiming::Fixed);
    show(QString());
    if (!Saved(exported, file)) return std::nullopt;
    return exported.notes;
}

}  // namespace sonorix
