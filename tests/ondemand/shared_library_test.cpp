// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ondemand/shared_library.h"

namespace {

using sonorix::OnDemandLibrary;

TEST(OnDemandLibrary, FindsFunctionsOfALibraryThatOpens) {
    OnDemandLibrary math("libm.so.6");
    EXPECT_EQ(math.Missing(), std::nullopt);
    auto* cosine = reinterpret_cast<double (*)(double)>(math.Function("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(math.Function("no_such_function_here"), nullptr);
}

TEST(OnDemandLibrary, AMissingLibraryIsNamedAndGivesNoFunctions) {
    OnDemandLibrary missing("libsonorix-not-there.so.9");
    EXPECT_EQ(missing.Function("anything"), nullptr);
    const auto why = missing.Missing();
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find("Cannot load libsonorix-not-there.so.9"), std::string::npos) << *why;
}

// The synth's loading thread and a render may call first at the same time.
TEST(OnDemandLibrary, FirstCallsFromManyThreadsShareOneOpen) {
    OnDemandLibrary math("libm.so.6");
    std::vector<void*> found(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < found.size(); ++i)
        threads.emplace_back([&math, &found, i] { found[i] = math.Function("sqrt"); });
    for (std::thread& t : threads) t.join();
    ASSERT_NE(found[0], nullptr);
    for (void* f : found) EXPECT_EQ(f, found[0]);
}

}  // namespace
