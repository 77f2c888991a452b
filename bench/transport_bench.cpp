// SPDX-License-Identifier: GPL-3.0-or-later
// What a run costs per position on top of resolving it: the transport over
// 100,000 positions of pi with a clock that never waits, against resolving
// the same positions in a plain loop; on a clock that sounds at once and on
// one that takes notes ahead, as the built-in synth does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "pi_text.h"
#include "score/note_event.h"
#include "transport/manual_clock.h"
#include "transport/transport.h"

namespace {

using namespace sonorix;

constexpr std::int32_t kPositions = 100000;

Setup PiSetup() {
    Setup setup = StartupSetup();
    setup.voices[0].range.noteFrom = 1;
    setup.voices[0].range.noteTo = kPositions;
    setup.voices[0].durationConstant = 5;
    return setup;
}

class NullOutput final : public NoteOutput {
public:
    void ProgramChange(std::uint8_t) override { ++messages; }
    void NoteOn(std::uint8_t, std::uint8_t) override { ++messages; }
    void NoteOff(std::uint8_t, std::uint8_t) override { ++messages; }
    std::int64_t messages = 0;
};

// A window that keeps only what a run tells it.
class CountingHost final : public TransportHost {
public:
    explicit CountingHost(Score& score) : score_(score) {}
    std::int32_t DataSize() override { return score_.DataSize(); }
    MapResult Map(std::int64_t position, TMapKind kind) override { return score_.Map(position, kind); }
    bool LoopChecked() override { return false; }
    void ClearRows() override {}
    void AddRow(const VisualisationRow& row, const NoteEvent&) override { benchmark::DoNotOptimize(row.data()); }
    void StateShown(TransportState) override {}

private:
    Score& score_;
};

void PlainResolve(benchmark::State& state) {
    Score score(bench::PiText(), PiSetup().voices[0]);
    for (auto _ : state) {
        for (std::int64_t p = score.First(); p <= score.Last(); ++p) {
            const NoteEvent e = score.Resolve(p);
            benchmark::DoNotOptimize(e.note);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(PlainResolve)->Unit(benchmark::kMillisecond);

void TransportRun(benchmark::State& state) {
    Score score(bench::PiText(), PiSetup().voices[0]);
    CountingHost host(score);
    NullOutput output;
    for (auto _ : state) {
        ManualClock clock;
        Transport transport(host, output, clock);
        transport.Play(score.Range());
        while (clock.RunNext(transport)) {
        }
        clock.notes.clear();
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(TransportRun)->Unit(benchmark::kMillisecond);

// Jumps to each wake asked for; notes go 100 ms ahead.
class AheadClock final : public TransportClock {
public:
    std::int64_t NowMs() override { return now; }
    void WakeAt(std::int64_t dueMs, std::int64_t) override { wake = dueMs; }
    void CancelWake() override { wake.reset(); }
    std::int64_t LookaheadMs() override { return 100; }
    std::int64_t now = 0;
    std::optional<std::int64_t> wake;
};

void TransportRunAhead(benchmark::State& state) {
    Score score(bench::PiText(), PiSetup().voices[0]);
    CountingHost host(score);
    NullOutput output;
    for (auto _ : state) {
        AheadClock clock;
        Transport transport(host, output, clock);
        transport.Play(score.Range());
        while (clock.wake) {
            clock.now = std::max(clock.now, *std::exchange(clock.wake, std::nullopt));
            transport.Advance();
        }
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(TransportRunAhead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
