// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/audio_extensions.h"

#include "common/path_text.h"

namespace sonorix {

namespace {

// Links each audio format to its file extension and display name through one constant table.
// Extension matching, naming and the full list all read the same rows, so a format added there
// reaches them together, and the list keeps the table's order.
struct FormatRow {
    AudioFormat format;
    const char* extension;
    const char* name;
};

constexpr FormatRow kFormats[] = {
    {AudioFormat::Wav, ".wav", "WAV"},
    {AudioFormat::Flac, ".flac", "FLAC"},
    {AudioFormat::OggVorbis, ".ogg", "Ogg Vorbis"},
    {AudioFormat::Opus, ".opus", "Opus"},
    {AudioFormat::Mp3, ".mp3", "MP3"},
};

const FormatRow& Row(AudioFormat format) {
    for (const FormatRow& row : kFormats)
        if (row.format == format) return row;
    // Reached only by a value with no row, such as a new enumerator left out of the table; it then
    // passes for WAV.
    return kFormats[0];
}

std::string Lower(std::string text) {
    // Only ASCII capitals change, whatever the locale, so UTF-8 bytes pass through whole: ".FLAC"
    // becomes ".flac".
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

std::optional<AudioFormat> AudioFormatOf(const std::filesystem::path& file) {
    const std::string ext = Lower(PathText(file.extension()));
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

}  // namespace sonorix
