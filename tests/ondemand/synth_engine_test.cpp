// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/synth_engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

namespace sonorix {
namespace {

// Two engines would each lock only their own synths, beside FluidSynth's
// shared tables.
TEST(SynthEngine, OneAtATime) {
    {
        SynthEngine engine;
        EXPECT_THROW(SynthEngine second, std::logic_error);
    }
    EXPECT_NO_THROW(SynthEngine again);
}

// The engine's end waits for a load still running, and what the load held
// is gone by then: it may hold a synth, whose library ends soon after.
TEST(SynthEngine, EndsAfterItsLoads) {
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    std::atomic<bool> ran{false};
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    std::thread releaser;
    {
        SynthEngine engine;
        engine.StartLoad([started, &ran, held = std::move(held)] {
            started.wait();
            ran = true;
        });
        // Runs while the engine ends, which must wait for it.
        releaser = std::thread([&go] { go.set_value(); });
    }
    EXPECT_TRUE(ran);
    EXPECT_TRUE(watch.expired());
    releaser.join();
}

TEST(SynthEngine, JoinLoadsWaitsForEveryLoadSoFar) {
    SynthEngine engine;
    std::atomic<int> ended{0};
    for (int i = 0; i < 5; ++i) engine.StartLoad([&ended] { ++ended; });
    engine.JoinLoads();
    EXPECT_EQ(ended, 5);
    engine.StartLoad([&ended] { ++ended; });
    engine.JoinLoads();
    EXPECT_EQ(ended, 6);
}

}  // namespace
}  // namespace sonorix
