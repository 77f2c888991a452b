// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live synth's own sound output on a PulseAudio server, or PipeWire's
// pulse server: a stream refilled in small pieces on the server library's
// thread, whose clock says which frame is being heard.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sonorix {

class PulseOutput {
public:
    static constexpr int kRate = 48000;
    // What the stream asks of the server; the server may grant other.
    static constexpr std::int64_t kBufferMs = 35;
    static constexpr std::int64_t kRefillMs = 4;
    // The buffer grows by a step after repeated underflows, up to the most.
    static constexpr std::int64_t kBufferStepMs = 10;
    static constexpr std::int64_t kMostBufferMs = 80;

    // Fills `frames` stereo frames, interleaved, at kRate. Called on the
    // stream's own thread, or after the server is lost on a thread that
    // keeps the same pace with the sound thrown away.
    using Fill = std::function<void(float* interleaved, std::size_t frames)>;

    // Null when libpulse is missing or no server answers: the synth then
    // sounds through another driver, or silently. `fill` is called from
    // before Open returns.
    static std::unique_ptr<PulseOutput> Open(Fill fill);

    virtual ~PulseOutput() = default;
    // Frames heard so far, from the server's clock between its updates.
    virtual std::int64_t HeardFrames() const = 0;
    // Frames filled so far.
    virtual std::int64_t FilledFrames() const = 0;
    // The server went away; frames are still filled at the same pace.
    virtual bool Lost() const = 0;
    // After a loss: connects to the server again; the pace is kept
    // meanwhile, and again when no server answers (false).
    virtual bool Reconnect() = 0;
    virtual std::int64_t BufferMs() const = 0;
};

}  // namespace sonorix
