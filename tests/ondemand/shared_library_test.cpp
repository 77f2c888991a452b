// SPDX-License-Identifier: GPL-3.0-or-later
#include "ondemand/shared_library.h"

#include <gtest/gtest.h>

namespace {

using sonorix::SharedLibrary;

// Opens shared libraries by file name and looks up functions in them. A function found is called
// through its address, an unknown one gives null, and a library that cannot be opened also keeps a
// reason naming it.
TEST(SharedLibrary, FindsFunctionsOfALibraryThatOpens) {
    const SharedLibrary math("libm.so.6");
    EXPECT_EQ(math.Missing(), std::nullopt);
    // The cast must match cos, which takes and returns a double.
    auto* cosine = reinterpret_cast<double (*)(double)>(math.Function("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(math.Function("no_such_function_here"), nullptr);
}

TEST(SharedLibrary, AMissingLibraryIsNamedAndGivesNoFunctions) {
    const SharedLibrary missing("libsonorix-not-there.so.9");
    EXPECT_EQ(missing.Function("anything"), nullptr);
    const auto& why = missing.Missing();
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find("Cannot load libsonorix-not-there.so.9"), std::string::npos) << *why;
}

}  // namespace
