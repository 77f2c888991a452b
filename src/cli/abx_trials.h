// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --abx: the trials of a blind test as audio files and their key, for a
// class to listen to without the program.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "score/setup.h"
#include "score/sources.h"

namespace sonorix {
class SynthEngine;
}

namespace sonorix::cli {

struct AbxRequest {
    std::filesystem::path folder;
    std::int32_t trials = 12;
    double seconds = 8.0;
    std::string control;  // "shuffle:SEED" or "random:SEED"
    std::filesystem::path soundFont;
    std::optional<double> loudnessTarget;
};

// Writes trial-K-A.flac, trial-K-B.flac and trial-K-X.flac for K = 1..trials
// into the folder (made when missing), and key.tsv (AbxKeyTsv). Each trial
// is a clip of `seconds` from one position of voice 1's range (PlanAbx,
// seeded by the control's seed), once through `setup` and once with every
// voice's source the control; X is a copy of the file it names. The files
// carry no recipe or tags, which would give the answer away. False when
// `cancelled` ended the work. Throws Error for a range with no position, a
// clip without notes or a file that cannot be written.
bool WriteAbxTrials(SynthEngine& engine, const SharedData& shared, const Setup& setup,
                    std::optional<std::size_t> only, const AbxRequest& request,
                    const std::function<bool()>& cancelled = {});

}  // namespace sonorix::cli
