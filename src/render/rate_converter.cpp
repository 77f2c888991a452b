// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/rate_converter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string>

#include "common/error.h"

namespace sonorix {

namespace {

// Half length of the filter: 0.5 ms, 96 steps at 192 kHz, about 64 taps a
// phase from 64 kHz, enough for 80 dB from 26 kHz up (which folds only onto
// 22..24 kHz).
constexpr int kHalfPerSecond = 2000;
constexpr double kCutoffHz = 23000.0;
constexpr double kKaiserBeta = 8.0;
constexpr double kPi = 3.14159265358979323846;

double BesselI0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// The prototype on the common grid of `rate`, `half` steps either side,
// scaled by `up` for the zeros stuffed in.
double Tap(int d, double rate, int half, double up) {
    const double wc = 2.0 * kCutoffHz / rate;
    const double sinc = d == 0 ? wc : std::sin(kPi * wc * d) / (kPi * d);
    const double r = static_cast<double>(d) / half;
    const double window = BesselI0(kKaiserBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) / BesselI0(kKaiserBeta);
    return up * sinc * window;
}

#if defined(__GNUC__) && defined(__x86_64__)
// The same sums as Dot, eight lanes wide: lanes 0-3 add what Dot's first
// accumulator does and lanes 4-7 its second, in the same order and without
// fused multiply-adds, so the output is the same to the bit.
__attribute__((target("avx"))) void DotAvx(const float* taps, const float* xl, const float* xr, std::size_t count,
                                           float& l, float& r) {
    using V8 = float __attribute__((vector_size(32)));
    using V4 = float __attribute__((vector_size(16)));
    V8 la{}, ra{};
    for (std::size_t k = 0; k < count; k += 8) {
        V8 t, a, b;
        std::memcpy(&t, taps + k, sizeof t);
        std::memcpy(&a, xl + k, sizeof a);
        std::memcpy(&b, xr + k, sizeof b);
        la += t * a;
        ra += t * b;
    }
    const V4 ls = V4{la[0], la[1], la[2], la[3]} + V4{la[4], la[5], la[6], la[7]};
    const V4 rs = V4{ra[0], ra[1], ra[2], ra[3]} + V4{ra[4], ra[5], ra[6], ra[7]};
    l = (ls[0] + ls[1]) + (ls[2] + ls[3]);
    r = (rs[0] + rs[1]) + (rs[2] + rs[3]);
}

const bool kHasAvx = __builtin_cpu_supports("avx");
#endif

// Both channels' sums over `count` taps (a multiple of 8): the render's
// own main cost, so written for four lanes where the compiler has them.
void Dot(const float* taps, const float* xl, const float* xr, std::size_t count, float& l, float& r) {
#if defined(__GNUC__) && defined(__x86_64__)
    if (kHasAvx) {
        DotAvx(taps, xl, xr, count, l, r);
        return;
    }
#endif
#if defined(__GNUC__)
    using V4 = float __attribute__((vector_size(16)));
    V4 l0{}, l1{}, r0{}, r1{};
    for (std::size_t k = 0; k < count; k += 8) {
        V4 t0, t1, a0, a1, b0, b1;
        std::memcpy(&t0, taps + k, sizeof t0);
        std::memcpy(&t1, taps + k + 4, sizeof t1);
        std::memcpy(&a0, xl + k, sizeof a0);
        std::memcpy(&a1, xl + k + 4, sizeof a1);
        std::memcpy(&b0, xr + k, sizeof b0);
        std::memcpy(&b1, xr + k + 4, sizeof b1);
        l0 += t0 * a0;
        l1 += t1 * a1;
        r0 += t0 * b0;
        r1 += t1 * b1;
    }
    const V4 ls = l0 + l1, rs = r0 + r1;
    l = (ls[0] + ls[1]) + (ls[2] + ls[3]);
    r = (rs[0] + rs[1]) + (rs[2] + rs[3]);
#else
    float la[8] = {}, ra[8] = {};
    for (std::size_t k = 0; k < count; k += 8) {
        for (std::size_t j = 0; j < 8; ++j) {
            la[j] += taps[k + j] * xl[k + j];
            ra[j] += taps[k + j] * xr[k + j];
        }
    }
    l = r = 0.0f;
    for (std::size_t j = 0; j < 8; ++j) {
        l += la[j];
        r += ra[j];
    }
#endif
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

RateConverter::RateConverter(int inRate) {
    const std::int64_t common = std::gcd<std::int64_t>(inRate, kOutRate);
    up_ = kOutRate / common;
    down_ = inRate / common;
    if (inRate < kOutRate || up_ > 1000)
        throw Error("Cannot render", "no converter from " + std::to_string(inRate) + " Hz to 48 kHz");
    if (up_ == 1 && down_ == 1) return;  // frames pass as they are
    const double rate = static_cast<double>(inRate) * static_cast<double>(up_);
    const int half = static_cast<int>(inRate * up_ / kHalfPerSecond);
    // Output n reads the inputs with |down n - up i| <= half, the first of
    // which depends on n mod up only.
    std::vector<std::vector<float>> phases(static_cast<std::size_t>(up_));
    firstInput_.resize(std::size_t(up_));
    for (std::int64_t p = 0; p < up_; ++p) {
        const std::int64_t center = down_ * p;
        const std::int64_t first = FloorDiv(center - half + up_ - 1, up_);
        firstInput_[std::size_t(p)] = first;
        std::vector<float>& taps = phases[std::size_t(p)];
        for (std::int64_t i = first; center - up_ * i >= -half; ++i)
            taps.push_back(static_cast<float>(Tap(int(center - up_ * i), rate, half, double(up_))));
        tapCount_ = std::max(tapCount_, taps.size());
    }
    tapCount_ = (tapCount_ + 7) / 8 * 8;
    taps_.reserve(std::size_t(up_) * tapCount_);
    for (auto& taps : phases) {
        taps.resize(tapCount_, 0.0f);
        taps_.insert(taps_.end(), taps.begin(), taps.end());
    }
}

void RateConverter::Push(const float* left, const float* right, std::size_t frames, std::vector<float>& outLeft,
                         std::vector<float>& outRight) {
    if (tapCount_ == 0) {
        outLeft.insert(outLeft.end(), left, left + frames);
        outRight.insert(outRight.end(), right, right + frames);
        produced_ += static_cast<std::int64_t>(frames);
        return;
    }
    left_.insert(left_.end(), left, left + frames);
    right_.insert(right_.end(), right, right + frames);
    // Output n needs its tapCount_ inputs from its first on.
    const std::int64_t limit = base_ + static_cast<std::int64_t>(left_.size()) - static_cast<std::int64_t>(tapCount_);
    std::int64_t upTo = produced_;
    Phase at = PhaseOf(upTo);
    while (at.periodStart + firstInput_[at.phase] <= limit) {
        ++upTo;
        Next(at);
    }
    Drain(upTo, outLeft, outRight);
}

std::int64_t RateConverter::StartAt(std::int64_t outFrame) {
    left_.clear();
    right_.clear();
    produced_ = outFrame;
    if (tapCount_ == 0) {
        base_ = outFrame;
        return outFrame;
    }
    const Phase at = PhaseOf(outFrame);
    base_ = std::max<std::int64_t>(0, at.periodStart + firstInput_[at.phase]);
    return base_;
}

void RateConverter::Finish(std::int64_t outFrames, std::vector<float>& outLeft, std::vector<float>& outRight) {
    if (produced_ >= outFrames) return;
    if (tapCount_ == 0) {
        outLeft.resize(outLeft.size() + std::size_t(outFrames - produced_), 0.0f);
        outRight.resize(outRight.size() + std::size_t(outFrames - produced_), 0.0f);
        produced_ = outFrames;
        return;
    }
    const std::int64_t need = down_ * outFrames / up_ + 2 + static_cast<std::int64_t>(tapCount_);
    const std::int64_t have = base_ + static_cast<std::int64_t>(left_.size());
    if (need > have) {
        left_.resize(left_.size() + std::size_t(need - have), 0.0f);
        right_.resize(right_.size() + std::size_t(need - have), 0.0f);
    }
    Drain(outFrames, outLeft, outRight);
}

void RateConverter::Drain(std::int64_t upTo, std::vector<float>& outLeft, std::vector<float>& outRight) {
    Phase at = PhaseOf(produced_);
    for (std::int64_t n = produced_; n < upTo; ++n, Next(at)) {
        // Before the first input everything is silence.
        const std::int64_t first = at.periodStart + firstInput_[at.phase];
        const float* taps = taps_.data() + at.phase * tapCount_;
        float l = 0.0f, r = 0.0f;
        if (first >= base_) {
            const float* xl = left_.data() + (first - base_);
            const float* xr = right_.data() + (first - base_);
            Dot(taps, xl, xr, tapCount_, l, r);
        } else {
            for (std::size_t k = 0; k < tapCount_; ++k) {
                const std::int64_t i = first + std::int64_t(k) - base_;
                if (i < 0) continue;
                l += taps[k] * left_[std::size_t(i)];
                r += taps[k] * right_[std::size_t(i)];
            }
        }
        outLeft.push_back(l);
        outRight.push_back(r);
    }
    produced_ = std::max(produced_, upTo);
    // Keep only what the next output reads.
    const Phase next = PhaseOf(produced_);
    const std::int64_t keepFrom = next.periodStart + firstInput_[next.phase];
    if (keepFrom > base_) {
        const auto drop = static_cast<std::size_t>(std::min<std::int64_t>(keepFrom - base_, std::int64_t(left_.size())));
        left_.erase(left_.begin(), left_.begin() + std::ptrdiff_t(drop));
        right_.erase(right_.begin(), right_.begin() + std::ptrdiff_t(drop));
        base_ += std::int64_t(drop);
    }
}

}  // namespace sonorix
