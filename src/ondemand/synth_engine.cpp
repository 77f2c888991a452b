// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/synth_engine.h"

#include <stdexcept>

#include "ondemand/audio_libraries.h"

namespace sonorix {

namespace {

std::atomic<bool> engineExists{false};

}  // namespace

SynthEngine::SynthEngine() {
    if (engineExists.exchange(true)) throw std::logic_error("A program has one synth engine at a time");
}

SynthEngine::~SynthEngine() {
    JoinLoads();
    engineExists = false;
}

const FluidSynthCalls* SynthEngine::Library() { return FluidSynth(); }

void SynthEngine::StartLoad(std::function<void()> load) {
    const std::lock_guard<std::mutex> lock(loadsMutex_);
    // Loads that ended are joined here, so a program that opens many ports
    // keeps no more threads than it has loads running.
    for (auto it = loads_.begin(); it != loads_.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([load = std::move(load), done]() mutable {
        load();
        load = nullptr;  // what it holds goes before the thread counts as done
        done->store(true);
    });
    loads_.push_back({std::move(thread), std::move(done)});
}

void SynthEngine::JoinLoads() {
    std::vector<Load> loads;
    {
        const std::lock_guard<std::mutex> lock(loadsMutex_);
        loads.swap(loads_);
    }
    for (Load& l : loads) l.thread.join();
}

}  // namespace sonorix
