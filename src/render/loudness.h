// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loudness as EBU R128 measures it (libebur128), the gain that brings a
// whole output to a target, and the fade at a clip's end: functions over
// blocks of interleaved stereo samples, for any writer of audio.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sonorix {

// Integrated loudness and true peak of a whole output.
struct Loudness {
    std::optional<double> lufs;    // nullopt for silence (below the gate)
    std::optional<double> peakDb;  // dBTP, nullopt for silence
};

// The target of normalised exports and the highest true peak they may hold.
inline constexpr double kDefaultLoudnessTarget = -16.0;
inline constexpr double kTruePeakCeilingDb = -1.0;

class LoudnessMeter {
public:
    // `truePeak`: also measure the true peak (4x oversampled), which costs
    // more than the loudness itself.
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
