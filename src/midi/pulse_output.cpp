// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/pulse_output.h"

#ifdef SONORIX_HAVE_PULSE
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "midi/inheriting_mutex.h"
#include "midi/precise_wait.h"
#include "midi/realtime.h"
#include "ondemand/pulse_library.h"
#endif

namespace sonorix {

#ifndef SONORIX_HAVE_PULSE

// Plays what the fill callback renders on a PulseAudio server and works out from the stream's
// clock which frame is being heard. Connect starts the library's threaded main loop and waits for
// the context and then the stream to become ready; from then on OnWrite answers the server's
// requests and counts the frames in filled_. When the connection breaks, LoseServer starts a pump
// thread that goes on calling the fill, and Reconnect ends that pump before it builds a new
// stream. Without SONORIX_HAVE_PULSE, Open has nothing to connect to and returns null.
std::unique_ptr<PulseOutput> PulseOutput::Open(Fill) {
    // Built without PulseAudio.
    return nullptr;
}

#else

namespace {

using Steady = std::chrono::steady_clock;

// The callbacks run on the loop's thread with its lock held. HeardFrames and the other getters
// never take that lock, only atomics and clockMutex_, so they do not wait for a render to finish.
class Stream final : public PulseOutput {
public:
    Stream(const PulseCalls& pa, Fill fill) : pa_(pa), fill_(std::move(fill)) {}

    ~Stream() override {
        // Teardown comes first: it sets closing_, after which no callback can start another pump,
        // and the one that may be running is then joined. Destroying a std::thread that is still
        // joinable would end the program.
        Teardown();
        StopPump();
    }

    bool Reconnect() override {
        if (!lost_) return true;
        // The pump must have ended before base_ is taken and the new stream starts, or filled_
        // would still move and fill_ could run on two threads. lost_ is still true here, so no new
        // pump can start.
        StopPump();
        Teardown();
        // The new stream's clock starts at its own first frame.
        base_ = filled_.load();
        {
            // The old stream's time means nothing against the new base. With -1, HeardFrames
            // answers base_ until the new stream has reported a time.
            const std::lock_guard<InheritingMutex> lock(clockMutex_);
            clockUsec_ = -1;
        }
        // Teardown left closing_ set, and both flags make LoseServer return at once. They are
        // cleared before Connect so that a loss during it is noticed.
        closing_ = false;
        lost_ = false;
        if (Connect()) return true;
        // Connect may have got halfway, so its objects are released. LoseServer then starts the
        // pump, unless a callback already did so during Connect; in that case lost_ is set and the
        // call does nothing.
        Teardown();
        closing_ = false;
        LoseServer();
        return false;
    }

    // Returns false at the first step that fails and leaves whatever it has made in the members,
    // for Teardown to release.
    bool Connect() {
        loop_ = pa_.pa_threaded_mainloop_new();
        if (!loop_) return false;  // no main loop
        pa_proplist* props = pa_.pa_proplist_new();
        pa_.pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "music");
        pa_.pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, "sonorix");
        context_ = pa_.pa_context_new_with_proplist(pa_.pa_threaded_mainloop_get_api(loop_), "Sonorix", props);
        pa_.pa_proplist_free(props);
        if (!context_) return false;  // no context
        pa_.pa_context_set_state_callback(context_, &Stream::OnContextState, this);
        // A desktop without a server has no sound: no server is started for it.
        if (pa_.pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;  // no sound server
        // The lock is held from before the loop starts, so no state change can slip in between
        // reading a state and waiting for the next one.
        pa_.pa_threaded_mainloop_lock(loop_);
        if (pa_.pa_threaded_mainloop_start(loop_) < 0) {
            pa_.pa_threaded_mainloop_unlock(loop_);
            return false;  // main loop did not start
        }
        // Waiting gives up the lock, which lets the loop's thread run the callbacks that signal. A
        // wake-up does not say what happened, so the state is read again each time.
        for (;;) {
            const pa_context_state_t state = pa_.pa_context_get_state(context_);
            if (state == PA_CONTEXT_READY) break;
            if (!PA_CONTEXT_IS_GOOD(state)) {
                pa_.pa_threaded_mainloop_unlock(loop_);
                return false;  // no sound server
            }
            pa_.pa_threaded_mainloop_wait(loop_);
        }
        // The loop's thread renders the synth into the stream: it asks for
        // real-time scheduling before the stream wants its first frames.
        loopThread_ = 0;
        // The id can only be taken on the loop's own thread, so a one-time callback stores it
        // there and signals back.
        pa_.pa_mainloop_api_once(pa_.pa_threaded_mainloop_get_api(loop_), &Stream::OnLoopThread, this);
        while (loopThread_ == 0) pa_.pa_threaded_mainloop_wait(loop_);
        AskRealtime(loopThread_);
        spec_ = pa_sample_spec{PA_SAMPLE_FLOAT32NE, kRate, 2};
        stream_ = pa_.pa_stream_new(context_, "Sonorix synthesizer", &spec_, nullptr);
        if (!stream_) {
            pa_.pa_threaded_mainloop_unlock(loop_);
            return false;  // no stream
        }
        pa_.pa_stream_set_state_callback(stream_, &Stream::OnStreamState, this);
        pa_.pa_stream_set_write_callback(stream_, &Stream::OnWrite, this);
        pa_.pa_stream_set_underflow_callback(stream_, &Stream::OnUnderflow, this);
        bufferMs_ = StartBufferMs();
        pa_buffer_attr attr = Attr(bufferMs_);
        // With ADJUST_LATENCY the requested length covers the whole way to the speaker, not only
        // the stream's own buffer. The two timing flags let pa_stream_get_time answer from
        // interpolated values, without a round trip to the server.
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING |
                                                          PA_STREAM_AUTO_TIMING_UPDATE);
        if (pa_.pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) {
            pa_.pa_threaded_mainloop_unlock(loop_);
            return false;  // the stream did not connect
        }
        for (;;) {
            const pa_stream_state_t state = pa_.pa_stream_get_state(stream_);
            if (state == PA_STREAM_READY) break;
            if (!PA_STREAM_IS_GOOD(state)) {
                pa_.pa_threaded_mainloop_unlock(loop_);
                return false;  // the stream did not connect
            }
            pa_.pa_threaded_mainloop_wait(loop_);
        }
        pa_.pa_threaded_mainloop_unlock(loop_);
        return true;
    }

    std::int64_t HeardFrames() const override {
        const std::int64_t filled = filled_.load(std::memory_order_acquire);
        // Without a server there is no clock, so the sound is taken to lag the filling by one
        // buffer: at 35 ms that is 35 * 48000 / 1000 = 1680 frames.
        if (lost_) return std::max<std::int64_t>(filled - bufferMs_ * kRate / 1000, 0);
        const std::int64_t base = base_;
        const std::lock_guard<InheritingMutex> lock(clockMutex_);
        if (clockUsec_ < 0) return base;
        const auto since = std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - clockAt_).count();
        // The last reported time is carried forward by the time passed since. A report of 100000
        // us made 5000 us ago gives 105000 us, or 5040 frames; the clamp keeps the result from
        // passing what has been filled.
        const std::int64_t frames = (clockUsec_ + since) * kRate / 1'000'000;
        return base + std::clamp<std::int64_t>(frames, 0, filled - base);
    }
    std::int64_t FilledFrames() const override { return filled_.load(std::memory_order_acquire); }
    bool Lost() const override { return lost_; }
    std::int64_t BufferMs() const override { return bufferMs_; }

private:
    void Teardown() {
        // A null loop_ means nothing is left to release, so a repeated call does nothing.
        if (!loop_) return;
        pa_.pa_threaded_mainloop_lock(loop_);
        // Disconnecting reports states that are not good to the callbacks. closing_ keeps
        // LoseServer from taking that for a lost server.
        closing_ = true;
        if (stream_) {
            pa_.pa_stream_disconnect(stream_);
            pa_.pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        if (context_) {
            pa_.pa_context_disconnect(context_);
            pa_.pa_context_unref(context_);
            context_ = nullptr;
        }
        // Stopping waits for the loop's thread to end, and that thread may need the lock, so it is
        // given up first.
        pa_.pa_threaded_mainloop_unlock(loop_);
        pa_.pa_threaded_mainloop_stop(loop_);
        pa_.pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }
    void StopPump() {
        stopPump_ = true;
        if (pump_.joinable()) pump_.join();
        // Cleared again, or the pump of a later loss would end at once.
        stopPump_ = false;
    }

    // At 8 bytes a frame, 35 ms asks for 1680 frames or 13440 bytes, and the 4 ms refill for 1536.
    // A field of -1 leaves the value to the server; fragsize matters only for recording.
    pa_buffer_attr Attr(std::int64_t bufferMs) const {
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = static_cast<std::uint32_t>(pa_.pa_usec_to_bytes(static_cast<pa_usec_t>(bufferMs) * 1000, &spec_));
        attr.prebuf = static_cast<std::uint32_t>(-1);
        attr.minreq = static_cast<std::uint32_t>(pa_.pa_usec_to_bytes(kRefillMs * 1000, &spec_));
        attr.fragsize = static_cast<std::uint32_t>(-1);
        return attr;
    }

    // A machine that needs more room (or a measurement of less) may say so.
    static std::int64_t StartBufferMs() {
        const char* given = std::getenv("SONORIX_AUDIO_BUFFER_MS");
        const long ms = given ? std::strtol(given, nullptr, 10) : 0;
        // Unset, unreadable or out-of-range values give kBufferMs: "abc" reads as 0 and "5" is too
        // small, so both mean 35. A start above kMostBufferMs, such as 200, is kept, and
        // OnUnderflow then never changes it.
        return ms >= 10 && ms <= 500 ? ms : kBufferMs;
    }


    static void OnLoopThread(pa_mainloop_api*, void* data) {
        auto* self = static_cast<Stream*>(data);
        self->loopThread_ = CurrentThread();
        self->pa_.pa_threaded_mainloop_signal(self->loop_, 0);
    }
    static void OnContextState(pa_context* c, void* data) {
        auto* self = static_cast<Stream*>(data);
        const pa_context_state_t state = self->pa_.pa_context_get_state(c);
        if (!PA_CONTEXT_IS_GOOD(state)) self->LoseServer();
        self->pa_.pa_threaded_mainloop_signal(self->loop_, 0);
    }
    static void OnStreamState(pa_stream* s, void* data) {
        auto* self = static_cast<Stream*>(data);
        const pa_stream_state_t state = self->pa_.pa_stream_get_state(s);
        if (!PA_STREAM_IS_GOOD(state)) self->LoseServer();
        self->pa_.pa_threaded_mainloop_signal(self->loop_, 0);
    }

    static void OnWrite(pa_stream* s, std::size_t bytes, void* data) {
        auto* self = static_cast<Stream*>(data);
        const PulseCalls& pa = self->pa_;
        // The server's buffer may be smaller than asked for, so a request can take several rounds.
        while (bytes > 0) {
            void* buffer = nullptr;
            std::size_t n = bytes;
            if (pa.pa_stream_begin_write(s, &buffer, &n) < 0 || !buffer) return;
            const std::size_t frames = n / (2 * sizeof(float));
            if (frames == 0) return;
            // Only whole frames are written: 1540 bytes hold 192 frames, so n becomes 1536.
            n = frames * 2 * sizeof(float);
            self->fill_(static_cast<float*>(buffer), frames);
            // Counted before the write, because the synth has moved on by these frames even if the
            // write fails.
            self->filled_.fetch_add(static_cast<std::int64_t>(frames), std::memory_order_release);
            if (pa.pa_stream_write(s, buffer, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
            bytes -= std::min(bytes, n);
        }
        pa_usec_t usec = 0;
        // Fails while the stream has no timing yet, and the earlier pair then stays. Time and
        // clockAt_ change together under the lock, since HeardFrames adds the time passed since
        // clockAt_.
        if (pa.pa_stream_get_time(s, &usec) == 0) {
            const std::lock_guard<InheritingMutex> lock(self->clockMutex_);
            self->clockUsec_ = static_cast<std::int64_t>(usec);
            self->clockAt_ = Steady::now();
        }
    }

    static void OnUnderflow(pa_stream* s, void* data) {
        auto* self = static_cast<Stream*>(data);
        // Once at the start is the server's own prebuffering; more means
        // this machine needs more room.
        if (++self->underflows_ < 3 || self->bufferMs_ >= kMostBufferMs) return;
        self->underflows_ = 0;
        // Every third underflow adds a step, so from 35 ms the buffer goes to 45, 55, 65, 75 and
        // then 80, where it stays.
        self->bufferMs_ = std::min(self->bufferMs_ + kBufferStepMs, kMostBufferMs);
        const pa_buffer_attr attr = self->Attr(self->bufferMs_);
        // Nobody waits for the answer; dropping the reference does not cancel the request.
        if (pa_operation* op = self->pa_.pa_stream_set_buffer_attr(s, &attr, nullptr, nullptr))
            self->pa_.pa_operation_unref(op);
        if (!self->saidGrown_) {
            self->saidGrown_ = true;
            std::cerr << "sonorix: the sound output ran dry; its buffer is now " << self->bufferMs_ << " ms\n";
        }
    }

    // On the server library's thread. The run's clock must go on, so the
    // synth goes on being rendered at the sound's pace, into nothing.
    void LoseServer() {
        // Both the context and the stream may report the same loss; the exchange lets only the
        // first start a pump.
        if (closing_ || lost_.exchange(true)) return;
        pump_ = std::thread([this] {
            std::vector<float> discard(2 * kRate / 1000);
            auto next = Steady::now();
            while (!stopPump_) {
                // The deadline moves by exactly 1 ms a round, whatever the wake-up did, so late
                // rounds are caught up and 48 frames a round keep to 48000 a second.
                next += std::chrono::milliseconds(1);
                WaitUntil(next);
                fill_(discard.data(), kRate / 1000);
                filled_.fetch_add(kRate / 1000, std::memory_order_release);
            }
        });
    }

    const PulseCalls& pa_;
    Fill fill_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_sample_spec spec_{};
    ThreadId loopThread_ = 0;  // under the loop's lock
    // Runs on across streams and the pump and is never set back.
    std::atomic<std::int64_t> filled_{0};
    std::atomic<std::int64_t> base_{0};  // filled before the stream now open
    mutable InheritingMutex clockMutex_;
    // Microseconds on the stream's clock as read at clockAt_, or -1 before the first report; both
    // under clockMutex_.
    std::int64_t clockUsec_ = -1;
    Steady::time_point clockAt_{};
    std::atomic<std::int64_t> bufferMs_{kBufferMs};
    int underflows_ = 0;
    bool saidGrown_ = false;
    std::atomic<bool> closing_{false};
    std::atomic<bool> lost_{false};
    std::atomic<bool> stopPump_{false};
    std::thread pump_;
};

}  // namespace

std::unique_ptr<PulseOutput> PulseOutput::Open(Fill fill) {
    const PulseCalls* pa = Pulse();
    if (!pa) return nullptr;
    // Made on the heap before Connect, because the callbacks keep its address. If Connect fails,
    // the destructor releases what it made.
    auto stream = std::make_unique<Stream>(*pa, std::move(fill));
    if (!stream->Connect()) return nullptr;
    return stream;
}

#endif

}  // namespace sonorix
