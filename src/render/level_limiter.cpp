// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/level_limiter.h"

#include <algorithm>
#include <cmath>

namespace sonorix {

namespace {

constexpr double kLookAheadSeconds = 0.002;
constexpr double kReleaseSeconds = 0.1;

}  // namespace

LevelLimiter::LevelLimiter(float ceiling, int sampleRate)
    // A hair under the ceiling: the gain is averaged in doubles and
    // applied in floats.
    : ceiling_(ceiling * 0.9999f),
      window_(std::max<std::size_t>(2, static_cast<std::size_t>(kLookAheadSeconds * sampleRate))),
      release_(1.0 - std::exp(-1.0 / (kReleaseSeconds * sampleRate))),
      delayLeft_(window_ - 1, 0.0f), delayRight_(window_ - 1, 0.0f), boxGains_(window_, 1.0f) {
    boxSum_ = static_cast<double>(window_);
}

// Gain g[k] that frame k needs; m[k] the minimum of g over k..k+W-1; h[k]
// that minimum with a slow return towards 1 (never above m[k]). The frame
// leaves with the mean of h over the W frames up to it: every term of that
// mean belongs to a window holding the frame, so it is at most g[frame].
void LevelLimiter::Step(float left, float right, std::vector<float>& out) {
    const float peak = std::max(std::fabs(left), std::fabs(right));
    const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    while (!minimum_.empty() && minimum_.back().second >= need) minimum_.pop_back();
    minimum_.emplace_back(index_, need);
    const std::int64_t start = index_ - static_cast<std::int64_t>(window_) + 1;  // frame whose window is now full
    while (minimum_.front().first < start) minimum_.pop_front();
    const double windowMin = minimum_.front().second;
    held_ = std::min(windowMin, held_ + (1.0 - held_) * release_);
    idleRun_ = need == 1.0f && held_ == 1.0 ? idleRun_ + 1 : 0;

    // The frame `start` leaves now, with the mean of the last W held gains.
    boxSum_ += held_ - boxGains_[pos_];
    boxGains_[pos_] = held_;
    if (++pos_ == window_) {
        pos_ = 0;
        // Summed afresh once a window, so rounding cannot creep over hours.
        boxSum_ = 0.0;
        for (const double g : boxGains_) boxSum_ += g;
    }
    // The delay holds W - 1 frames: the one leaving is `start`.
    const float leftOut = delayLeft_[delayPos_];
    const float rightOut = delayRight_[delayPos_];
    delayLeft_[delayPos_] = left;
    delayRight_[delayPos_] = right;
    delayPos_ = delayPos_ + 2 == window_ ? 0 : delayPos_ + 1;
    if (start >= 0) {
        const float gain = static_cast<float>(std::min(1.0, boxSum_ / static_cast<double>(window_)));
        lowestGain_ = std::min(lowestGain_, gain);
        out.push_back(leftOut * gain);
        out.push_back(rightOut * gain);
    }
    ++index_;
}

bool LevelLimiter::Idle() const { return idleRun_ >= window_ && boxSum_ == static_cast<double>(window_); }

// What Step does with frames of gain 1 where every held gain is 1: the
// sliding minimum is the last frame alone, the box sum stays W, and each
// frame leaves unchanged W - 1 frames later.
void LevelLimiter::PassThrough(const float* left, const float* right, std::size_t frames, std::vector<float>& out) {
    for (std::size_t i = 0; i < frames; ++i) {
        out.push_back(delayLeft_[delayPos_]);
        out.push_back(delayRight_[delayPos_]);
        delayLeft_[delayPos_] = left[i];
        delayRight_[delayPos_] = right[i];
        delayPos_ = delayPos_ + 2 == window_ ? 0 : delayPos_ + 1;
    }
    pos_ = (pos_ + frames) % window_;
    index_ += static_cast<std::int64_t>(frames);
    idleRun_ += frames;
    minimum_.clear();
    minimum_.emplace_back(index_ - 1, 1.0f);
}

void LevelLimiter::Push(const float* left, const float* right, std::size_t frames, std::vector<float>& out) {
    std::size_t i = 0;
    while (i < frames) {
        if (Idle()) {
            std::size_t end = i;
            while (end < frames && std::max(std::fabs(left[end]), std::fabs(right[end])) <= ceiling_) ++end;
            PassThrough(left + i, right + i, end - i, out);
            i = end;
            if (i == frames) break;
        }
        Step(left[i], right[i], out);
        ++i;
    }
}

void LevelLimiter::Finish(std::vector<float>& out) {
    for (std::size_t i = 0; i + 1 < window_; ++i) Step(0.0f, 0.0f, out);
}

}  // namespace sonorix
