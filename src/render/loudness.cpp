// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/loudness.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <new>
#include <string>

#include "common/error.h"
#include "ondemand/loudness_library.h"

namespace sonorix {

namespace {

// The integrated loudness of BS.1770 for stereo at 48 kHz, what a render
// measures on every block: the K-weighting of both channels at once, the
// 400 ms blocks (every 100 ms) summed from four 100 ms parts rather than
// afresh, and the gates over a histogram of 0.01 LU, so that memory stays
// constant however long the output runs. libebur128 does the same in its
// general form at about twice the cost, and is kept for the true peak and
// for other rates and layouts.
class StereoLoudness {
public:
    static constexpr int kRate = 48000;

    void Add(const float* interleaved, std::size_t frames) {
        using V2 = double __attribute__((vector_size(16)));
        // BS.1770's two stages at 48 kHz: a high shelf, then a high pass.
        constexpr double b10 = 1.53512485958697, b11 = -2.69169618940638, b12 = 1.19839281085285;
        constexpr double a11 = -1.69065929318241, a12 = 0.73248077421585;
        constexpr double a21 = -1.99004745483398, a22 = 0.99007225036621;
        V2 z11 = {z_[0], z_[1]}, z12 = {z_[2], z_[3]}, z21 = {z_[4], z_[5]}, z22 = {z_[6], z_[7]};
        V2 sum = {partSum_[0], partSum_[1]};
        for (std::size_t i = 0; i < frames; ++i) {
            const V2 x = {double(interleaved[2 * i]), double(interleaved[2 * i + 1])};
            const V2 y1 = b10 * x + z11;
            z11 = b11 * x - a11 * y1 + z12;
            z12 = b12 * x - a12 * y1;
            const V2 y2 = y1 + z21;
            z21 = -2.0 * y1 - a21 * y2 + z22;
            z22 = y1 - a22 * y2;
            sum += y2 * y2;
            if (++partFrames_ == kPartFrames) {
                EndPart(sum[0] + sum[1]);
                sum = V2{0.0, 0.0};
                // A silence decays the filters into subnormal numbers, slow
                // to compute and far below anything a block can tell.
                for (V2* z : {&z11, &z12, &z21, &z22})
                    for (int c = 0; c < 2; ++c)
                        if (std::fabs((*z)[c]) < 1e-30) (*z)[c] = 0.0;
            }
        }
        // Kept by channel, so that where one call ends changes no sum.
        partSum_[0] = sum[0];
        partSum_[1] = sum[1];
        const double state[] = {z11[0], z11[1], z12[0], z12[1], z21[0], z21[1], z22[0], z22[1]};
        std::copy(std::begin(state), std::end(state), z_);
    }

    // Nullopt when no block reaches the absolute gate.
    std::optional<double> Integrated() const {
        double energy = 0.0;
        std::uint64_t blocks = 0;
        for (std::size_t b = 0; b < kBins; ++b) {
            energy += binEnergy_[b];
            blocks += binBlocks_[b];
        }
        if (blocks == 0) return std::nullopt;
        const std::size_t from = Bin(Lufs(energy / double(blocks)) - 10.0);
        energy = 0.0;
        blocks = 0;
        for (std::size_t b = from; b < kBins; ++b) {
            energy += binEnergy_[b];
            blocks += binBlocks_[b];
        }
        if (blocks == 0) return std::nullopt;
        return Lufs(energy / double(blocks));
    }

private:
    static constexpr std::size_t kPartFrames = kRate / 10;
    static constexpr double kLowest = -70.0;  // the absolute gate
    static constexpr double kBinsPerLu = 100.0;
    static constexpr std::size_t kBins = 100 * 100;  // up to +30 LUFS, louder in the last

    static double Lufs(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }
    static std::size_t Bin(double lufs) {
        if (!(lufs > kLowest)) return 0;
        return std::min(kBins - 1, static_cast<std::size_t>((lufs - kLowest) * kBinsPerLu));
    }

    void EndPart(double partSum) {
        parts_[partIndex_] = partSum;
        partIndex_ = (partIndex_ + 1) % 4;
        partFrames_ = 0;
        if (partsDone_ < 4 && ++partsDone_ < 4) return;
        const double meanSquare = (parts_[0] + parts_[1] + parts_[2] + parts_[3]) / double(4 * kPartFrames);
        if (!(meanSquare > 0.0) || Lufs(meanSquare) < kLowest) return;
        const std::size_t bin = Bin(Lufs(meanSquare));
        binEnergy_[bin] += meanSquare;
        ++binBlocks_[bin];
    }

    double z_[8] = {};
    double partSum_[2] = {};
    std::size_t partFrames_ = 0;
    double parts_[4] = {};
    std::size_t partIndex_ = 0;
    int partsDone_ = 0;
    std::vector<double> binEnergy_ = std::vector<double>(kBins, 0.0);
    std::vector<std::uint64_t> binBlocks_ = std::vector<std::uint64_t>(kBins, 0);
};

}  // namespace

struct LoudnessMeter::State {
    const Ebur128Calls* calls = nullptr;
    ebur128_state* st = nullptr;
    std::optional<StereoLoudness> stereo;
};

LoudnessMeter::LoudnessMeter(int sampleRate, int channels, bool truePeak)
    : state_(std::make_unique<State>()), channels_(channels), truePeak_(truePeak) {
    if (!truePeak && channels == 2 && sampleRate == StereoLoudness::kRate) {
        state_->stereo.emplace();
        return;
    }
    // The histogram keeps memory constant however long the output runs.
    int mode = EBUR128_MODE_I | EBUR128_MODE_HISTOGRAM;
    if (truePeak) mode |= EBUR128_MODE_TRUE_PEAK;
    std::string why;
    state_->calls = Ebur128(&why);
    if (!state_->calls) throw Error("Cannot measure the loudness", why);
    state_->st = state_->calls->ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(sampleRate), mode);
    if (!state_->st) throw std::bad_alloc();
}

LoudnessMeter::~LoudnessMeter() {
    if (state_->st) state_->calls->ebur128_destroy(&state_->st);
}

void LoudnessMeter::Add(const float* interleaved, std::size_t frames) {
    if (state_->stereo) return state_->stereo->Add(interleaved, frames);
    if (frames > 0 && state_->calls->ebur128_add_frames_float(state_->st, interleaved, frames) != EBUR128_SUCCESS)
        throw std::bad_alloc();
}

Loudness LoudnessMeter::Result() const {
    Loudness result;
    if (state_->stereo) {
        result.lufs = state_->stereo->Integrated();
        return result;
    }
    double lufs = 0.0;
    if (state_->calls->ebur128_loudness_global(state_->st, &lufs) == EBUR128_SUCCESS && std::isfinite(lufs)) result.lufs = lufs;
    if (truePeak_) {
        double peak = 0.0;
        for (int c = 0; c < channels_; ++c) {
            double p = 0.0;
            if (state_->calls->ebur128_true_peak(state_->st, static_cast<unsigned>(c), &p) == EBUR128_SUCCESS) peak = std::max(peak, p);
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
    // Gathered into blocks of kBatchFrames before they are handed over:
    // each hand-over wakes the meter's thread, which costs more than
    // a small block's measure.
    pending_.insert(pending_.end(), interleaved, interleaved + frames * static_cast<std::size_t>(channels_));
    if (pending_.size() >= kBatchFrames * static_cast<std::size_t>(channels_)) Hand();
}

void MeterThread::Hand() {
    if (pending_.empty()) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < kMaxQueued || failure_ || result_; });
    if (failure_ || result_) {
        pending_.clear();
        return;
    }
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

Loudness MeterThread::Result() {
    Hand();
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
    if (loudness.peakDb) text += " \u00b7 peak " + Decibels(*loudness.peakDb) + (loudness.truePeak ? " dBTP" : " dBFS");
    return text;
}

}  // namespace sonorix
