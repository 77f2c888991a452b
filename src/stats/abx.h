// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A blind ABX test of the data against a control: where each trial plays
// from, which letter the data is, and which X is; and how a score reads.
#include <cstdint>
#include <string>
#include <vector>

namespace sonorix {

struct AbxTrial {
    std::int64_t position = 0;  // where A, B and X start
    bool dataIsA = true;        // else the control is A
    bool xIsA = true;

    char XLetter() const { return xIsA ? 'A' : 'B'; }
    char DataLetter() const { return dataIsA ? 'A' : 'B'; }
    bool operator==(const AbxTrial&) const = default;
};

// `trials` trials from positions first..last, the same for the same seed
// on every machine (its own generator, no library distribution).
std::vector<AbxTrial> PlanAbx(std::uint64_t seed, std::int32_t trials, std::int64_t first, std::int64_t last);

// "trial\tx\tdata\n", then "K\tA|B\tA|B\n" a trial: which letter X is and
// which letter is the data.
std::string AbxKeyTsv(const std::vector<AbxTrial>& trials);

// What a listener answered for each trial ('A' or 'B'; anything else
// counts as no answer) against the plan.
struct AbxScore {
    std::int32_t right = 0;
    std::int32_t trials = 0;
    double p = 1.0;  // of at least `right` by guessing
    // Below 5 %: the listener heard a difference.
    bool Told() const { return p < 0.05; }
};
AbxScore ScoreAbx(const std::vector<AbxTrial>& trials, const std::string& answers);

}  // namespace sonorix
