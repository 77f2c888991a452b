// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/render.h"

#include <fluidsynth.h>
#include <sndfile.h>
#include <sched.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <thread>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <system_error>
#include <vector>

#include "common/atomic_file.h"
#include "common/error.h"
#include "common/memory_headroom.h"
#include "common/path_text.h"
#include "common/system_paths.h"
#include "ondemand/audio_libraries.h"
#include "ondemand/sound_font_loader.h"
#include "ondemand/synth_engine.h"
#include "render/level_limiter.h"
#include "render/loudness.h"
#include "render/rate_converter.h"
#include "score/clip.h"
#include "score/note_output.h"
#include "score/timeline.h"
#include "score/voices.h"

namespace sonorix {

namespace {

namespace fs = std::filesystem;

// The synth's frame of a time on the timeline, at `rate`: whole for the
// times a render sends messages at (SynthRateFor).
std::int64_t SynthFrameOf(std::int64_t ms, int rate) { return ms * rate / 1000; }
constexpr int kOutFramesPerMs = kRenderRate / 1000;
// Frames the synth renders between looks at cancel and progress.
constexpr std::int64_t kChunk = 4096;
constexpr std::int64_t kTailStepMs = 10;
// 4 dB above Play's gain: the start-up setup (piano at full velocity) then
// peaks near -5 dBFS instead of -9; the limiter holds the louder programs
// at the ceiling.
constexpr double kRenderMakeUp = 1.585;
// Below half a 16-bit step: what a file cannot tell from silence.
constexpr float kSilence = 1.0f / 65536.0f;

struct Cancelled {};

// What a SoundFont's load may take besides its samples, which are read
// later, program by program: its headers, FluidSynth's and libinstpatch's
// tables (a few MB for a General MIDI SoundFont), with room to spare.
constexpr std::uint64_t kSoundFontLoadBytes = std::uint64_t(16) << 20;

bool CancelAsked(const RenderHooks& hooks) { return hooks.cancelled && hooks.cancelled(); }

class OfflineSynth {
public:
    // Made after CheckSoundFont, which opens FluidSynth.
    OfflineSynth(SynthEngine& engine, const fs::path& soundFont, int rate)
        : engine_(engine), fluid_(*SynthEngine::Library()), rate_(rate) {
        const std::lock_guard<std::mutex> lock(engine_.LifetimeLock());
        try {
            Make(soundFont);
        } catch (...) {
            synth_.reset();
            settings_.reset();
            throw;
        }
    }
    ~OfflineSynth() {
        const std::lock_guard<std::mutex> lock(engine_.LifetimeLock());
        synth_.reset();
        settings_.reset();
    }
    OfflineSynth(const OfflineSynth&) = delete;
    OfflineSynth& operator=(const OfflineSynth&) = delete;

    fluid_synth_t* get() const { return synth_.get(); }
    const FluidSynthCalls& fluid() const { return fluid_; }
    int Rate() const { return rate_; }

private:
    // Under the lock: FluidSynth's shared tables are filled here.
    void Make(const fs::path& soundFont) {
        settings_.reset(fluid_.new_fluid_settings());
        fluid_settings_t* s = settings_.get();
        fluid_.fluid_settings_setnum(s, "synth.sample-rate", rate_);
        fluid_.fluid_settings_setnum(s, "synth.gain", static_cast<double>(kSynthFullVolumeGain) * kRenderMakeUp);
        // One thread drives it, and nothing waits for it in real time.
        fluid_.fluid_settings_setint(s, "synth.threadsafe-api", 0);
        fluid_.fluid_settings_setint(s, "synth.lock-memory", 0);
        // Only the samples of programs the score selects are read, when it
        // selects them: a General MIDI SoundFont is mostly programs a render
        // never plays, and reading all of them costs more than a minute of music.
        fluid_.fluid_settings_setint(s, "synth.dynamic-sample-loading", 1);
        synth_.reset(fluid_.new_fluid_synth(s));
        if (!synth_)
            throw Error("Cannot start the synthesizer", MemoryAvailable(kSoundFontLoadBytes) ? "" : "out of memory");
        UseSampleLoader(synth_.get(), s);
        // No program reset: it would load the samples of a program on each of
        // the 16 channels, drums included, in one call that no cancel can
        // stop (100-250 ms for a General MIDI SoundFont, against 40-70 ms for
        // its headers alone). The render sets program 0 on each voice's
        // channel itself before the voice's first position.
        // FluidSynth's loader crashes where an allocation fails: short of
        // memory, it is not called, and a load that failed for lack of it
        // says so rather than blaming the file.
        if (!MemoryAvailable(kSoundFontLoadBytes))
            throw Error("Cannot load the SoundFont " + QuotedPathText(soundFont), "out of memory");
        if (fluid_.fluid_synth_sfload(synth_.get(), soundFont.string().c_str(), 0) == FLUID_FAILED)
            throw Error("Cannot load the SoundFont " + QuotedPathText(soundFont),
                        MemoryAvailable(kSoundFontLoadBytes) ? "not a SoundFont FluidSynth can read" : "out of memory");
    }

    SynthEngine& engine_;
    const FluidSynthCalls& fluid_;
    const int rate_;
    std::unique_ptr<fluid_settings_t, FluidSynthDelete> settings_;
    std::unique_ptr<fluid_synth_t, FluidSynthDelete> synth_;
};

// libsndfile over a temporary beside the target. Its bytes go through
// PendingFile::Write, so that a write the system refuses (a full disk) is
// known with its reason however the encoder reports it, and the file is
// not committed.
class SoundFileOut final : public AudioSink {
public:
    // Made after CheckedAudioFormat, which opens libsndfile.
    SoundFileOut(const fs::path& target, AudioFormat format, const FileTags& tags)
        : sf_(*Sndfile()), target_(target), pending_(target) {
        SF_INFO info{};
        info.samplerate = kRenderRate;
        info.channels = kRenderChannels;
        info.format = SndfileFormatOf(format);
        file_ = sf_.sf_open_virtual(&io_, SFM_WRITE, &info, &pending_);
        if (!file_) Fail(sf_.sf_strerror(nullptr));
        if (format == AudioFormat::Wav) sf_.sf_command(file_, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
        // The limiter keeps every sample in range; clipping is the guard
        // against a wrap-around should one ever slip through.
        sf_.sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        if (format == AudioFormat::Flac) {
            // FLAC's level 3 of 8: nearly the size of the default at a
            // fraction of its time.
            double level = 3.0 / 8.0;
            sf_.sf_command(file_, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
        }
        // Before the first frame: some formats write their tags with the
        // header. A tag refused leaves the sound as asked for, so it does
        // not fail the render.
        const auto tag = [this](int type, const std::string& text) {
            if (!text.empty()) sf_.sf_set_string(file_, type, text.c_str());
        };
        tag(SF_STR_TITLE, tags.title);
        tag(SF_STR_ARTIST, tags.artist);
        tag(SF_STR_SOFTWARE, tags.artist);
        tag(SF_STR_COMMENT, tags.comment);
    }
    ~SoundFileOut() {
        if (file_) sf_.sf_close(file_);
    }
    SoundFileOut(const SoundFileOut&) = delete;
    SoundFileOut& operator=(const SoundFileOut&) = delete;

    void Write(const std::vector<float>& interleaved) override {
        const auto frames = static_cast<sf_count_t>(interleaved.size() / kRenderChannels);
        if (frames == 0) return;
        if (sf_.sf_writef_float(file_, interleaved.data(), frames) != frames) Fail(sf_.sf_strerror(file_));
        // An encoder that buffers may not pass the failure on at once.
        if (!pending_.WriteError().empty()) Fail({});
    }

    const fs::path& Target() const { return target_; }

    void Commit() {
        SNDFILE* f = file_;
        file_ = nullptr;
        if (sf_.sf_close(f) != 0) Fail("the encoder could not finish the file");
        pending_.Commit();
    }

private:
    // The system's reason comes first: libsndfile's text for a failed write
    // of ours says only that it was short.
    [[noreturn]] void Fail(const std::string& reason) {
        const std::string& system = pending_.WriteError();
        throw Error("Cannot write " + QuotedPathText(target_), system.empty() ? reason : system);
    }

    static PendingFile& Pending(void* user) { return *static_cast<PendingFile*>(user); }
    static sf_count_t Length(void* user) {
        struct stat st {};
        return ::fstat(Pending(user).Descriptor(), &st) == 0 ? static_cast<sf_count_t>(st.st_size) : -1;
    }
    static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
        return ::lseek(Pending(user).Descriptor(), static_cast<off_t>(offset), whence);
    }
    static sf_count_t Read(void* bytes, sf_count_t count, void* user) {
        const ssize_t n = ::read(Pending(user).Descriptor(), bytes, static_cast<std::size_t>(count));
        return n < 0 ? 0 : n;
    }
    static sf_count_t WriteBytes(const void* bytes, sf_count_t count, void* user) {
        return Pending(user).Write(bytes, static_cast<std::size_t>(count)) ? count : 0;
    }
    static sf_count_t Tell(void* user) { return ::lseek(Pending(user).Descriptor(), 0, SEEK_CUR); }

    static inline SF_VIRTUAL_IO io_{&Length, &Seek, &Read, &WriteBytes, &Tell};

    const SndfileCalls& sf_;
    fs::path target_;
    PendingFile pending_;
    SNDFILE* file_ = nullptr;
};

// Raw float frames in an unnamed temporary beside the target, for a second
// pass once the whole output's loudness is known. Gone when closed, even
// after a crash.
class Spool {
public:
    explicit Spool(const fs::path& target) {
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        std::string pattern = (folder / ".sonorix-spool-XXXXXX").string();
        fd_ = ::mkstemp(pattern.data());
        if (fd_ < 0) Fail(std::system_category().message(errno));
        ::unlink(pattern.c_str());
    }
    ~Spool() {
        if (fd_ >= 0) ::close(fd_);
    }
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    void Write(const std::vector<float>& interleaved) {
        const char* bytes = reinterpret_cast<const char*>(interleaved.data());
        std::size_t left = interleaved.size() * sizeof(float);
        while (left > 0) {
            const ssize_t n = ::write(fd_, bytes, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) Fail(n < 0 ? std::system_category().message(errno) : "the disk is full");
            bytes += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    void Rewind() {
        if (::lseek(fd_, 0, SEEK_SET) != 0) Fail(std::system_category().message(errno));
    }
    // Reads up to `frames` frames; fewer only at the end.
    std::size_t Read(std::vector<float>& interleaved, std::size_t frames) {
        interleaved.resize(frames * kRenderChannels);
        char* bytes = reinterpret_cast<char*>(interleaved.data());
        const std::size_t want = interleaved.size() * sizeof(float);
        std::size_t got = 0;
        while (got < want) {
            const ssize_t n = ::read(fd_, bytes + got, want - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) Fail(std::system_category().message(errno));
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        const std::size_t read = got / (sizeof(float) * kRenderChannels);
        interleaved.resize(read * kRenderChannels);
        return read;
    }

private:
    [[noreturn]] static void Fail(const std::string& reason) {
        throw Error("Cannot write the render's working file", reason);
    }
    int fd_ = -1;
};

// Where the pipeline's synth frames come from: a synth, or the joined
// segments of a long render.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual void Render(int frames, float* left, float* right) = 0;
};

class SynthSource final : public FrameSource {
public:
    explicit SynthSource(const OfflineSynth& synth) : synth_(synth) {}
    void Render(int frames, float* left, float* right) override {
        synth_.fluid().fluid_synth_write_float(synth_.get(), frames, left, 0, 1, right, 0, 1);
    }

private:
    const OfflineSynth& synth_;
};

// Synth -> 48 kHz -> limiter -> fade -> file, chunk by chunk. When the
// output is normalised, the faded frames go unlimited to a spool instead;
// Normalise() then runs them through gain and limiter into the file.
class Pipeline {
public:
    // `meterAside`: the loudness is measured on a thread of its own.
    // `synthRate`: the source's frames a second.
    Pipeline(FrameSource& source, int synthRate, AudioSink& out, const fs::path& spoolBeside, AudioFormat format,
             const RenderOptions& options, const RenderHooks& hooks, std::int64_t totalMs, bool meterAside = false)
        : source_(&source), synthRate_(synthRate), out_(out), format_(format), converter_(synthRate),
          limiter_(RenderCeiling(format), kRenderRate), hooks_(hooks), totalMs_(totalMs),
          chunk_(std::max<std::int64_t>(64, SynthFrameOf(kChunk * 1000 / 64000, synthRate) / 64 * 64)) {
        left_.resize(std::size_t(chunk_));
        right_.resize(std::size_t(chunk_));
        if (options.clipMs) {
            endFrame_ = *options.clipMs * kOutFramesPerMs;
            fadeFrames_ = std::min(*options.clipMs, kClipFadeMs) * kOutFramesPerMs;
        }
        if (options.loudnessTarget) {
            target_ = options.loudnessTarget;
            spool_.emplace(spoolBeside);
            spoolMeter_.emplace(kRenderRate, kRenderChannels, false);
            truePeakMeter_.emplace(kRenderRate, kRenderChannels, true);
        } else if (meterAside) {
            asideMeter_.emplace(kRenderRate, kRenderChannels, false);
        } else {
            meter_.emplace(kRenderRate, kRenderChannels, false);
        }
    }

    // Renders the synth up to `ms` on the timeline.
    void RenderTo(std::int64_t ms) { Render(ms, false); }
    // The same; returns the peak of what the synth gave, which only the
    // tail looks at.
    float RenderPeakTo(std::int64_t ms) { return Render(ms, true); }

    // The frames from here on come from `source`.
    void SetSource(FrameSource& source) { source_ = &source; }

    // Passes `joined`'s frames, already at kRenderRate, up to `ms`; the
    // synth's frames then go on from the input frame this returns, which
    // the converter needs first for the output at `ms`.
    std::int64_t JoinConvertedTo(FrameSource& joined, std::int64_t ms) {
        const std::int64_t target = ms * kOutFramesPerMs;
        while (joinedFrames_ < target) {
            if (CancelAsked(hooks_)) throw Cancelled{};
            const auto n = static_cast<std::size_t>(std::min(kJoinChunk, target - joinedFrames_));
            converted_[0].resize(n);
            converted_[1].resize(n);
            joined.Render(int(n), converted_[0].data(), converted_[1].data());
            joinedFrames_ += std::int64_t(n);
            Pass(false);
            Progress(joinedFrames_ / kOutFramesPerMs);
        }
        synthFrames_ = converter_.StartAt(target);
        return synthFrames_;
    }

    // Writes the last frames, so that the file holds exactly `ms` of audio.
    void Finish(std::int64_t ms) {
        converted_[0].clear();
        converted_[1].clear();
        converter_.Finish(ms * kOutFramesPerMs, converted_[0], converted_[1]);
        Pass(true);
    }

    // The second pass of a normalised render: the gain that brings the
    // spooled output to the target, refined where the limiter had to cut
    // (which lowers the loudness), then the file.
    void Normalise() {
        if (!spool_) return;
        const Loudness measured = spoolMeter_->Result();
        double gain = GainToTarget(measured.lufs, *target_);
        const float ceiling = NormalisedCeiling(format_);
        // Peaks that stay under the ceiling leave the limiter idle, and the
        // gain exact; else a measuring pass or two finds what it leaves.
        if (measured.lufs && spoolPeak_ * gain > ceiling) {
            for (int round = 0; round < 3; ++round) {
                LoudnessMeter meter(kRenderRate, kRenderChannels, false);
                Replay(gain, ceiling, [&meter](const std::vector<float>& frames) {
                    meter.Add(frames.data(), frames.size() / kRenderChannels);
                });
                const Loudness limited = meter.Result();
                if (!limited.lufs || std::fabs(*limited.lufs - *target_) < 0.1) break;
                gain *= GainToTarget(limited.lufs, *target_);
            }
        }
        gainDb_ = 20.0 * std::log10(gain);
        Replay(gain, ceiling, [this](const std::vector<float>& frames) { Emit(frames); });
    }

    float Peak() const { return peak_; }
    float LowestGain() const { return lowestGain_; }
    Loudness Measured() {
        if (truePeakMeter_) return truePeakMeter_->Result();
        Loudness measured = asideMeter_ ? asideMeter_->Result() : meter_->Result();
        if (peak_ > 0.0f) measured.peakDb = 20.0 * std::log10(double(peak_));
        measured.truePeak = false;
        return measured;
    }
    double GainDb() const { return gainDb_; }

private:
    float Render(std::int64_t ms, bool measurePeak) {
        float peak = 0.0f;
        const std::int64_t target = SynthFrameOf(ms, synthRate_);
        while (synthFrames_ < target) {
            if (CancelAsked(hooks_)) throw Cancelled{};
            const int n = static_cast<int>(std::min(chunk_, target - synthFrames_));
            source_->Render(n, left_.data(), right_.data());
            if (measurePeak)
                for (int i = 0; i < n; ++i)
                    peak = std::max({peak, std::fabs(left_[size_t(i)]), std::fabs(right_[size_t(i)])});
            synthFrames_ += n;
            converted_[0].clear();
            converted_[1].clear();
            converter_.Push(left_.data(), right_.data(), size_t(n), converted_[0], converted_[1]);
            Pass(false);
            Progress(synthFrames_ * 1000 / synthRate_);
        }
        return peak;
    }

    // Never lower than before: after the joined frames the synth's frames
    // go on from a little before the join's end.
    void Progress(std::int64_t ms) {
        reportedMs_ = std::max(reportedMs_, std::min(totalMs_, ms));
        if (hooks_.progress) hooks_.progress(reportedMs_, totalMs_);
    }

    void Pass(bool last) {
        if (spool_) {
            interleaved_.resize(converted_[0].size() * kRenderChannels);
            for (std::size_t i = 0; i < converted_[0].size(); ++i) {
                interleaved_[2 * i] = converted_[0][i];
                interleaved_[2 * i + 1] = converted_[1][i];
            }
            Fade(interleaved_);
            for (const float v : interleaved_) spoolPeak_ = std::max(spoolPeak_, std::fabs(v));
            spoolMeter_->Add(interleaved_.data(), interleaved_.size() / kRenderChannels);
            spool_->Write(interleaved_);
            return;
        }
        limited_.clear();
        limiter_.Push(converted_[0].data(), converted_[1].data(), converted_[0].size(), limited_);
        if (last) limiter_.Finish(limited_);
        lowestGain_ = limiter_.LowestGain();
        Fade(limited_);
        Emit(limited_);
    }

    void Fade(std::vector<float>& frames) {
        const auto n = static_cast<std::int64_t>(frames.size() / kRenderChannels);
        ApplyFadeOut(frames.data(), size_t(n), kRenderChannels, fadedFrames_, endFrame_, fadeFrames_);
        fadedFrames_ += n;
    }

    void Emit(const std::vector<float>& frames) {
        for (const float v : frames) peak_ = std::max(peak_, std::fabs(v));
        if (truePeakMeter_)
            truePeakMeter_->Add(frames.data(), frames.size() / kRenderChannels);
        else if (asideMeter_)
            asideMeter_->Add(frames.data(), frames.size() / kRenderChannels);
        else
            meter_->Add(frames.data(), frames.size() / kRenderChannels);
        out_.Write(frames);
    }

    // The spooled frames times `gain` through a limiter at `ceiling`.
    template <typename Sink>
    void Replay(double gain, float ceiling, Sink sink) {
        LevelLimiter limiter(ceiling, kRenderRate);
        spool_->Rewind();
        std::vector<float> in, planar[2], out;
        while (true) {
            if (CancelAsked(hooks_)) throw Cancelled{};
            const std::size_t n = spool_->Read(in, kChunk);
            planar[0].resize(n);
            planar[1].resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                planar[0][i] = static_cast<float>(in[2 * i] * gain);
                planar[1][i] = static_cast<float>(in[2 * i + 1] * gain);
            }
            out.clear();
            limiter.Push(planar[0].data(), planar[1].data(), n, out);
            if (n < std::size_t(kChunk)) limiter.Finish(out);
            sink(out);
            if (n < std::size_t(kChunk)) break;
        }
        lowestGain_ = limiter.LowestGain();
    }

    FrameSource* source_;
    const int synthRate_;
    AudioSink& out_;
    AudioFormat format_;
    RateConverter converter_;
    LevelLimiter limiter_;
    const RenderHooks& hooks_;
    std::int64_t totalMs_;
    // kChunk's 64 ms at 64 kHz, at the synth's rate: as often a look at
    // cancel and a progress.
    const std::int64_t chunk_;
    std::int64_t synthFrames_ = 0;
    // Joined frames between two looks at cancel and progress.
    static constexpr std::int64_t kJoinChunk = kChunk;
    std::int64_t joinedFrames_ = 0;
    std::int64_t reportedMs_ = 0;
    std::vector<float> left_, right_;
    std::vector<float> converted_[2];
    std::vector<float> limited_, interleaved_;
    float peak_ = 0.0f;
    float lowestGain_ = 1.0f;
    // The fade: frames passed so far, the output's last frame and the fade's length.
    std::int64_t fadedFrames_ = 0;
    std::int64_t endFrame_ = 0;
    std::int64_t fadeFrames_ = 0;
    // A normalised output must show that its true peak (4x oversampled, the
    // meter's main cost) is under the ceiling: measured on a thread of its
    // own. Any other output reports the peak of its samples, which the
    // limiter holds, and only its loudness is measured, in line.
    std::optional<MeterThread> truePeakMeter_;
    std::optional<MeterThread> asideMeter_;
    std::optional<LoudnessMeter> meter_;
    std::optional<double> target_;
    std::optional<Spool> spool_;
    std::optional<LoudnessMeter> spoolMeter_;
    float spoolPeak_ = 0.0f;
    double gainDb_ = 0.0;
};

}  // namespace

fs::path DefaultSoundFontFile() {
    return FindSystemFile(GmSoundFont()).value_or(fs::path(std::string(GmSoundFont().debianPath)));
}

std::uint64_t EstimatedAudioBytes(AudioFormat format, std::int64_t ms) {
    constexpr std::uint64_t kPcmPerSecond = std::uint64_t(kRenderRate) * kRenderChannels * 2;
    // Measured on a piano tune at the codecs' defaults: some 15 kB a second
    // for Vorbis and Opus; MP3 peaks at 320 kbit/s.
    std::uint64_t perSecond = kPcmPerSecond;
    switch (format) {
        case AudioFormat::Wav:
        case AudioFormat::Flac: break;
        case AudioFormat::OggVorbis:
        case AudioFormat::Opus: perSecond = 32000; break;
        case AudioFormat::Mp3: perSecond = 40000; break;
    }
    // Headers and the last block's rounding.
    constexpr std::uint64_t kOverhead = 64 * 1024;
    const auto length = static_cast<std::uint64_t>(std::max<std::int64_t>(ms, 0));
    // Billions of positions of weeks each would overflow: more than any disk.
    if (length > (std::numeric_limits<std::uint64_t>::max() - kOverhead) / perSecond)
        return std::numeric_limits<std::uint64_t>::max();
    return length * perSecond / 1000 + kOverhead;
}

namespace {

std::string SizeText(std::uint64_t bytes) {
    const char* units[] = {"bytes", "kB", "MB", "GB", "TB", "PB", "EB"};
    double v = static_cast<double>(bytes);
    std::size_t u = 0;
    while (v >= 1000.0 && u + 1 < std::size(units)) {
        v /= 1000.0;
        ++u;
    }
    if (u == 0) return std::to_string(bytes) + " bytes";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", v, units[u]);
    return text;
}

}  // namespace

std::string SpaceShortageText(const SpaceShortage& shortage) {
    return "about " + SizeText(shortage.needed) + " needed, " + SizeText(shortage.free) + " free";
}

std::uint64_t SpoolBytes(std::int64_t ms) {
    // The spool's float frames.
    constexpr std::uint64_t kSpoolPerMs = std::uint64_t(kOutFramesPerMs) * kRenderChannels * sizeof(float);
    const auto length = static_cast<std::uint64_t>(std::max<std::int64_t>(ms, 0));
    return length > std::numeric_limits<std::uint64_t>::max() / kSpoolPerMs ? std::numeric_limits<std::uint64_t>::max()
                                                                              : length * kSpoolPerMs;
}

std::optional<SpaceShortage> SpaceShortageFor(const fs::path& target, AudioFormat format, std::int64_t ms,
                                              bool spooled) {
    const std::uint64_t file = EstimatedAudioBytes(format, ms);
    // The spool is there at the same time as the file.
    const std::uint64_t spool = spooled ? SpoolBytes(ms) : 0;
    return SpaceShortageOf(target, file > std::numeric_limits<std::uint64_t>::max() - spool
                                       ? std::numeric_limits<std::uint64_t>::max()
                                       : file + spool);
}

std::optional<SpaceShortage> SpaceShortageOf(const fs::path& target, std::uint64_t needed) {
    std::error_code ec;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A folder nothing can be written into (a read-only file system, whose
    // free space reads 0 on many, or one without the right) fails the write
    // with that reason, which a shortage would hide.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0) return std::nullopt;
    const fs::space_info space = fs::space(folder, ec);
    if (ec || space.available == static_cast<std::uintmax_t>(-1)) return std::nullopt;
    if (needed <= space.available) return std::nullopt;
    return SpaceShortage{needed, space.available};
}

float RenderCeiling(AudioFormat format) {
    const double dB = format == AudioFormat::Wav || format == AudioFormat::Flac ? -1.0 : -2.0;
    return static_cast<float>(std::pow(10.0, dB / 20.0));
}

float NormalisedCeiling(AudioFormat format) { return RenderCeiling(format) * static_cast<float>(std::pow(10.0, -1.0 / 20.0)); }

std::string ExportedText(const RenderResult& result, const std::string& fileName) {
    const std::int64_t seconds = (result.frames + kRenderRate / 2) / kRenderRate;
    char length[32];
    if (seconds >= 3600) {
        std::snprintf(length, sizeof length, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    } else {
        std::snprintf(length, sizeof length, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    }
    return std::string("Exported ") + length + " to " + fileName + " \u00b7 " + LoudnessText(result.loudness);
}

namespace {

std::uint32_t LittleEndian32(const char* p) {
    return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8 |
           std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
}

// The ICMT of a WAV file's LIST INFO chunk, read here since libsndfile
// drops one of more than a few kB on reading (a recipe of many voices).
// Empty when there is none.
std::string RiffComment(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[12];
    if (!in.read(header, 12) || std::string_view(header, 4) != "RIFF" || std::string_view(header + 8, 4) != "WAVE")
        return {};
    char chunk[8];
    while (in.read(chunk, 8)) {
        const std::uint32_t size = LittleEndian32(chunk + 4);
        const std::streamoff padded = std::streamoff(size) + (size & 1);
        char type[4];
        if (std::string_view(chunk, 4) != "LIST" || size < 4 || !in.read(type, 4) || std::string_view(type, 4) != "INFO") {
            in.seekg(padded - (std::string_view(chunk, 4) == "LIST" && size >= 4 ? 4 : 0), std::ios::cur);
            continue;
        }
        std::streamoff left = std::streamoff(size) - 4;
        while (left >= 8 && in.read(chunk, 8)) {
            const std::uint32_t n = LittleEndian32(chunk + 4);
            left -= 8;
            if (std::streamoff(n) > left) return {};
            if (std::string_view(chunk, 4) == "ICMT") {
                std::string text(n, '\0');
                if (!in.read(text.data(), n)) return {};
                return text.substr(0, text.find('\0'));
            }
            in.seekg(std::streamoff(n) + (n & 1), std::ios::cur);
            left -= std::streamoff(n) + (n & 1);
        }
        return {};
    }
    return {};
}

}  // namespace

std::string ReadAudioComment(const fs::path& file) {
    if (const auto missing = SndfileMissing()) throw Error("cannot read " + QuotedPathText(file), *missing);
    const SndfileCalls& sf = *Sndfile();
    SF_INFO info{};
    SNDFILE* in = sf.sf_open(PathText(file).c_str(), SFM_READ, &info);
    if (!in) throw Error("cannot read " + QuotedPathText(file), sf.sf_strerror(nullptr));
    const char* comment = sf.sf_get_string(in, SF_STR_COMMENT);
    std::string text = comment ? comment : "";
    sf.sf_close(in);
    return text.empty() ? RiffComment(file) : text;
}

void CheckSoundFont(const fs::path& file) {
    if (const auto missing = FluidSynthMissing()) throw Error("Cannot start the synthesizer", *missing);
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::is_regular_file(status)) {
        // A device or a pipe is never opened: a pipe would wait for a writer.
        const std::string reason = ec                        ? ec.message()
                                   : fs::is_directory(status) ? std::make_error_code(std::errc::is_a_directory).message()
                                   : fs::exists(status)       ? std::string("not a regular file")
                                                              : std::make_error_code(std::errc::no_such_file_or_directory).message();
        throw Error("Cannot open the SoundFont " + QuotedPathText(file), reason);
    }
    if (!std::ifstream(file, std::ios::binary))
        throw Error("Cannot open the SoundFont " + QuotedPathText(file),
                    std::make_error_code(std::errc::permission_denied).message());
    if (!FluidSynth()->fluid_is_soundfont(file.string().c_str()))
        throw Error(QuotedPathText(file) + " is not a SoundFont", "SoundFonts are .sf2 or .sf3 files");
}

namespace {

// A message the walk of a render's positions sent, at the ms it sounds.
struct SentEvent {
    enum Kind : std::uint8_t { kProgram, kController, kNoteOn, kNoteOff };
    std::int64_t ms;
    Kind kind;
    std::uint8_t channel, a, b;
};

// `loading`: held for a program change, which loads the program's samples
// into FluidSynth's sample cache, shared by the synths of the segments.
void Send(const SentEvent& e, const OfflineSynth& synth, std::mutex& loading) {
    const FluidSynthCalls& fluid = synth.fluid();
    switch (e.kind) {
        case SentEvent::kProgram: {
            const std::lock_guard<std::mutex> lock(loading);
            fluid.fluid_synth_program_change(synth.get(), e.channel, e.a);
            break;
        }
        case SentEvent::kController: fluid.fluid_synth_cc(synth.get(), e.channel, e.a, e.b); break;
        case SentEvent::kNoteOn: fluid.fluid_synth_noteon(synth.get(), e.channel, e.a, e.b); break;
        case SentEvent::kNoteOff: fluid.fluid_synth_noteoff(synth.get(), e.channel, e.a); break;
    }
}

class RecordingOutput final : public NoteOutput {
public:
    explicit RecordingOutput(std::vector<SentEvent>& events) : events_(events) {}
    void Now(std::int64_t ms) { now_ = ms; }
    void Channel(std::uint8_t channel) override { channel_ = channel; }
    void Controller(std::uint8_t controller, std::uint8_t value) override {
        events_.push_back({now_, SentEvent::kController, channel_, controller, value});
    }
    void ProgramChange(std::uint8_t program) override {
        events_.push_back({now_, SentEvent::kProgram, channel_, program, 0});
    }
    void NoteOn(std::uint8_t note, std::uint8_t velocity) override {
        events_.push_back({now_, SentEvent::kNoteOn, channel_, note, velocity});
    }
    void NoteOff(std::uint8_t note, std::uint8_t velocity) override {
        events_.push_back({now_, SentEvent::kNoteOff, channel_, note, velocity});
    }

private:
    std::vector<SentEvent>& events_;
    std::int64_t now_ = 0;
    std::uint8_t channel_ = 0;
};

struct Walked {
    std::int64_t now = 0;
    std::int64_t notes = 0;
    std::int64_t longestMs = 0;
};

// The positions of `voices` up to `totalMs` sent to `output`, each message
// after `advance` was asked for the audio up to its time.
template <typename Advance>
Walked WalkVoices(VoiceScores& voices, const RenderOptions& options, std::int64_t totalMs, const RenderHooks& hooks,
                  NoteOutput& output, Advance advance) {
    Walked walked;
    std::vector<NoteRule> rules;
    for (std::size_t k = 0; k < voices.Count(); ++k) {
        rules.emplace_back(voices.VoiceOf(k), voices.Several());
        // A channel starts on program 0, as a reset would set it; an
        // instrument that is no program leaves it as it is. On channel
        // 10 that is General MIDI's standard drum kit (FluidSynth gives
        // that channel the percussion bank).
        output.Channel(rules.back().ChannelByte());
        output.ProgramChange(0);
        rules.back().Start(output);
    }
    // Each voice sounds one note at a time: the one whose note off is due.
    struct Sounding {
        bool on = false;
        std::int64_t endMs = 0;
        NoteEvent event;
    };
    std::vector<Sounding> sounding(voices.Count());
    std::int64_t& now = walked.now;
    // Note offs due by `ms`, by their time and then by voice, each after
    // the audio up to it.
    const auto offsUpTo = [&](std::int64_t ms) {
        while (true) {
            std::size_t next = sounding.size();
            for (std::size_t k = 0; k < sounding.size(); ++k)
                if (sounding[k].on && sounding[k].endMs <= ms &&
                    (next == sounding.size() || sounding[k].endMs < sounding[next].endMs))
                    next = k;
            if (next == sounding.size()) return;
            now = std::max(now, std::min(sounding[next].endMs, totalMs));
            advance(now);
            rules[next].NoteOff(sounding[next].event, output);
            sounding[next].on = false;
        }
    };
    VoiceMerge merge(voices);
    VoiceEvent v;
    for (std::int64_t n = 0; merge.Next(v); ++n) {
        // Silent and zero-length positions render no audio, so the
        // chunks' asks alone would not come round on a long run of them.
        if (n % Timeline::kAskEvery == Timeline::kAskEvery - 1 && CancelAsked(hooks)) throw Cancelled{};
        if (options.clipMs && v.startMs >= totalMs) break;
        // Past the run's end only a voice that takes no time has events
        // (VoicesEndMs): its delay must not stretch the file with silence.
        if (v.startMs > totalMs) continue;
        offsUpTo(v.startMs);
        if (v.startMs > now) {
            now = v.startMs;
            advance(now);
        }
        std::size_t k = 0;
        while (voices.IndexOf(k) != v.voice) ++k;
        rules[k].Begin(v.event, output);
        if (!v.event.HasNote()) continue;
        ++walked.notes;
        rules[k].NoteOn(v.event, output);
        walked.longestMs = std::max(walked.longestMs, v.event.TimeMs());
        sounding[k] = {true, v.startMs + v.event.TimeMs(), std::move(v.event)};
    }
    offsUpTo(std::numeric_limits<std::int64_t>::max());
    if (now < totalMs) {
        now = totalMs;
        advance(now);
    }
    return walked;
}

// FluidSynth's reverb and chorus modulate their delays with oscillators that
// run from the synth's first frame: 1 Hz for the reverb, the chorus's 0.3 Hz
// default. A segment's synth that starts on a whole number of both periods
// takes up their phase where the one-thread render has it.
constexpr std::int64_t kModulationPeriodMs = 10000;

// A segment gives the timeline from startMs to endMs. Its synth starts
// earlier, at synthFromMs, and sounds the notes from notesFromMs on: one
// that starts earlier is silent by startMs.
struct SegmentPlan {
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    std::int64_t synthFromMs = 0;
    std::int64_t notesFromMs = 0;
};

constexpr std::int64_t kLastSegmentMs = 1000;
// A segment's synth renders this much before its first frame and past its
// last, so that the rate converter, whose output frame reads the input
// within half a millisecond of its time, gives the one-thread render's
// frames at both ends.
constexpr std::int64_t kConvertMarginMs = 2;
// What the segments rendered or waiting to be joined may hold at most,
// stereo float at kRenderRate (384 kB a second): a long render's segments
// grow up to it, so that fewer pre-rolls are rendered.
constexpr std::int64_t kSegmentBytes = std::int64_t(256) << 20;
// Segments a worker renders in a long render: more even out the threads'
// last round, fewer cost fewer pre-rolls.
constexpr std::int64_t kSegmentRounds = 2;

// The length of a long render's segments on `threads` threads: at least
// `segmentMs`, else as long as kSegmentBytes allows for the threads'
// segments and the one being joined, in kSegmentRounds or more whole
// rounds, so that the threads' last segments end together.
std::int64_t SegmentLength(std::int64_t totalMs, std::int64_t segmentMs, int threads) {
    constexpr std::int64_t kBytesPerMs = std::int64_t(kOutFramesPerMs) * kRenderChannels * sizeof(float);
    const std::int64_t bound = std::max<std::int64_t>(1, kSegmentBytes / (kBytesPerMs * (threads + 1)));
    const std::int64_t perRound = bound * threads;
    const std::int64_t rounds = std::max(kSegmentRounds, (totalMs + perRound - 1) / perRound);
    return std::max(segmentMs, totalMs / (rounds * threads));
}

// The lowest rate from 48 kHz up whose 64-frame blocks, on which FluidSynth
// starts notes, fall on every multiple of `grainMs` from the synth's start:
// 48 kHz itself for multiples of 4 ms, 48640 Hz for 250 ms, 64 kHz (a block
// a millisecond) for any time. A block lasts 64000 / rate ms. The rate is a
// multiple of 5 Hz, as 48 and 64 kHz are: FluidSynth's reverb steps its
// modulation on a grid of frames that then meets every 10 s, where segments
// start their synths (at 48128 Hz they part from a one-thread render by
// -50 dB, at 48640 Hz by -180 dB).
int SynthRateFor(std::int64_t grainMs) {
    const std::int64_t step = std::lcm<std::int64_t>(64000 / std::gcd<std::int64_t>(64000, grainMs), 5);
    return static_cast<int>(std::min<std::int64_t>(RateConverter::kInRate, (kRenderRate + step - 1) / step * step));
}

// The largest time every `ms` given is a multiple of: the grain of the
// times a walk sends messages at. It starts from the reverb's and chorus's
// period, on whose multiples a long render's segments start their synths,
// so that they run at the rate a one-thread render of the same notes does.
class Grain {
public:
    void At(std::int64_t ms) { ms_ = std::gcd(ms_, ms); }
    int SynthRate() const { return SynthRateFor(ms_); }

private:
    std::int64_t ms_ = kModulationPeriodMs;
};

std::vector<SegmentPlan> PlanSegments(std::int64_t totalMs, std::int64_t segmentMs, std::int64_t longestMs) {
    // The longest note, its release and the effects' tails, which the
    // render's own tail never takes longer than, and the converter's margin.
    const std::int64_t carried = longestMs + kMaxTailMs + kConvertMarginMs;
    // The last segment, which the pipeline's own thread renders once every
    // other is joined, is short: its pre-roll is rendered while they are.
    const std::int64_t lastMs = std::min(segmentMs, kLastSegmentMs);
    std::vector<std::int64_t> starts;
    for (std::int64_t start = 0; start < totalMs - lastMs; start += segmentMs) {
        // Segments of a few modulation periods start where their synth can
        // start just `carried` before them: a pre-roll of no silence.
        std::int64_t at = start;
        if (segmentMs >= 2 * kModulationPeriodMs && start > carried)
            at = carried + (start - carried + kModulationPeriodMs / 2) / kModulationPeriodMs * kModulationPeriodMs;
        if (at < totalMs - lastMs) starts.push_back(at);
    }
    starts.push_back(std::max<std::int64_t>(0, totalMs - lastMs));
    std::vector<SegmentPlan> plans;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        SegmentPlan p;
        p.startMs = starts[k];
        p.endMs = k + 1 < starts.size() ? starts[k + 1] : totalMs;
        p.notesFromMs = std::max<std::int64_t>(0, p.startMs - carried);
        p.synthFromMs = p.notesFromMs / kModulationPeriodMs * kModulationPeriodMs;
        plans.push_back(p);
    }
    return plans;
}

// Sends a segment's messages to its synth: those before its synth's start
// at once (the programs and controllers they set hold; their notes are
// over), then each in time.
class SegmentPlayer {
public:
    SegmentPlayer(const OfflineSynth& synth, std::mutex& loading, const std::vector<SentEvent>& events,
                  const SegmentPlan& plan)
        : synth_(synth), loading_(loading), events_(events), plan_(plan) {
        next_ = static_cast<std::size_t>(
            std::lower_bound(events.begin(), events.end(), plan.synthFromMs,
                             [](const SentEvent& e, std::int64_t ms) { return e.ms < ms; }) -
            events.begin());
        for (std::size_t i = 0; i < next_; ++i)
            if (events[i].kind == SentEvent::kProgram || events[i].kind == SentEvent::kController)
                Send(events[i], synth, loading);
    }

    // The messages before `ms`, each after `render` was asked for the audio
    // up to its time, then the audio up to `ms`.
    template <typename Render>
    void PlayBefore(std::int64_t ms, Render render) {
        for (; next_ < events_.size() && events_[next_].ms < ms; ++next_) Play(render);
        render(ms);
    }
    // All messages left, then the audio up to `ms`.
    template <typename Render>
    void PlayRest(std::int64_t ms, Render render) {
        for (; next_ < events_.size(); ++next_) Play(render);
        render(ms);
    }

private:
    template <typename Render>
    void Play(Render& render) {
        const SentEvent& e = events_[next_];
        render(e.ms);
        if (e.kind == SentEvent::kNoteOn && e.ms < plan_.notesFromMs) return;
        Send(e, synth_, loading_);
    }

    const OfflineSynth& synth_;
    std::mutex& loading_;
    const std::vector<SentEvent>& events_;
    SegmentPlan plan_;
    std::size_t next_ = 0;
};

// Renders `synth` from `fromMs` up to `ms`, never past frame `untilFrame`,
// the frames before `keepFrom` thrown away and the others given to
// `keep(frames, left, right)`.
class SegmentRenderer {
public:
    SegmentRenderer(const OfflineSynth& synth, std::int64_t fromMs, std::int64_t keepFrom,
                    std::int64_t untilFrame = std::numeric_limits<std::int64_t>::max())
        : synth_(synth), frame_(SynthFrameOf(fromMs, synth.Rate())), keepFrom_(keepFrom), until_(untilFrame) {
        left_.resize(kChunk);
        right_.resize(kChunk);
    }
    template <typename Keep, typename Stop>
    void RenderTo(std::int64_t ms, Keep keep, Stop stop) {
        const std::int64_t target = std::min(until_, SynthFrameOf(ms, synth_.Rate()));
        while (frame_ < target) {
            if (stop()) throw Cancelled{};
            std::int64_t n = std::min(kChunk, target - frame_);
            if (frame_ < keepFrom_) n = std::min(n, keepFrom_ - frame_);
            synth_.fluid().fluid_synth_write_float(synth_.get(), int(n), left_.data(), 0, 1, right_.data(), 0, 1);
            if (frame_ >= keepFrom_) keep(int(n), left_.data(), right_.data());
            frame_ += n;
        }
    }

private:
    const OfflineSynth& synth_;
    std::int64_t frame_;
    std::int64_t keepFrom_;
    std::int64_t until_;
    std::vector<float> left_, right_;
};

// The segments before the last, rendered and converted to kRenderRate on
// `threads` threads of their own and handed to the pipeline in order, each
// read while its worker writes it: the stages after the join start with
// the first frames, not the first segment's end. At most `threads` are
// rendered or wait beside the one being read.
class SegmentJoin final : public FrameSource {
public:
    SegmentJoin(SynthEngine& engine, const fs::path& soundFont, int rate, const std::vector<SentEvent>& events,
                std::vector<SegmentPlan> plans, int threads, const RenderHooks& hooks)
        : engine_(engine), soundFont_(soundFont), rate_(rate), events_(events), plans_(std::move(plans)),
          hooks_(hooks), ahead_(std::size_t(threads)) {
        for (int t = 0; t < threads; ++t) workers_.emplace_back([this] { Work(); });
    }
    ~SegmentJoin() override {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (std::thread& w : workers_) w.join();
    }
    SegmentJoin(const SegmentJoin&) = delete;
    SegmentJoin& operator=(const SegmentJoin&) = delete;

    void Render(int frames, float* left, float* right) override {
        while (frames > 0) {
            if (read_ == available_) Wait();
            const auto n = static_cast<int>(std::min<std::size_t>(std::size_t(frames), available_ - read_));
            std::copy_n(reading_->left.data() + read_, n, left);
            std::copy_n(reading_->right.data() + read_, n, right);
            read_ += std::size_t(n);
            left += n;
            right += n;
            frames -= n;
        }
    }

private:
    struct Segment {
        std::vector<float> left, right;
        std::size_t length = 0;  // frames, set before its worker writes any
        std::size_t filled = 0;  // frames its worker has written
    };

    // Until there is more to read: of the segment being read, or of the
    // next once it is read whole.
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            if (error_) std::rethrow_exception(error_);
            if (reading_ && read_ == reading_->length) {
                // Its frames go back to the pool: a long render allocates
                // no more than its first segments took.
                spare_.push_back(std::move(*reading_));
                segments_.erase(taken_);
                ++taken_;
                reading_ = nullptr;
                read_ = available_ = 0;
                changed_.notify_all();
            }
            if (!reading_) {
                if (taken_ >= plans_.size()) throw Error("Cannot render", "a segment past the end was asked for");
                const auto it = segments_.find(taken_);
                if (it != segments_.end() && it->second.length > 0) reading_ = &it->second;
            }
            if (reading_ && reading_->filled > read_) {
                available_ = reading_->filled;
                return;
            }
            // The cancel is asked here, on the rendering thread, as the
            // pipeline asks it.
            readerWaits_ = true;
            const std::cv_status waited = changed_.wait_for(lock, std::chrono::milliseconds(20));
            readerWaits_ = false;
            if (waited == std::cv_status::timeout) {
                lock.unlock();
                if (CancelAsked(hooks_)) throw Cancelled{};
                lock.lock();
            }
        }
    }

    void Work() {
        while (true) {
            std::size_t k = 0;
            Segment* segment = nullptr;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] { return stop_ || next_ >= plans_.size() || next_ <= taken_ + ahead_; });
                if (stop_ || next_ >= plans_.size()) return;
                k = next_++;
                // A map's entries stay where they are while others come and go.
                segment = &segments_[k];
                if (!spare_.empty()) {
                    *segment = std::move(spare_.back());
                    spare_.pop_back();
                }
                segment->filled = 0;
                segment->length = std::size_t((plans_[k].endMs - plans_[k].startMs) * kOutFramesPerMs);
            }
            try {
                RenderSegment(k, *segment);
            } catch (const Cancelled&) {
                return;
            } catch (...) {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (!error_) error_ = std::current_exception();
                stop_ = true;
            }
            changed_.notify_all();
        }
    }

    void RenderSegment(std::size_t k, Segment& segment) {
        const SegmentPlan& plan = plans_[k];
        const auto stop = [this] {
            const std::lock_guard<std::mutex> lock(mutex_);
            return stop_;
        };
        // Sized before any frame is published, so never moved while read.
        // Once the last is published the reader may free the segment: this
        // thread then touches it no more.
        const std::size_t length = segment.length;
        segment.left.resize(length);
        segment.right.resize(length);
        float* const left = segment.left.data();
        float* const right = segment.right.data();
        OfflineSynth synth(engine_, soundFont_, rate_);
        RateConverter converter(rate_);
        std::vector<float> convertedLeft, convertedRight;
        std::size_t written = 0, published = 0;
        SegmentPlayer player(synth, engine_.LifetimeLock(), events_, plan);
        SegmentRenderer renderer(synth, plan.synthFromMs, converter.StartAt(plan.startMs * kOutFramesPerMs));
        player.PlayBefore(plan.endMs + kConvertMarginMs, [&](std::int64_t ms) {
            renderer.RenderTo(
                ms,
                [&](int n, const float* l, const float* r) {
                    convertedLeft.clear();
                    convertedRight.clear();
                    converter.Push(l, r, std::size_t(n), convertedLeft, convertedRight);
                    // The output runs a little past the end, for its margin.
                    const std::size_t m = std::min(convertedLeft.size(), length - written);
                    if (m == 0) return;
                    std::copy_n(convertedLeft.data(), m, left + written);
                    std::copy_n(convertedRight.data(), m, right + written);
                    written += m;
                    // Published a second at a time: the reader, when it has
                    // caught up, wakes for each.
                    if (written < length && written - published < std::size_t(kRenderRate)) return;
                    published = written;
                    const std::lock_guard<std::mutex> lock(mutex_);
                    segment.filled = written;
                    if (k == taken_ && readerWaits_) changed_.notify_all();
                },
                stop);
        });
        if (written < length) throw Error("Cannot render", "a segment came out short");
    }

    SynthEngine& engine_;
    const fs::path soundFont_;
    const int rate_;
    const std::vector<SentEvent>& events_;
    const std::vector<SegmentPlan> plans_;
    const RenderHooks& hooks_;
    const std::size_t ahead_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    std::exception_ptr error_;
    std::size_t next_ = 0;   // the next segment a worker takes
    std::size_t taken_ = 0;  // the segment being read
    bool readerWaits_ = false;
    std::map<std::size_t, Segment> segments_;
    std::vector<Segment> spare_;
    // What this thread reads: frames [read_, available_) of reading_ are written.
    Segment* reading_ = nullptr;
    std::size_t read_ = 0;
    std::size_t available_ = 0;
    std::vector<std::thread> workers_;
};

// Hands the blocks to `sink` on a thread of its own, a few blocks behind at
// most; what the sink throws comes back from the next Write or Finish.
class SinkThread final : public AudioSink {
public:
    static constexpr std::size_t kMaxQueued = 8;

    explicit SinkThread(AudioSink& sink) : sink_(sink), thread_([this] { Work(); }) {}
    // Drops what is still queued: the render ended early.
    ~SinkThread() override {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    SinkThread(const SinkThread&) = delete;
    SinkThread& operator=(const SinkThread&) = delete;

    void Write(const std::vector<float>& interleaved) override {
        // Gathered into blocks of kBatchFrames: each hand-over wakes the
        // encoder's thread, which costs more than a small block's encoding.
        pending_.insert(pending_.end(), interleaved.begin(), interleaved.end());
        if (pending_.size() >= kBatchFrames * kRenderChannels) Hand();
    }
    // Waits until the sink has every block.
    void Finish() {
        Hand();
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return failure_ || (queue_.empty() && !busy_); });
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    static constexpr std::size_t kBatchFrames = 16384;

    void Hand() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return failure_ || queue_.size() < kMaxQueued; });
        if (failure_) std::rethrow_exception(failure_);
        if (pending_.empty()) return;
        std::vector<float> block;
        if (!spare_.empty()) {
            block = std::move(spare_.back());
            spare_.pop_back();
        }
        block.swap(pending_);
        pending_.clear();
        queue_.push_back(std::move(block));
        lock.unlock();
        changed_.notify_all();
    }

    void Work() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            changed_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_ || failure_) return;
            std::vector<float> block = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            std::exception_ptr failure;
            try {
                sink_.Write(block);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            busy_ = false;
            spare_.push_back(std::move(block));
            if (failure) failure_ = failure;
            changed_.notify_all();
        }
    }

    AudioSink& sink_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<float>> queue_;
    std::vector<std::vector<float>> spare_;
    std::vector<float> pending_;  // written, not yet handed over (the caller's thread)
    bool busy_ = false;
    bool stop_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

int ThreadsOf(const RenderOptions& options) {
    if (options.threads > 0) return options.threads;
    // The cores this process may run on, not the machine's: held to one
    // (taskset, a container's share), segments would only add their
    // pre-rolls to the one core's work.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

bool Segmented(const RenderOptions& options, std::int64_t totalMs) {
    return ThreadsOf(options) > 1 && options.segmentMs > 0 && totalMs > kSegmentsFrom * options.segmentMs;
}

// The tail: until no voice sounds and a step is silent. A clip ends where
// it was cut, in its fade. Returns its length.
std::int64_t RenderTail(Pipeline& pipeline, const OfflineSynth& synth, const RenderOptions& options,
                        std::int64_t now) {
    std::int64_t tail = 0;
    while (!options.clipMs && tail < kMaxTailMs) {
        tail += kTailStepMs;
        const float peak = pipeline.RenderPeakTo(now + tail);
        if (synth.fluid().fluid_synth_get_active_voice_count(synth.get()) == 0 && peak < kSilence) break;
    }
    return tail;
}

}  // namespace

RenderResult RenderToSink(SynthEngine& engine, VoiceScores& voices, const std::vector<Timeline>& timelines,
                          const RenderOptions& options, AudioFormat ceilingOf, const fs::path& spoolBeside,
                          const RenderHooks& hooks, AudioSink& sink) {
    RenderResult result;
    try {
        const std::int64_t endMs = VoicesEndMs(voices, timelines);
        const std::int64_t totalMs = options.clipMs ? std::min(*options.clipMs, endMs) : endMs;
        const int threads = ThreadsOf(options);
        const bool segmented = Segmented(options, totalMs);
        std::int64_t now = 0;
        std::int64_t tail = 0;
        // The messages first, for the rate at which the synth starts each of
        // them on its frame, and so that every segment's synth hears what
        // the one-thread render's would up to its end; then the audio.
        std::vector<SentEvent> events;
        RecordingOutput recording(events);
        Grain grain;
        const Walked walked = WalkVoices(voices, options, totalMs, hooks, recording, [&](std::int64_t ms) {
            recording.Now(ms);
            grain.At(ms);
        });
        result.synthRate = grain.SynthRate();
        // The tail after the last message, and what the render measured.
        const auto conclude = [&](Pipeline& pipeline, const OfflineSynth& synth) {
            now = options.clipMs ? totalMs : walked.now;
            tail = RenderTail(pipeline, synth, options, now);
            pipeline.Finish(now + tail);
            pipeline.Normalise();
            result.notes = walked.notes;
            result.peak = pipeline.Peak();
            result.lowestGain = pipeline.LowestGain();
            result.loudness = pipeline.Measured();
            result.gainDb = pipeline.GainDb();
        };
        if (!segmented) {
            OfflineSynth synth(engine, options.soundFont, result.synthRate);
            if (CancelAsked(hooks)) throw Cancelled{};
            SynthSource source(synth);
            Pipeline pipeline(source, synth.Rate(), sink, spoolBeside, ceilingOf, options, hooks, totalMs);
            SegmentPlayer player(synth, engine.LifetimeLock(), events, SegmentPlan{0, totalMs, 0, 0});
            player.PlayRest(walked.now, [&pipeline](std::int64_t ms) { pipeline.RenderTo(ms); });
            conclude(pipeline, synth);
        } else {
            std::vector<SegmentPlan> plans =
                PlanSegments(totalMs, SegmentLength(totalMs, options.segmentMs, threads), walked.longestMs);
            result.segments = static_cast<int>(plans.size());
            const SegmentPlan last = plans.back();
            plans.pop_back();
            // The last segment, with the tail, is rendered here, on its own
            // synth, while the others are rendered beside it.
            SegmentJoin join(engine, options.soundFont, result.synthRate, events, std::move(plans), threads, hooks);
            // The meter beside the pipeline: with the synth on every core,
            // this thread's own stages set the pace.
            Pipeline pipeline(join, result.synthRate, sink, spoolBeside, ceilingOf, options, hooks, totalMs, true);
            // The last segment's synth is made and its pre-roll rendered on
            // a thread of its own while the pipeline joins the others.
            std::optional<OfflineSynth> synth;
            std::optional<SegmentPlayer> player;
            std::exception_ptr failure;
            std::atomic<bool> stop{false};
            std::thread preparing([&] {
                try {
                    synth.emplace(engine, options.soundFont, result.synthRate);
                    player.emplace(*synth, engine.LifetimeLock(), events, last);
                    // Up to the first frame the pipeline's converter reads.
                    const std::int64_t from = RateConverter(result.synthRate).StartAt(last.startMs * kOutFramesPerMs);
                    SegmentRenderer preRoll(*synth, last.synthFromMs, from, from);
                    player->PlayBefore(last.startMs, [&](std::int64_t ms) {
                        preRoll.RenderTo(ms, [](int, const float*, const float*) {}, [&stop] { return stop.load(); });
                    });
                } catch (const Cancelled&) {
                } catch (...) {
                    failure = std::current_exception();
                }
            });
            struct Joined {
                std::thread& thread;
                std::atomic<bool>& stop;
                ~Joined() {
                    stop = true;
                    if (thread.joinable()) thread.join();
                }
            } joined{preparing, stop};
            // The audio of every earlier segment, through the pipeline.
            pipeline.JoinConvertedTo(join, last.startMs);
            preparing.join();
            if (failure) std::rethrow_exception(failure);
            SynthSource source(*synth);
            pipeline.SetSource(source);
            player->PlayRest(totalMs, [&pipeline](std::int64_t ms) { pipeline.RenderTo(ms); });
            conclude(pipeline, *synth);
        }
        result.completed = true;
        result.frames = (now + tail) * kOutFramesPerMs;
        result.tailFrames = tail * kOutFramesPerMs;
    } catch (const Cancelled&) {
        result.completed = false;
    }
    return result;
}

RenderResult RenderToSink(SynthEngine& engine, Score& score, const Timeline& timeline, const RenderOptions& options,
                          AudioFormat ceilingOf, const fs::path& spoolBeside, const RenderHooks& hooks,
                          AudioSink& sink) {
    VoiceScores one(score);
    return RenderToSink(engine, one, std::vector<Timeline>{timeline}, options, ceilingOf, spoolBeside, hooks, sink);
}

RenderResult RenderAudio(SynthEngine& engine, VoiceScores& voices, const fs::path& target,
                         const RenderOptions& options, const RenderHooks& hooks) {
    const AudioFormat format = CheckedAudioFormat(target);
    CheckSoundFont(options.soundFont);
    RenderResult result;
    try {
        // Resolved before the SoundFont loads, so that a cancel while a long
        // range resolves costs no load.
        const std::optional<std::vector<Timeline>> timelines = VoiceTimelines(voices, hooks.cancelled);
        if (!timelines) throw Cancelled{};
        if (hooks.shortOfSpace) {
            const std::int64_t endMs = VoicesEndMs(voices, *timelines);
            // The tail's length is not known before it is rendered: its longest counts.
            const std::int64_t ms = options.clipMs ? std::min(*options.clipMs, endMs) : endMs + kMaxTailMs;
            if (const auto shortage = SpaceShortageFor(target, format, ms, options.loudnessTarget.has_value()))
                if (!hooks.shortOfSpace(*shortage)) throw Cancelled{};
        }
        SoundFileOut out(target, format, options.tags);
        RenderResult rendered;
        const std::int64_t endMs = VoicesEndMs(voices, *timelines);
        if (Segmented(options, options.clipMs ? std::min(*options.clipMs, endMs) : endMs)) {
            // The encoder beside the pipeline, which the synth on every
            // core leaves the slowest stage.
            SinkThread encoder(out);
            rendered = RenderToSink(engine, voices, *timelines, options, format, target, hooks, encoder);
            if (!rendered.completed) throw Cancelled{};
            encoder.Finish();
        } else {
            rendered = RenderToSink(engine, voices, *timelines, options, format, target, hooks, out);
            if (!rendered.completed) throw Cancelled{};
        }
        out.Commit();
        result = rendered;
    } catch (const Cancelled&) {
        // Unwound past the pending file, which took its temporary with it.
        result.completed = false;
    }
    return result;
}

RenderResult RenderAudio(SynthEngine& engine, Score& score, const fs::path& target, const RenderOptions& options,
                         const RenderHooks& hooks) {
    VoiceScores one(score);
    return RenderAudio(engine, one, target, options, hooks);
}

}  // namespace sonorix
