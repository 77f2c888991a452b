// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Offline audio: the note events of a score's range, as Play sounds them,
// through a FluidSynth of its own into an audio file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/synth_defaults.h"
#include "render/audio_format.h"
#include "render/loudness.h"
#include "score/note_event.h"

namespace sonorix {

class SynthEngine;

inline constexpr int kRenderRate = 48000;
inline constexpr int kRenderChannels = 2;
// After the last note the render goes on until the synth is silent, at most
// this long.
inline constexpr std::int64_t kMaxTailMs = 5000;

// The system's General MIDI SoundFont; where none is installed, the path
// Debian's package would put it at, so that the error names it.
std::filesystem::path DefaultSoundFontFile();

// The most bytes a render of `ms` of audio should take in `format`: exact
// for WAV, the uncompressed size for FLAC (which stores audio it cannot
// compress as it is), and for the lossy codecs, which vary their rate with
// the music, twice what a piano tune takes (MP3 at its highest rate).
std::uint64_t EstimatedAudioBytes(AudioFormat format, std::int64_t ms);

// A render whose estimated size is more than the free space where it goes.
struct SpaceShortage {
    std::uint64_t needed = 0;
    std::uint64_t free = 0;
};

// "about 48.0 GB needed, 1.2 GB free".
std::string SpaceShortageText(const SpaceShortage& shortage);

// The shortage of a render of `ms` into `target`, nullopt when it fits, the
// free space cannot be known or the folder cannot be written at all (the
// write then fails with the reason: "Read-only file system"). `spooled`: a normalised render, whose
// raw samples wait beside the target until it is written.
std::optional<SpaceShortage> SpaceShortageFor(const std::filesystem::path& target, AudioFormat format, std::int64_t ms,
                                              bool spooled = false);

// The same for a file of `needed` bytes (a video's estimate).
std::optional<SpaceShortage> SpaceShortageOf(const std::filesystem::path& target, std::uint64_t needed);
// What a normalised render's spool of `ms` takes beside its target.
std::uint64_t SpoolBytes(std::int64_t ms);

// What a file says of itself in its format's tags (a Vorbis comment, an
// INFO chunk, ID3, container metadata); empty ones are left out.
struct FileTags {
    std::string title;
    std::string artist;    // and the software that made it
    std::string comment;   // the range in words and the recipe
};

// A long render's segments: at least 30 s each, longer when the render is
// long (two a thread), as long as the threads' segments and the one being
// joined hold at most 256 MB of stereo float at 48 kHz (384 kB a second).
inline constexpr std::int64_t kSegmentMs = 30000;
inline constexpr std::int64_t kSegmentsFrom = 4;

struct RenderOptions {
    std::filesystem::path soundFont = DefaultSoundFontFile();
    // A clip: the file holds exactly this much of the timeline, with no
    // release tail, and fades out over its last kClipFadeMs. Unset, the
    // whole range plays with its tail and no fade.
    std::optional<std::int64_t> clipMs;
    // Normalise the whole output to this integrated loudness (LUFS), its
    // true peak at most kTruePeakCeilingDb. The render then spools its
    // samples beside the target and encodes them in a second pass, once
    // the gain is known. Unset, the level is the render's own.
    std::optional<double> loudnessTarget;
    FileTags tags;

    // Synth threads for a long render, 0 for one a core. A render longer
    // than kSegmentsFrom segments is cut into segments of `segmentMs` or more,
    // rendered side by side and joined; 1, or a shorter render, renders on
    // the calling thread alone.
    int threads = 0;
    std::int64_t segmentMs = kSegmentMs;
};

// Called on the rendering thread; either may be empty. `progress` gets the
// ms of the timeline rendered so far and its length, about every 60 ms of
// audio. `cancelled` is asked as often, every Timeline::kAskEvery positions
// while the range is resolved or walked, and around the SoundFont's load,
// the longest stretch without an ask (some 50 ms for a General MIDI
// SoundFont). True ends the render at once, with no file written and no
// progress reported after it.
struct RenderHooks {
    std::function<void(std::int64_t doneMs, std::int64_t totalMs)> progress;
    std::function<bool()> cancelled;
    // Asked once the render's length is known and before its SoundFont
    // loads, only when it may not fit (SpaceShortageFor): true goes on,
    // false ends it as a cancel does. Unset, it goes on; a disk that then
    // fills fails the render with the target untouched.
    std::function<bool(const SpaceShortage&)> shortOfSpace;
};

struct RenderResult {
    bool completed = false;       // false when cancelled
    std::int64_t frames = 0;      // written, at kRenderRate
    std::int64_t tailFrames = 0;  // of them after the timeline's end
    float peak = 0.0f;            // largest magnitude written (1 is full scale)
    float lowestGain = 1.0f;      // the limiter's deepest cut, 1 when it did nothing
    std::int64_t notes = 0;       // positions that sounded a note
    Loudness loudness;            // of the file as written
    double gainDb = 0.0;          // the normalising gain, 0 without it
    int segments = 1;             // rendered side by side, 1 on one thread
    // The synth's frames a second: the lowest from 48000 up at which every
    // message of the render starts on a block of FluidSynth's (64 frames),
    // and so every note on its frame. 64000 takes any time to the ms.
    int synthRate = 0;
};

// The loudest sample a render of `format` may hold: -1 dBFS, and 1 dB more
// headroom for lossy codecs, whose decoded waves overshoot what went in.
float RenderCeiling(AudioFormat format);
// The same for a normalised render, 1 dB lower: its true peak, between the
// samples, must stay at kTruePeakCeilingDb.
float NormalisedCeiling(AudioFormat format);

// Where a render's audio goes, block by block: interleaved stereo float at
// kRenderRate, already limited, in blocks of any length. Write throws to
// end the render (an Error fails it).
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void Write(const std::vector<float>& interleaved) = 0;
};

class Timeline;
class VoiceScores;

// The audio RenderAudio writes, streamed into `sink`: the same synth, notes,
// tail, clip, fade, loudness and limiter, at the ceilings of `ceilingOf`, for
// `timeline` of `score`. A normalised render spools its first pass beside
// `spoolBeside`. `hooks.progress` and `hooks.cancelled` are called as for
// RenderAudio (shortOfSpace is not); a cancel returns a result that is not
// completed. CheckSoundFont first.
RenderResult RenderToSink(SynthEngine& engine, Score& score, const Timeline& timeline, const RenderOptions& options,
                          AudioFormat ceilingOf, const std::filesystem::path& spoolBeside, const RenderHooks& hooks,
                          AudioSink& sink);
// The same for the voices taken, `timelines` one a voice (VoiceTimelines):
// each on its channel with its pan, their notes merged in the order they
// sound, the render as long as the last voice.
RenderResult RenderToSink(SynthEngine& engine, VoiceScores& voices, const std::vector<Timeline>& timelines,
                          const RenderOptions& options, AudioFormat ceilingOf,
                          const std::filesystem::path& spoolBeside, const RenderHooks& hooks, AudioSink& sink);

// Renders the score's note positions to `target`, the format taken from its
// extension. Each note starts on the frame of its start on the timeline
// (ms x 48), program changes and data bytes follow the rule Play sends
// with, and a release tail follows the last note. Written whole or not at
// all: on an error (thrown as Error, the user's text and the system's
// reason) or a cancel, an existing target stays as it was. An unknown or
// unwritable format and a file that is not a SoundFont fail before any work.
// The render's synth is made and freed under `engine`'s lock.
RenderResult RenderAudio(SynthEngine& engine, Score& score, const std::filesystem::path& target,
                         const RenderOptions& options, const RenderHooks& hooks = {});
// The same for the voices taken, as RenderToSink renders them.
RenderResult RenderAudio(SynthEngine& engine, VoiceScores& voices, const std::filesystem::path& target,
                         const RenderOptions& options, const RenderHooks& hooks = {});

// "Exported 1:00 to pi.flac · −16.0 LUFS · peak −1.2 dBTP": the length of
// what was written, rounded to seconds, the file's name and its loudness.
std::string ExportedText(const RenderResult& result, const std::string& fileName);

// The comment tag of an audio file RenderAudio can write, empty when it has
// none. Throws Error("cannot read <file>", libsndfile's reason) when the
// file cannot be opened as audio.
std::string ReadAudioComment(const std::filesystem::path& file);

// Throws Error when `file` cannot be read or is not a SoundFont.
void CheckSoundFont(const std::filesystem::path& file);

}  // namespace sonorix
