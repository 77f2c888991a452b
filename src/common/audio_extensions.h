// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The audio files a render can write, by name and extension: what the
// command line and the window need to tell an audio file from a MIDI one,
// without the audio libraries (render/audio_format.h adds what needs them).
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

// Every format, whether the installed libsndfile writes it or not.
const std::vector<AudioFormat>& AllAudioFormats();

}  // namespace sonorix
