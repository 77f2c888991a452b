// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random data files: a text of random symbols drawn in one of three modes,
// saved under the line rule so that loading it gives the same symbols back.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sonorix {

// What the generator reads from the "Generate random data" box. The texts
// are Windows-1252 bytes.
struct RandomDataFields {
    std::string count = "100";   // EditRndCnt
    int mode = 0;                // RGRndMode item index: 0 numeric, 1 character range, 2 subset
    std::string min = "0";       // EditRndMin
    std::string max = "9";       // EditRndMax
    std::string subset = ".-";   // EditRndSubset
};

struct RandomRange {
    std::string_view min;
    std::string_view max;
};

// The range a newly chosen mode puts into the Min and Max fields; nullopt
// when the mode leaves them as they are.
std::optional<RandomRange> RandomModeDefaultRange(int mode);

// A fresh seed for every generation: the low 32 bits of a high-resolution
// clock.
std::uint32_t RandomSeedFromClock();

// The drawn text, before it is cut into lines. Draws nothing when the count
// reads as 0 or less, or the mode is none of the three. Throws sonorix::Error
// when the fields leave nothing to draw from (Max below Min, an empty Min or
// Max in mode 1, an empty subset) or the text does not fit in memory.
// The same fields and seed give the same text.
std::string GenerateRandomText(const RandomDataFields& fields, std::uint32_t seed);

// Generates the text and writes it to `file` cut into lines, each followed
// by CR LF (an empty text gives an empty file). Throws sonorix::Error, with
// the file left as it was, when generating or writing fails.
void SaveRandomData(const std::filesystem::path& file, const RandomDataFields& fields,
                    std::uint32_t seed);

}  // namespace sonorix
