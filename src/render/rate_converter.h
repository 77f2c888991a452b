// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 64 kHz to 48 kHz, stereo, with no delay: output frame n is input time
// 4n/3, so a sound starting on input frame 64k starts on output frame 48k.
// FluidSynth starts notes only on its 64-frame blocks; at 64 kHz a block is
// one millisecond, which puts every note of the timeline on its exact frame.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sonorix {

class RateConverter {
public:
    static constexpr int kInRate = 64000;
    static constexpr int kOutRate = 48000;

    RateConverter();

    // Takes `frames` planar input frames and appends every output frame
    // they complete to `outLeft`/`outRight`.
    void Push(const float* left, const float* right, std::size_t frames, std::vector<float>& outLeft,
              std::vector<float>& outRight);
    // Appends output frames until `outFrames` have been produced in all,
    // reading silence past the input.
    void Finish(std::int64_t outFrames, std::vector<float>& outLeft, std::vector<float>& outRight);

    std::int64_t Produced() const { return produced_; }

private:
    void Drain(std::int64_t upTo, std::vector<float>& outLeft, std::vector<float>& outRight);

    // Taps of the filter at 192 kHz (3 x input, 4 x output), grouped by the
    // output frame's phase (n mod 3).
    std::vector<float> taps_[3];
    std::int64_t firstInput_[3];  // offset of the first input of phase p, from 4n/3
    std::size_t tapCount_ = 0;
    std::vector<float> left_, right_;  // input from frame base_ on
    std::int64_t base_ = 0;
    std::int64_t produced_ = 0;
};

}  // namespace sonorix
