// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loudness as EBU R128 measures it (libebur128), the gain that brings a
// whole output to a target, and the fade at a clip's end: functions over
// blocks of interleaved stereo samples, for any writer of audio.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sonorix {

// Integrated loudness and peak of a whole output.
struct Loudness {
    std::optional<double> lufs;    // nullopt for silence (below the gate)
    std::optional<double> peakDb;  // nullopt for silence
    // peakDb is the true peak (dBTP), between the samples; else the largest
    // sample (dBFS), which is cheaper and at most the true peak.
    bool truePeak = true;
};

// The target of normalised exports and the highest true peak they may hold.
inline constexpr double kDefaultLoudnessTarget = -16.0;
inline constexpr double kTruePeakCeilingDb = -1.0;

class LoudnessMeter {
public:
    // `truePeak`: also measure the true peak (4x oversampled), which costs
    // more than the loudness itself. Without it Result() gives no peak, and
    // stereo at 48 kHz (what a render writes) is measured by a path of its own.
    LoudnessMeter(int sampleRate, int channels, bool truePeak);
    ~LoudnessMeter();
    LoudnessMeter(const LoudnessMeter&) = delete;
    LoudnessMeter& operator=(const LoudnessMeter&) = delete;

    void Add(const float* interleaved, std::size_t frames);
    Loudness Result() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    int channels_;
    bool truePeak_;
};

// A LoudnessMeter on a thread of its own, for a render that must not wait
// for the true peak's oversampling: Add copies the block and returns, unless
// kMaxQueued blocks still wait (then it waits for one), so the render goes
// on where a core is free and the queue stays small.
class MeterThread {
public:
    static constexpr std::size_t kMaxQueued = 32;
    static constexpr std::size_t kBatchFrames = 16384;

    MeterThread(int sampleRate, int channels, bool truePeak);
    // Drops what is still queued: a render that ends early has no use for it.
    ~MeterThread();
    MeterThread(const MeterThread&) = delete;
    MeterThread& operator=(const MeterThread&) = delete;

    void Add(const float* interleaved, std::size_t frames);
    // Waits for every block added, then measures; rethrows what failed on
    // the meter's thread. Blocks added after it are not measured.
    Loudness Result();

private:
    void Work();
    void Hand();

    LoudnessMeter meter_;
    int channels_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<float>> queue_;
    std::vector<std::vector<float>> spare_;  // emptied blocks, so that a long render allocates none
    std::vector<float> pending_;             // added, not yet handed over (the caller's thread)
    bool busy_ = false;  // the thread is measuring a block
    bool stop_ = false;
    std::exception_ptr failure_;
    std::optional<Loudness> result_;
    std::thread thread_;
};

// The linear gain that moves `measured` LUFS to `target` LUFS; 1 for
// silence, which no gain makes loud.
double GainToTarget(std::optional<double> measured, double target);

// Multiplies frames [startFrame, startFrame + frames) of a stream that
// ends at `endFrame` by a fade falling to silence over its last
// `fadeFrames` (a raised cosine, so neither end of the fade clicks).
// Frames before the fade are untouched.
void ApplyFadeOut(float* interleaved, std::size_t frames, int channels, std::int64_t startFrame,
                  std::int64_t endFrame, std::int64_t fadeFrames);

// "-16.0 LUFS · peak -1.2 dBTP" (with proper minus signs), or
// "silent" when nothing was measured.
std::string LoudnessText(const Loudness& loudness);

}  // namespace sonorix
