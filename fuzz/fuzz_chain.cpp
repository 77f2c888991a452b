// SPDX-License-Identifier: GPL-3.0-or-later
// The whole chain from a stranger's files: settings text and data bytes
// -> Setup -> the first 1,000 note events -> the first 100 ms of a render
// into memory. The render is the program's own (the note rule, the 64 to
// 48 kHz converter, the limiter) fed by a small synth of sines in place of
// FluidSynth, which this build does not link: what the chain hands a synth
// is checked, and what comes out must be exactly as long as the notes and
// never louder than the ceiling.
//
// Input: bytes 0-1, little-endian, the length of the settings text that
// follows; the rest is the data file.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/atomic_file.h"
#include "common/error.h"
#include "data/data_text.h"
#include "fuzz_check.h"
#include "scratch_file.h"
#include "render/level_limiter.h"
#include "render/rate_converter.h"
#include "score/note_event.h"
#include "score/note_output.h"
#include "score/setup.h"

using sonorix::fuzz::Check;

namespace {

constexpr std::size_t kEvents = 1000;
constexpr std::int64_t kRenderMs = 100;
constexpr int kInPerMs = sonorix::RateConverter::kInRate / 1000;
constexpr int kOutPerMs = sonorix::RateConverter::kOutRate / 1000;
constexpr float kCeiling = 0.891f;  // -1 dBFS, as a render of WAV

// Sines, one voice a note, at full velocity twice full scale: the limiter
// has work to do.
class SineSynth final : public sonorix::NoteOutput {
public:
    void ProgramChange(std::uint8_t program) override { Check(program < 128, "a program is a data byte"); }
    void NoteOn(std::uint8_t note, std::uint8_t velocity) override {
        Check(note < 128 && velocity < 128, "a note on carries data bytes");
        Check(!sounding_[note], "a note starts only once it has ended");
        sounding_[note] = true;
        voices_.push_back({note, velocity / 127.0f * 2.0f, 0.0});
    }
    void NoteOff(std::uint8_t note, std::uint8_t velocity) override {
        Check(note < 128 && velocity < 128, "a note off carries data bytes");
        Check(sounding_[note], "a note ends only once it has started");
        sounding_[note] = false;
        voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [note](const Voice& v) { return v.note == note; }),
                      voices_.end());
    }
    bool Silent() const { return voices_.empty(); }

    void Render(std::size_t frames, float* left, float* right) {
        for (std::size_t i = 0; i < frames; ++i) {
            float sum = 0.0f;
            for (Voice& v : voices_) {
                const double hz = 440.0 * std::exp2((v.note - 69) / 12.0);
                v.phase += hz / sonorix::RateConverter::kInRate;
                v.phase -= std::floor(v.phase);
                sum += v.gain * static_cast<float>(std::sin(6.283185307179586 * v.phase));
            }
            left[i] = sum;
            right[i] = -sum;
        }
    }

private:
    struct Voice {
        std::uint8_t note;
        float gain;
        double phase;
    };
    std::vector<Voice> voices_;
    bool sounding_[128] = {};
};

// Synth -> 48 kHz -> limiter -> memory, as the render's pipeline.
class MemoryRender {
public:
    explicit MemoryRender(SineSynth& synth) : synth_(synth), limiter_(kCeiling, sonorix::RateConverter::kOutRate) {}

    void RenderTo(std::int64_t ms) {
        const std::int64_t target = ms * kInPerMs;
        while (inFrames_ < target) {
            const auto n = static_cast<std::size_t>(std::min<std::int64_t>(4096, target - inFrames_));
            left_.resize(n);
            right_.resize(n);
            synth_.Render(n, left_.data(), right_.data());
            inFrames_ += static_cast<std::int64_t>(n);
            converted_[0].clear();
            converted_[1].clear();
            converter_.Push(left_.data(), right_.data(), n, converted_[0], converted_[1]);
            limiter_.Push(converted_[0].data(), converted_[1].data(), converted_[0].size(), out_);
        }
    }

    const std::vector<float>& Finish(std::int64_t ms) {
        converted_[0].clear();
        converted_[1].clear();
        converter_.Finish(ms * kOutPerMs, converted_[0], converted_[1]);
        limiter_.Push(converted_[0].data(), converted_[1].data(), converted_[0].size(), out_);
        limiter_.Finish(out_);
        return out_;
    }

private:
    SineSynth& synth_;
    sonorix::RateConverter converter_;
    sonorix::LevelLimiter limiter_;
    std::int64_t inFrames_ = 0;
    std::vector<float> left_, right_;
    std::vector<float> converted_[2];
    std::vector<float> out_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static const sonorix::fuzz::ScratchFile scratch("chain", "fuzz.314");
    const std::size_t settingsLength = std::min<std::size_t>(data[0] | std::size_t(data[1]) << 8, size - 2);
    const char* bytes = reinterpret_cast<const char*>(data) + 2;
    // A failure ends the run: a fault of the machine, not of the input.
    sonorix::WriteFileAtomically(scratch.Path(), std::string_view(bytes, settingsLength));

    sonorix::Setup setup;
    try {
        setup = sonorix::LoadSetup(scratch.Path());
    } catch (const sonorix::Error&) {
        Check(false, "a small regular settings file loads");
    }
    const std::string text = sonorix::ToDataText(std::string_view(bytes + settingsLength, size - 2 - settingsLength));
    sonorix::Score score(text, setup.voices.front());

    SineSynth synth;
    MemoryRender render(synth);
    sonorix::NoteRule rule;
    std::int64_t now = 0;
    std::size_t events = 0;
    for (std::int64_t p = score.First(); p <= score.Last() && events < kEvents; ++p, ++events) {
        const sonorix::NoteEvent e = score.Resolve(p);
        Check(e.position == p, "an event is of the position asked for");
        Check(e.TimeMs() >= 0, "no event takes negative time");
        rule.Begin(e, synth);
        if (!e.HasNote() || now >= kRenderMs) continue;
        sonorix::NoteRule::On(e, synth);
        now = std::min(now + e.TimeMs(), kRenderMs);
        render.RenderTo(now);
        sonorix::NoteRule::Off(e, synth);
        Check(synth.Silent(), "every note ends at the end of its position");
    }
    const std::vector<float>& out = render.Finish(now);
    Check(out.size() == static_cast<std::size_t>(now * kOutPerMs * 2), "the render is exactly as long as its notes");
    for (const float v : out) Check(std::isfinite(v) && std::fabs(v) <= kCeiling, "every sample is within the ceiling");
    return 0;
}
