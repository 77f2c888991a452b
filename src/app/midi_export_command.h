// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Export MIDI from the window: it runs on the window's thread with the
// window's events processed between positions, so edits take effect at the
// next position, and shows how far it is.
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "smf/export.h"

namespace sonorix {

class TMIDIWriter;

// Writes the range to `file`: in the fixed timing through `fixedWriter`,
// which keeps its state from one export to the next, or (`heard`) as Play
// sounds it through a writer of its own. `hooks` reads the window's data
// and tables; its progress is set here and goes to `show` at most once a
// frame (the first and last positions always), then an empty text. The
// notes written, or nothing when the file could not be written.
std::optional<std::int64_t> ExportMidiFromWindow(bool heard, TMIDIWriter& fixedWriter, const RunParameters& range,
                                                 std::int32_t dataSize, ExportHooks hooks,
                                                 const std::function<void(const QString&)>& show,
                                                 const std::filesystem::path& file);

// The same for a setup of several voices (ExportVoices, ExportVoicesHeard),
// over the setup as it was when the export started: the tracks of all
// voices are written before the file is.
std::optional<std::int64_t> ExportVoicesFromWindow(bool heard, const std::string& data, const Setup& setup,
                                                   const std::function<void(const QString&)>& show,
                                                   const std::filesystem::path& file);

}  // namespace sonorix
