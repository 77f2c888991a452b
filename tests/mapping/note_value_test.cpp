// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapping/note_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace sonorix {
namespace {

// Checks ReadNoteValue and NoteValueTicks as a pair: the first reads a text as a part of a whole
// note, the second turns that into ticks, 1920 to the whole. A row holds either the expected ticks
// or nullopt for a text that must be refused, so one test body serves both kinds.
struct ValueCase {
    const char* text;
    std::optional<std::int64_t> ticks;  // nullopt: no note value
};

class NoteValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NoteValueTest, ReadsAsItsTicksOrAsNone) {
    const ValueCase& c = GetParam();
    const std::optional<double> wholes = ReadNoteValue(c.text);
    // Stops the test on a mismatch, because the next step dereferences wholes, which would be
    // empty if a good text had been refused.
    ASSERT_EQ(wholes.has_value(), c.ticks.has_value()) << "'" << c.text << "'";
    if (c.ticks) {
        EXPECT_EQ(NoteValueTicks(*wholes), *c.ticks) << c.text;
    }
}

// A dot adds half of what was added last: "1/4." is 480 + 240 = 720 and "1/8.." is 240 + 120 + 60
// = 420. A third dot is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, NoteValueTest,
    ::testing::Values(ValueCase{"1", 1920}, ValueCase{"1/2", 960}, ValueCase{"1/4", 480}, ValueCase{"1/8", 240},
                      ValueCase{"1/16", 120}, ValueCase{"1/32", 60}, ValueCase{"3/8", 720}, ValueCase{"1/4.", 720},
                      ValueCase{"1/8..", 420}, ValueCase{"1/12", 160}, ValueCase{"1/6", 320},
                      ValueCase{"0.125", 240}, ValueCase{" 1/8 ", 240}, ValueCase{"2", 3840}, ValueCase{".5", 960},
                      // No note values.
                      ValueCase{"", std::nullopt}, ValueCase{"1/0", std::nullopt}, ValueCase{"0", std::nullopt},
                      ValueCase{"0/4", std::nullopt}, ValueCase{"-1/4", std::nullopt}, ValueCase{"1/-4", std::nullopt},
                      ValueCase{"/4", std::nullopt}, ValueCase{"1/", std::nullopt}, ValueCase{"abc", std::nullopt},
                      ValueCase{"1/4x", std::nullopt}, ValueCase{"1/8...", std::nullopt},
                      ValueCase{"1.2.3", std::nullopt}, ValueCase{"1e3", std::nullopt}, ValueCase{"65", std::nullopt},
                      ValueCase{"1/4 1/8", std::nullopt}, ValueCase{".", std::nullopt}));

}  // namespace
}  // namespace sonorix
