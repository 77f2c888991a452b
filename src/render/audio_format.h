// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The audio files a render writes, chosen by the file's extension, as far
// as the installed libsndfile writes them.
#include <filesystem>
#include <string>
#include <vector>

#include "common/audio_extensions.h"

namespace sonorix {

// Those of AllAudioFormats() the installed libsndfile can write.
bool CanWriteAudioFormat(AudioFormat format);
std::vector<AudioFormat> WritableAudioFormats();

// "WAV (.wav), FLAC (.flac), ...": the writable formats, for error texts.
std::string WritableAudioFormatList();

// libsndfile's format code.
int SndfileFormatOf(AudioFormat format);

// Throws Error with a text the user can act on when `file` names no known
// format or one this libsndfile cannot write; returns the format otherwise.
AudioFormat CheckedAudioFormat(const std::filesystem::path& file);

}  // namespace sonorix
