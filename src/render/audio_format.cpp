// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/audio_format.h"

#include <sndfile.h>

#include "common/error.h"
#include "ondemand/audio_libraries.h"

namespace sonorix {

namespace {

struct FormatRow {
    AudioFormat format;
    const char* extension;
    const char* name;
    int sndfileFormat;
};

// WAV is opened as RF64, which libsndfile writes as plain WAV unless the
// data grows past what WAV can hold. Opus and MP3 are spelled as numbers:
// headers older than libsndfile 1.0.29 and 1.1 lack their names, and the
// library then tells at run time that it cannot write them.
constexpr int kFormatOpus = 0x0064;
constexpr int kFormatMpeg = 0x230000;
constexpr int kFormatMpegLayer3 = 0x0082;

constexpr FormatRow kFormats[] = {
    {AudioFormat::Wav, ".wav", "WAV", SF_FORMAT_RF64 | SF_FORMAT_PCM_16},
    {AudioFormat::Flac, ".flac", "FLAC", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    {AudioFormat::OggVorbis, ".ogg", "Ogg Vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    {AudioFormat::Opus, ".opus", "Opus", SF_FORMAT_OGG | kFormatOpus},
    {AudioFormat::Mp3, ".mp3", "MP3", kFormatMpeg | kFormatMpegLayer3},
};

const FormatRow& Row(AudioFormat format) {
    for (const FormatRow& row : kFormats)
        if (row.format == format) return row;
    return kFormats[0];
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

int SndfileFormatOf(AudioFormat format) { return Row(format).sndfileFormat; }

std::optional<AudioFormat> AudioFormatOf(const std::filesystem::path& file) {
    const std::u8string ext8 = file.extension().u8string();
    const std::string ext = Lower(std::string(ext8.begin(), ext8.end()));
    for (const FormatRow& row : kFormats)
        if (ext == row.extension) return row.format;
    return std::nullopt;
}

std::string AudioExtension(AudioFormat format) { return Row(format).extension; }

std::string AudioFormatName(AudioFormat format) { return Row(format).name; }

const std::vector<AudioFormat>& AllAudioFormats() {
    static const std::vector<AudioFormat> all = [] {
        std::vector<AudioFormat> v;
        for (const FormatRow& row : kFormats) v.push_back(row.format);
        return v;
    }();
    return all;
}

bool CanWriteAudioFormat(AudioFormat format) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SndfileFormatOf(format);
    return sf_format_check(&info) == SF_TRUE;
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
        const std::u8string ext = file.extension().u8string();
        throw Error("Unknown audio format \"" + std::string(ext.begin(), ext.end()) +
                    "\"; audio files are written as " + WritableAudioFormatList());
    }
    if (!CanWriteAudioFormat(*format))
        throw Error("This system's libsndfile cannot write " + AudioFormatName(*format) + " files; it writes " +
                    WritableAudioFormatList());
    return *format;
}

}  // namespace sonorix
