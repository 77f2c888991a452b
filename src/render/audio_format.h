// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The audio files a render writes, chosen by the file's extension.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sonorix {

enum class AudioFormat { Wav, Flac, OggVorbis, Opus, Mp3 };

// nullopt for an extension that names none of them (case does not matter).
std::optional<AudioFormat> AudioFormatOf(const std::filesystem::path& file);

// ".wav", ".flac", ...
std::string AudioExtension(AudioFormat format);
// "WAV", "FLAC", "Ogg Vorbis", "Opus", "MP3".
std::string AudioFormatName(AudioFormat format);

// Every format, and those the installed libsndfile can write.
const std::vector<AudioFormat>& AllAudioFormats();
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
