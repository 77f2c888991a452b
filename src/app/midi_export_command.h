// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Export MIDI from the window: it runs on the window's thread with the
// window's events processed between positions, so edits take effect at the
// next position, and shows how far it is.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "smf/export.h"

namespace sonorix {

// What the window's controls map a position of voice `index` to now.
using VoiceMap = std::function<MapResult(std::size_t index, std::int64_t position, TMapKind kind)>;
// And the data size now.
using DataSizeNow = std::function<std::int32_t()>;
// The size of the text voice `index` reads, and whether it is rows of numbers.
using VoiceSizeNow = std::function<std::int32_t(std::size_t index)>;
using VoiceRowsNow = std::function<bool(std::size_t index)>;

// Writes the voices of `setup` that sound to `file`, in the fixed timing or
// (`heard`) as Play sounds them (ExportMidi). `setup` gives each voice's
// range, channel, pan and delay as at the start; each position is mapped
// through `map` when it is reached. Progress goes to `show` at most once a
// frame (the first and last positions always), then an empty text. The
// notes written, or nothing when the file could not be written. The heard
// timing carries `recipe` (RecipeComment) when it is not empty.
std::optional<std::int64_t> ExportMidiFromWindow(bool heard, const Setup& setup, const VoiceSizeNow& dataSize,
                                                 const VoiceRowsNow& rows, const VoiceMap& map,
                                                 const std::function<void(const QString&)>& show,
                                                 const std::filesystem::path& file, const std::string& recipe = {});

}  // namespace sonorix
