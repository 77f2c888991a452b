// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/audio_format.h"

#include <sndfile.h>

#include "common/error.h"
#include "common/path_text.h"
#include "ondemand/audio_libraries.h"

namespace sonorix {

namespace {

// WAV is opened as RF64, which libsndfile writes as plain WAV unless the
// data grows past what WAV can hold. Opus and MP3 are spelled as numbers:
// headers older than libsndfile 1.0.29 and 1.1 lack their names, and the
// library then tells at run time that it cannot write them.
constexpr int kFormatOpus = 0x0064;
constexpr int kFormatMpeg = 0x230000;
constexpr int kFormatMpegLayer3 = 0x0082;

}  // namespace

int SndfileFormatOf(AudioFormat format) {
    switch (format) {
        case AudioFormat::Wav: return SF_FORMAT_RF64 | SF_FORMAT_PCM_16;
        case AudioFormat::Flac: return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        case AudioFormat::OggVorbis: return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        case AudioFormat::Opus: return SF_FORMAT_OGG | kFormatOpus;
        case AudioFormat::Mp3: return kFormatMpeg | kFormatMpegLayer3;
    }
    return SF_FORMAT_RF64 | SF_FORMAT_PCM_16;
}

bool CanWriteAudioFormat(AudioFormat format) {
    const SndfileCalls* sf = Sndfile();
    if (!sf) return false;
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SndfileFormatOf(format);
    return sf->sf_format_check(&info) == SF_TRUE;
}

std::vector<AudioFormat> WritableAudioFormats() {
    std::vector<AudioFormat> v;
    for (const AudioFormat f : AllAudioFormats())
        if (CanWriteAudioFormat(f)) v.push_back(f);
    return v;
}

std::string WritableAudioFormatList() {
    std::string list;
    for (const AudioFormat f : WritableAudioFormats())
        list += (list.empty() ? "" : ", ") + AudioFormatName(f) + " (" + AudioExtension(f) + ")";
    return list;
}

AudioFormat CheckedAudioFormat(const std::filesystem::path& file) {
    if (const auto missing = SndfileMissing()) throw Error("Cannot write audio files", *missing);
    const auto format = AudioFormatOf(file);
    if (!format) {
        throw Error("Unknown audio format " + QuotedPathText(file.extension()) + "; audio files are written as " +
                    WritableAudioFormatList());
    }
    if (!CanWriteAudioFormat(*format))
        throw Error("This system's libsndfile cannot write " + AudioFormatName(*format) + " files; it writes " +
                    WritableAudioFormatList());
    return *format;
}

}  // namespace sonorix
