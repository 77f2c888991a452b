// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's FluidSynth. FluidSynth fills tables that all its synths
// share when it makes the first one, without a lock of its own, so every
// synth of the program, live or rendering, is made, loaded and freed under
// the engine's lock, and a program has one engine at a time. The threads
// that load live synths belong to it too: main owns the engine, so they
// end while every library they call is surely still there.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sonorix {

struct FluidSynthCalls;

class SynthEngine {
public:
    // Throws std::logic_error while another engine exists.
    SynthEngine();
    // Waits for the loads still running: a load held by its starter must
    // have been released or given up first.
    ~SynthEngine();
    SynthEngine(const SynthEngine&) = delete;
    SynthEngine& operator=(const SynthEngine&) = delete;

    // FluidSynth's functions, loaded by the first call; null when it cannot
    // be used (FluidSynthMissing() says why).
    static const FluidSynthCalls* Library();

    // Held while a synth is made, loaded or freed.
    std::mutex& LifetimeLock() { return lifetime_; }

    // Runs `load` on a thread of its own. Nothing waits for it but
    // JoinLoads and the end of the engine.
    void StartLoad(std::function<void()> load);
    // Waits for every load started so far.
    void JoinLoads();

private:
    struct Load {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    std::mutex lifetime_;
    std::mutex loadsMutex_;
    std::vector<Load> loads_;
};

}  // namespace sonorix
