// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A synth's rate to 48 kHz, stereo, with no delay: output frame n is input
// time n x inRate / 48000, so a sound starting on input frame inRate/1000 x t
// starts on output frame 48 t. FluidSynth starts notes only on its 64-frame
// blocks; at 64 kHz a block is one millisecond, which puts every note of any
// timeline on its exact frame. A timeline whose times are all multiples of a
// coarser grain has its blocks at lower rates too (250 ms: 48640 Hz), which
// cost the synth less; at 48 kHz itself the frames pass as they are.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sonorix {

class RateConverter {
public:
    static constexpr int kInRate = 64000;
    static constexpr int kOutRate = 48000;

    // `inRate`: 48000, or a rate above it whose ratio to 48000 has a
    // small numerator (at most 1000 phases).
    explicit RateConverter(int inRate = kInRate);

    // Takes `frames` planar input frames and appends every output frame
    // they complete to `outLeft`/`outRight`.
    void Push(const float* left, const float* right, std::size_t frames, std::vector<float>& outLeft,
              std::vector<float>& outRight);
    // Appends output frames until `outFrames` have been produced in all,
    // reading silence past the input.
    void Finish(std::int64_t outFrames, std::vector<float>& outLeft, std::vector<float>& outRight);

    std::int64_t Produced() const { return produced_; }

    // Starts afresh at output frame `outFrame`, as if every earlier one had
    // been produced; returns the input frame the next Push must begin with.
    // Given the same input from there on, the output is the same to the bit
    // as a converter's that ran from the start: a segment of a long render
    // converts its own frames.
    std::int64_t StartAt(std::int64_t outFrame);

private:
    void Drain(std::int64_t upTo, std::vector<float>& outLeft, std::vector<float>& outRight);

    // Output n = k up_ + phase reads from input k down_ + firstInput_[phase]
    // on; stepped through without a division a frame.
    struct Phase {
        std::int64_t periodStart;  // k down_
        std::size_t phase;
    };
    Phase PhaseOf(std::int64_t n) const { return {n / up_ * down_, static_cast<std::size_t>(n % up_)}; }
    void Next(Phase& at) const {
        if (++at.phase == static_cast<std::size_t>(up_)) {
            at.phase = 0;
            at.periodStart += down_;
        }
    }

    // On the common grid of both rates (192 kHz for 64 kHz), input i sits
    // at step up_ x i and output n at down_ x n.
    std::int64_t up_ = 1, down_ = 1;
    // The filter's taps on that grid, grouped by the output frame's phase
    // (n mod up_): phase p's tapCount_ taps from p x tapCount_ on.
    std::vector<float> taps_;
    std::vector<std::int64_t> firstInput_;  // of output p, the first of phase p
    std::size_t tapCount_ = 0;
    std::vector<float> left_, right_;  // input from frame base_ on
    std::int64_t base_ = 0;
    std::int64_t produced_ = 0;
};

}  // namespace sonorix
