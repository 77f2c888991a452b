// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/realtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace sonorix {
namespace {

// Each way, faked: whether it grants, and what it was asked.
struct FakeWay {
    bool grants = false;
    std::vector<ThreadId> asked;
    std::vector<int> priorities;

    std::function<bool(ThreadId, int)> Function() {
        return [this](ThreadId thread, int priority) {
            asked.push_back(thread);
            priorities.push_back(priority);
            return grants;
        };
    }
};

TEST(AskRealtime, TheKernelFirstThenRealtimeKitThenNothing) {
    struct Case {
        bool kernelGrants;
        bool kitGrants;
        RealtimeGrant expected;
        bool kitAsked;
    };
    for (const Case c : {Case{true, true, RealtimeGrant::kernel, false}, Case{true, false, RealtimeGrant::kernel, false},
                         Case{false, true, RealtimeGrant::realtimeKit, true},
                         Case{false, false, RealtimeGrant::none, true}}) {
        SCOPED_TRACE(testing::Message() << "kernel " << c.kernelGrants << ", RealtimeKit " << c.kitGrants);
        FakeWay kernel{c.kernelGrants, {}, {}}, kit{c.kitGrants, {}, {}};
        EXPECT_EQ(AskRealtime(1234, {kernel.Function(), kit.Function()}), c.expected);
        EXPECT_EQ(kernel.asked, std::vector<ThreadId>{1234});
        EXPECT_EQ(kernel.priorities, std::vector<int>{kFeedPriority});
        EXPECT_EQ(kit.asked, c.kitAsked ? std::vector<ThreadId>{1234} : std::vector<ThreadId>{});
    }
    // A platform with neither way.
    EXPECT_EQ(AskRealtime(1234, {}), RealtimeGrant::none);
}

// Where neither way grants it, the thread that asked feeds on as an
// ordinary one, and nothing is said.
TEST(AskRealtime, RefusedTheThreadRunsOnQuietly) {
    FakeWay kernel, kit;
    const RealtimeWays ways{kernel.Function(), kit.Function()};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ThreadId asker = 0;
    RealtimeGrant grant = RealtimeGrant::kernel;
    std::atomic<int> fed{0};
    std::thread feeder([&] {
        asker = CurrentThread();
        grant = AskRealtime(asker, ways);
        for (int block = 0; block < 1000; ++block) fed.fetch_add(1, std::memory_order_relaxed);
    });
    feeder.join();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(grant, RealtimeGrant::none);
    EXPECT_EQ(fed.load(), 1000);
    // It asked for itself, not for the thread that started it.
    EXPECT_NE(asker, CurrentThread());
    EXPECT_EQ(kernel.asked, std::vector<ThreadId>{asker});
    EXPECT_EQ(kit.asked, std::vector<ThreadId>{asker});
}

}  // namespace
}  // namespace sonorix
