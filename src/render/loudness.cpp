// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

namespace sonorix {

struct LoudnessMeter::State {
    ebur128_state* st = nullptr;
};

LoudnessMeter::LoudnessMeter(int sampleRate, int channels, bool truePeak)
    : state_(std::make_unique<State>()), channels_(channels), truePeak_(truePeak) {
    // The histogram keeps memory constant however long the output runs.
    int mode = EBUR128_MODE_I | EBUR128_MODE_HISTOGRAM;
    if (truePeak) mode |= EBUR128_MODE_TRUE_PEAK;
    state_->st = ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(sampleRate), mode);
    if (!state_->st) throw std::bad_alloc();
}

LoudnessMeter::~LoudnessMeter() { ebur128_destroy(&state_->st); }

void LoudnessMeter::Add(const float* interleaved, std::size_t frames) {
    if (frames > 0 && ebur128_add_frames_float(state_->st, interleaved, frames) != EBUR128_SUCCESS)
        throw std::bad_alloc();
}

Loudness LoudnessMeter::Result() const {
    Loudness result;
    double lufs = 0.0;
    if (ebur128_loudness_global(state_->st, &lufs) == EBUR128_SUCCESS && std::isfinite(lufs)) result.lufs = lufs;
    if (truePeak_) {
        double peak = 0.0;
        for (int c = 0; c < channels_; ++c) {
            double p = 0.0;
            if (ebur128_true_peak(state_->st, static_cast<unsigned>(c), &p) == EBUR128_SUCCESS) peak = std::max(peak, p);
        }
        if (peak > 0.0) result.peakDb = 20.0 * std::log10(peak);
    }
    return result;
}

MeterThread::MeterThread(int sampleRate, int channels, bool truePeak)
    : meter_(sampleRate, channels, truePeak), channels_(channels), thread_([this] { Work(); }) {}

MeterThread::~MeterThread() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void MeterThread::Add(const float* interleaved, std::size_t frames) {
    if (frames == 0) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < kMaxQueued || failure_ || result_; });
    if (failure_ || result_) return;
    std::vector<float> block;
    if (!spare_.empty()) {
        block = std::move(spare_.back());
        spare_.pop_back();
    }
    block.assign(interleaved, interleaved + frames * static_cast<std::size_t>(channels_));
    queue_.push_back(std::move(block));
    lock.unlock();
    changed_.notify_all();
}

Loudness MeterThread::Result() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return (queue_.empty() && !busy_) || failure_; });
    if (failure_) std::rethrow_exception(failure_);
    if (!result_) result_ = meter_.Result();
    return *result_;
}

void MeterThread::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::vector<float> block = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        try {
            meter_.Add(block.data(), block.size() / static_cast<std::size_t>(channels_));
        } catch (...) {
            lock.lock();
            failure_ = std::current_exception();
            busy_ = false;
            changed_.notify_all();
            return;
        }
        lock.lock();
        busy_ = false;
        spare_.push_back(std::move(block));
        changed_.notify_all();
    }
}

double GainToTarget(std::optional<double> measured, double target) {
    if (!measured) return 1.0;
    return std::pow(10.0, (target - *measured) / 20.0);
}

void ApplyFadeOut(float* interleaved, std::size_t frames, int channels, std::int64_t startFrame,
                  std::int64_t endFrame, std::int64_t fadeFrames) {
    if (fadeFrames <= 0) return;
    const std::int64_t fadeStart = endFrame - fadeFrames;
    const double pi = std::acos(-1.0);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::int64_t frame = startFrame + static_cast<std::int64_t>(i);
        if (frame < fadeStart) continue;
        const double x = std::clamp(static_cast<double>(frame - fadeStart + 1) / static_cast<double>(fadeFrames), 0.0, 1.0);
        const auto gain = static_cast<float>(0.5 * (1.0 + std::cos(pi * x)));
        for (int c = 0; c < channels; ++c) interleaved[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] *= gain;
    }
}

namespace {

std::string Decibels(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::abs(value) < 0.05 ? 0.0 : value);
    std::string s = text;
    // A typographic minus, as the status bar shows it.
    if (!s.empty() && s[0] == '-') s.replace(0, 1, "\u2212");
    return s;
}

}  // namespace

std::string LoudnessText(const Loudness& loudness) {
    if (!loudness.lufs) return "silent";
    std::string text = Decibels(*loudness.lufs) + " LUFS";
    if (loudness.peakDb) text += " \u00b7 peak " + Decibels(*loudness.peakDb) + " dBTP";
    return text;
}

}  // namespace sonorix
