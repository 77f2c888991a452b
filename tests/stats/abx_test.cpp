// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/abx.h"

#include <gtest/gtest.h>

namespace sonorix {
namespace {

TEST(PlanAbx, TheSameSeedPlansTheSameTrialsWithinTheRange) {
    const std::vector<AbxTrial> plan = PlanAbx(7, 200, 3, 1000002);
    EXPECT_EQ(plan, PlanAbx(7, 200, 3, 1000002));
    EXPECT_NE(plan, PlanAbx(8, 200, 3, 1000002));
    int dataA = 0, xA = 0;
    for (const AbxTrial& t : plan) {
        EXPECT_GE(t.position, 3);
        EXPECT_LE(t.position, 1000002);
        dataA += t.dataIsA;
        xA += t.xIsA;
    }
    // Both letters come for both: a plan that always put the data first
    // would not be blind. 200 fair coins fall outside 60..140 once in 10^8.
    EXPECT_GT(dataA, 60);
    EXPECT_LT(dataA, 140);
    EXPECT_GT(xA, 60);
    EXPECT_LT(xA, 140);
    // A range of one position plays from it every time.
    for (const AbxTrial& t : PlanAbx(1, 5, 9, 9)) EXPECT_EQ(t.position, 9);
}

TEST(AbxKeyTsv, NamesXAndTheDataByLetter) {
    const std::vector<AbxTrial> plan = {{10, true, false}, {20, false, true}, {30, false, false}};
    EXPECT_EQ(AbxKeyTsv(plan), "trial\tx\tdata\n1\tB\tA\n2\tA\tB\n3\tB\tB\n");
}

TEST(ScoreAbx, CountsTheRightAnswersAndTheirChance) {
    std::vector<AbxTrial> plan(12);
    for (std::size_t k = 0; k < plan.size(); ++k) plan[k].xIsA = k % 2 == 0;
    // Right are the letters ABAB...; each case says how many of them a
    // listener gave.
    const struct {
        std::string answers;
        int right;
        double p;
        bool told;
    } cases[] = {
        {"ABABABABABAB", 12, 1.0 / 4096, true},
        {"ABABABABABBA", 10, 79.0 / 4096, true},
        {"ABABABABAABA", 9, 299.0 / 4096, false},
        {"BABABABABABA", 0, 1.0, false},
        {"AB", 2, 4083.0 / 4096, false},  // the rest unanswered
        {"", 0, 1.0, false},
    };
    for (const auto& c : cases) {
        const AbxScore s = ScoreAbx(plan, c.answers);
        EXPECT_EQ(s.right, c.right) << c.answers;
        EXPECT_EQ(s.trials, 12);
        EXPECT_NEAR(s.p, c.p, 1e-12) << c.answers;
        EXPECT_EQ(s.Told(), c.told) << c.answers;
    }
}

}  // namespace
}  // namespace sonorix
