// SPDX-License-Identifier: GPL-3.0-or-later
// Export of a full buffer (12,797 notes) against writing the same amount of
// bytes with the atomic file writer alone; and the heard track's bytes of a
// million notes through a growing writer against a plain loop that pushes
// the same bytes into a vector.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/error.h"
#include "smf/export.h"
#include "smf/midi_writer.h"

namespace {

using namespace sonorix;

constexpr std::int32_t kNotes = 12797;

// The default note table for the digits; instrument 0 and volume 127 as constants.
MapResult MapDigit(const std::string& data, std::int64_t position, TMapKind kind) {
    static const std::array<std::pair<const char*, std::int32_t>, 10> kNotesByDigit = {{
        {"C4", 72}, {"D4", 74}, {"E4", 76}, {"F4", 77}, {"G4", 79},
        {"A4", 81}, {"B4", 83}, {"C5", 84}, {"D5", 86}, {"E5", 88},
    }};
    const bool inside = position >= 1 && position <= static_cast<std::int64_t>(data.size());
    switch (kind) {
        case mkNote: {
            if (!inside) return {};
            const char symbol = data[static_cast<std::size_t>(position - 1)];
            const auto& [name, number] = kNotesByDigit[static_cast<std::size_t>(symbol - '0')];
            return {number, std::string(1, symbol), name};
        }
        case mkInstrument: return {0, {}, "0"};
        case mkVolume: return {127, {}, "127"};
        case mkDuration: break;
    }
    return {};
}

std::string Digits() {
    std::string data;
    for (std::int32_t i = 0; i < kNotes; ++i) data += static_cast<char>('0' + (i * 7 + i / 10) % 10);
    return data;
}

std::filesystem::path BenchFile() { return std::filesystem::temp_directory_path() / "sonorix_smf_bench.mid"; }

void BM_WriteFileAtomically(benchmark::State& state) {
    const std::string bytes(22 + TMIDIWriter::kBufferBytes, '\x40');
    const auto path = BenchFile();
    for (auto _ : state) {
        try {
            WriteFileAtomically(path, bytes);
        } catch (const Error&) {
            state.SkipWithError("write failed");
        }
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WriteFileAtomically)->Unit(benchmark::kMicrosecond);

void RunExport(benchmark::State& state, bool save) {
    const std::string data = Digits();
    const ExportHooks hooks{[&data] { return static_cast<std::int32_t>(data.size()); },
                            [&data](std::int64_t p, TMapKind k) { return MapDigit(data, p, k); },
                            [](std::int64_t, std::int64_t) {}, [] {}};
    RunParameters params;
    params.noteTo = kNotes;
    const auto path = BenchFile();
    TMIDIWriter writer;
    std::int32_t lastInstrument = -1;
    for (auto _ : state) {
        ExportTrack(writer, params, static_cast<std::int32_t>(data.size()), lastInstrument, hooks);
        if (save) {
            try {
                writer.SaveToFile(path);
            } catch (const Error& e) {
                state.SkipWithError(e.what());
            }
        }
        benchmark::DoNotOptimize(writer.DataLength());
    }
    if (save) std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * kNotes);
}

void BM_ExportTrack(benchmark::State& state) { RunExport(state, false); }
BENCHMARK(BM_ExportTrack)->Unit(benchmark::kMicrosecond);

void BM_ExportTrackAndSave(benchmark::State& state) { RunExport(state, true); }
BENCHMARK(BM_ExportTrackAndSave)->Unit(benchmark::kMicrosecond);

constexpr std::int64_t kHeardNotes = 1000004;

void BM_GrowingWriterNotes(benchmark::State& state) {
    for (auto _ : state) {
        TMIDIWriter writer(1000, TMIDIWriter::Capacity::Growing);
        for (std::int64_t p = 1; p <= kHeardNotes; ++p) {
            const auto key = static_cast<std::uint8_t>(60 + p % 12);
            writer.WriteNoteOn(key, 0x7F, 0);
            writer.WriteNoteOff(key, 0x7F, 250);
        }
        benchmark::DoNotOptimize(writer.Data());
    }
    state.SetItemsProcessed(state.iterations() * kHeardNotes);
}
BENCHMARK(BM_GrowingWriterNotes)->Unit(benchmark::kMillisecond);

// The floor: the same nine bytes a note, pushed one by one.
void BM_PlainNoteLoop(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::uint8_t> out;
        for (std::int64_t p = 1; p <= kHeardNotes; ++p) {
            const auto key = static_cast<std::uint8_t>(60 + p % 12);
            for (const std::uint8_t b : {std::uint8_t{0x00}, std::uint8_t{0x90}, key, std::uint8_t{0x7F},
                                         std::uint8_t{0x81}, std::uint8_t{0x7A}, std::uint8_t{0x80}, key,
                                         std::uint8_t{0x7F}})
                out.push_back(b);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kHeardNotes);
}
BENCHMARK(BM_PlainNoteLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
