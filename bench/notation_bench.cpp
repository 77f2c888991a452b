// SPDX-License-Identifier: GPL-3.0-or-later
// 1,000 notes of pi to MusicXML (notated and written as text) against a
// plain loop that appends the same bytes; and a PDF through the export
// against LilyPond alone engraving the same .ly.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/atomic_file.h"
#include "notation/lilypond.h"
#include "notation/musicxml.h"
#include "notation/notation.h"
#include "notation/score_export.h"
#include "pi_text.h"
#include "score/setup.h"
#include "score/voices.h"

namespace {

using namespace sonorix;

Setup PiSetup(std::int32_t notes) {
    Setup setup = StartupSetup();
    // The point has no note: one position more.
    setup.voices[0].range.noteFrom = 1;
    setup.voices[0].range.noteTo = notes + 1;
    return setup;
}

std::string PiXml() {
    const Setup setup = PiSetup(1000);
    VoiceScores voices(bench::PiText(), setup);
    return MusicXmlText(*Notate(voices, {}), {"pi", "", "1-1001", {}});
}

void BM_MusicXml1000Notes(benchmark::State& state) {
    const Setup setup = PiSetup(1000);
    std::int64_t notes = 0;
    for (auto _ : state) {
        VoiceScores voices(bench::PiText(), setup);
        const auto score = Notate(voices, {});
        std::string xml = MusicXmlText(*score, {"pi", "", "1-1001", {}});
        notes = score->notes;
        benchmark::DoNotOptimize(xml.data());
    }
    state.counters["notes"] = static_cast<double>(notes);
}
BENCHMARK(BM_MusicXml1000Notes)->Unit(benchmark::kMillisecond);

// The baseline: the same bytes, appended a byte at a time.
void BM_PlainLoopSameBytes(benchmark::State& state) {
    const std::string xml = PiXml();
    for (auto _ : state) {
        std::string out;
        for (const char c : xml) out.push_back(c);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(xml.size());
}
BENCHMARK(BM_PlainLoopSameBytes)->Unit(benchmark::kMillisecond);

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / "sonorix_notation_bench";
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

void BM_PdfExport(benchmark::State& state) {
    if (!FindLilyPond()) {
        state.SkipWithError("lilypond is not installed");
        return;
    }
    const Setup setup = PiSetup(1000);
    for (auto _ : state) {
        VoiceScores voices(bench::PiText(), setup);
        WriteScore(Folder() / "pi.pdf", ScoreFormat::Pdf, *Notate(voices, {}), {"pi", "", "1-1001", {}});
    }
}
BENCHMARK(BM_PdfExport)->Unit(benchmark::kMillisecond)->Iterations(3);

// LilyPond alone, on the .ly the export gives it.
void BM_LilyPondAlone(benchmark::State& state) {
    if (!FindLilyPond()) {
        state.SkipWithError("lilypond is not installed");
        return;
    }
    const Setup setup = PiSetup(1000);
    VoiceScores voices(bench::PiText(), setup);
    const auto ly = Folder() / "alone.ly";
    WriteFileAtomically(ly, LilyPondText(*Notate(voices, {}), {"pi", "", "1-1001", {}}));
    const std::string command = "lilypond --pdf --loglevel=WARNING -o '" + (Folder() / "alone").string() + "' '" +
                                ly.string() + "' >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("lilypond failed");
}
BENCHMARK(BM_LilyPondAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
