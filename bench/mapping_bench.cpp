// SPDX-License-Identifier: GPL-3.0-or-later
// Maps every position of pi.dat for all four kinds, against a plain pass
// over the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "data/data_text.h"
#include "default_tables.h"
#include "mapping/map_symbol.h"
#include "pi_text.h"

namespace {

using sonorix::MapContext;
using sonorix::MapTable;

using sonorix::bench::PiText;

// The window's default tables and constants.
struct DefaultTables {
    MapTable notes{sonorix::test::kDefaultNotes};
    MapTable durations{sonorix::test::kDefaultDurations};
    MapTable instruments{sonorix::test::kDefaultInstruments};
    MapTable volumes{sonorix::test::kDefaultVolumes};

    MapContext Context(bool useTables) const {
        MapContext c;
        c.dataText = PiText();
        c.tables[sonorix::mkNote] = &notes;
        c.tables[sonorix::mkDuration] = &durations;
        c.tables[sonorix::mkInstrument] = &instruments;
        c.tables[sonorix::mkVolume] = &volumes;
        c.useDurationTable = c.useInstrumentTable = c.useVolumeTable = useTables;
        c.durationConstant = "250";
        c.volumeConstant = "127";
        c.instrumentConstant = 0;
        return c;
    }
};

void SetRate(benchmark::State& state, std::size_t positions) {
    state.counters["positions"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(positions), benchmark::Counter::kIsRate);
}

void BM_SumBytes(benchmark::State& state) {
    const std::string& text = PiText();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (char c : text) sum += static_cast<unsigned char>(c);
        benchmark::DoNotOptimize(sum);
    }
    SetRate(state, text.size());
}

void MapEveryPosition(benchmark::State& state, bool useTables) {
    const DefaultTables tables;
    const MapContext context = tables.Context(useTables);
    const auto size = static_cast<std::int64_t>(context.dataText.size());
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int64_t p = 1; p <= size; ++p) {
            for (const auto kind : {sonorix::mkNote, sonorix::mkDuration, sonorix::mkInstrument, sonorix::mkVolume}) {
                const sonorix::MapResult r = sonorix::MapSymbol(context, p, kind);
                sum += r.value;
                benchmark::DoNotOptimize(r.valueText.data());
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    SetRate(state, static_cast<std::size_t>(size));
}

void BM_MapAllKindsTables(benchmark::State& state) { MapEveryPosition(state, true); }
void BM_MapAllKindsConstants(benchmark::State& state) { MapEveryPosition(state, false); }

BENCHMARK(BM_SumBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapAllKindsTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapAllKindsConstants)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
