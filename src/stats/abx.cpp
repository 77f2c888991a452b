// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/abx.h"

#include <algorithm>

#include "stats/probability.h"

namespace sonorix {

namespace {

// SplitMix64: small, fast and the same everywhere.
std::uint64_t Next(std::uint64_t& state) {
    // Unsigned arithmetic wraps modulo 2^64, which the generator relies on. The caller's state
    // advances, so each call gives the next number.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

std::vector<AbxTrial> PlanAbx(std::uint64_t seed, std::int32_t trials, std::int64_t first, std::int64_t last) {
    std::vector<AbxTrial> plan;
    std::uint64_t state = seed;
    // Both ends count: 10..14 gives 5. A reversed range gives 1, placing every trial at `first`
    // and keeping the modulo from dividing by zero.
    const auto span = static_cast<std::uint64_t>(std::max<std::int64_t>(last - first + 1, 1));
    for (std::int32_t k = 0; k < trials; ++k) {
        AbxTrial t;
        // Three draws a trial, in this order; reordering them would change the plan of every seed.
        t.position = first + static_cast<std::int64_t>(Next(state) % span);
        t.dataIsA = (Next(state) >> 63) != 0;
        t.xIsA = (Next(state) >> 63) != 0;
        plan.push_back(t);
    }
    return plan;
}

std::string AbxKeyTsv(const std::vector<AbxTrial>& trials) {
    std::string out = "trial\tx\tdata\n";
    for (std::size_t k = 0; k < trials.size(); ++k) {
        out += std::to_string(k + 1);
        out += '\t';
        out += trials[k].XLetter();
        out += '\t';
        out += trials[k].DataLetter();
        out += '\n';
    }
    return out;
}

AbxScore ScoreAbx(const std::vector<AbxTrial>& trials, const std::string& answers) {
    AbxScore s;
    s.trials = static_cast<std::int32_t>(trials.size());
    // Surplus answers are ignored; missing ones still count in the trials, as wrong.
    for (std::size_t k = 0; k < trials.size() && k < answers.size(); ++k)
        if (answers[k] == trials[k].XLetter()) ++s.right;
    // 9 right of 10 gives 11/1024, about 0.011.
    s.p = BinomialAtLeastP(s.right, s.trials);
    return s;
}

}  // namespace sonorix
