// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps every sample of a stereo stream within a ceiling, changing nothing
// that stays below it. A look-ahead of 2 ms lowers the gain smoothly before
// a peak arrives and lets it recover over about 100 ms, so a render sounds
// as Play does except where Play itself would clip. It streams: memory does
// not grow with the length, and one pass is enough.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace sonorix {

class LevelLimiter {
public:
    // `ceiling` is the largest magnitude let through (linear, 0..1).
    LevelLimiter(float ceiling, int sampleRate);

    // Takes planar frames and appends the limited ones, interleaved, to
    // `out`. Output lags input by Latency() frames; Finish() flushes them.
    void Push(const float* left, const float* right, std::size_t frames, std::vector<float>& out);
    void Finish(std::vector<float>& out);

    std::size_t Latency() const { return window_ - 1; }
    // The lowest gain applied so far (1 when nothing was limited).
    float LowestGain() const { return lowestGain_; }

private:
    void Step(float left, float right, std::vector<float>& out);
    // True when the last W frames needed no cut and left at gain 1 exactly:
    // until a frame over the ceiling comes, the limiter is then a delay.
    bool Idle() const;
    // `frames` frames none over the ceiling, through an idle limiter.
    void PassThrough(const float* left, const float* right, std::size_t frames, std::vector<float>& out);

    float ceiling_;
    std::size_t window_;
    double release_;
    // Input frames waiting for their gain, and the sliding minimum of the
    // needed gains over the look-ahead (index, gain), increasing gains.
    std::vector<float> delayLeft_, delayRight_;
    std::vector<double> boxGains_;
    std::size_t pos_ = 0;
    std::size_t delayPos_ = 0;
    std::int64_t index_ = 0;
    std::deque<std::pair<std::int64_t, float>> minimum_;
    double held_ = 1.0;
    double boxSum_ = 0.0;
    float lowestGain_ = 1.0f;
    std::size_t idleRun_ = 0;  // frames in a row that needed no cut and were held at 1
};

}  // namespace sonorix
