// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/random_data.h"

#include <charconv>
#include <chrono>
#include <new>
#include <random>
#include <stdexcept>

#include "common/atomic_file.h"
#include "common/error.h"
#include "common/path_text.h"
#include "data/data_text.h"
#include "mapping/int_read.h"

namespace sonorix {

namespace {

// Min and Max may span the whole 32-bit range, so the draw is 64-bit.
void AppendNumbers(std::string& text, std::int32_t count, const RandomDataFields& fields,
                   std::mt19937& engine) {
    const std::int64_t min = ReadIntLenient(fields.min);
    const std::int64_t max = ReadIntLenient(fields.max);
    if (max < min) throw Error("Max value must not be below Min value.");
    std::uniform_int_distribution<std::int64_t> draw(min, max);
    text.reserve(static_cast<std::size_t>(count));
    char digits[24];
    for (std::int32_t i = 0; i < count; ++i) {
        const auto end = std::to_chars(digits, digits + sizeof digits, draw(engine)).ptr;
        text.append(digits, end);
    }
}

void AppendCharacters(std::string& text, std::int32_t count, const RandomDataFields& fields,
                      std::mt19937& engine) {
    if (fields.min.empty() || fields.max.empty())
        throw Error("Min and Max must each hold a character for the ASCII range.");
    const int low = static_cast<unsigned char>(fields.min.front());
    const int high = static_cast<unsigned char>(fields.max.front());
    if (high < low) throw Error("Max character must not come before Min character.");
    std::uniform_int_distribution<int> draw(low, high);
    text.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) text.push_back(static_cast<char>(draw(engine)));
}

void AppendFromSubset(std::string& text, std::int32_t count, const RandomDataFields& fields,
                      std::mt19937& engine) {
    const std::string& set = fields.subset;
    if (set.empty()) throw Error("The character subset must not be empty.");
    std::uniform_int_distribution<std::size_t> draw(0, set.size() - 1);
    text.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) text.push_back(set[draw(engine)]);
}

// Runs `make`, turning a lack of memory into an error the user can read.
template <typename F>
std::string WithinMemory(F&& make) {
    try {
        return make();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    throw Error("Not enough memory for that much random data.");
}

std::string Utf8Name(const std::filesystem::path& file) { return PathText(file.filename()); }

}  // namespace

std::optional<RandomRange> RandomModeDefaultRange(int mode) {
    switch (mode) {
        case 0: return RandomRange{"0", "9"};
        case 1: return RandomRange{"A", "Z"};
        default: return std::nullopt;
    }
}

std::uint32_t RandomSeedFromClock() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) & 0xFFFFFFFFu);
}

std::string GenerateRandomText(const RandomDataFields& fields, std::uint32_t seed) {
    const std::int32_t count = ReadIntLenient(fields.count);
    if (count <= 0) return {};
    return WithinMemory([&] {
        std::mt19937 engine(seed);
        std::string text;
        switch (fields.mode) {
            case 0: AppendNumbers(text, count, fields, engine); break;
            case 1: AppendCharacters(text, count, fields, engine); break;
            case 2: AppendFromSubset(text, count, fields, engine); break;
            default: break;
        }
        return text;
    });
}

void SaveRandomData(const std::filesystem::path& file, const RandomDataFields& fields,
                    std::uint32_t seed) {
    const std::string text = GenerateRandomText(fields, seed);
    const std::string bytes = WithinMemory([&] { return ToDataText(text); });
    try {
        WriteFileAtomically(file, bytes);
    } catch (const Error& e) {
        throw Error("Could not write the file \"" + Utf8Name(file) + "\": " + e.reason());
    }
}

}  // namespace sonorix
